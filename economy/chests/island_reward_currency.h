#pragma once
#include "persistence/game_configs/balance_config.h"

namespace Thornvale::Wallet {
class ICurrencyType;
}

namespace Bowfolk {

// A chest's currency as the island reward rule of the balance config sees it: gold, gems or a god's
// tokens by the currency's kind, anything else as Other, each with the currency's name.
Thornvale::Bowfolk::RewardCurrency IslandRewardCurrency(const Thornvale::Wallet::ICurrencyType& currency);

}  // namespace Bowfolk
