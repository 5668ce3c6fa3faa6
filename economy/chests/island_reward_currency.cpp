/*
 * Sorts a currency into a reward kind by its class, not its name, and copies the name along.
 */
#include "economy/chests/island_reward_currency.h"

#include <string>

#include "economy/contracts/currencies.h"

namespace Bowfolk {

Thornvale::Bowfolk::RewardCurrency IslandRewardCurrency(const Thornvale::Wallet::ICurrencyType& currency) {
    using Kind = Thornvale::Bowfolk::RewardCurrencyKind;
    Thornvale::Bowfolk::RewardCurrency reward{Kind::Other, std::string(currency.Name())};
    if (dynamic_cast<const Thornvale::Wallet::Gold*>(&currency)) reward.kind = Kind::Gold;
    if (dynamic_cast<const Thornvale::Wallet::Gem*>(&currency)) reward.kind = Kind::Gem;
    // Tests the base class, so ZeusToken, AresToken and YmirToken all give GodToken and differ
    // only by name.
    if (dynamic_cast<const Thornvale::Wallet::GodToken*>(&currency)) reward.kind = Kind::GodToken;
    return reward;
}

}  // namespace Bowfolk
