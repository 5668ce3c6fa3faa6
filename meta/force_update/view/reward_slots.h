#pragma once
#include <string_view>
#include <vector>

#include "economy/wallet/currency_data_collection.h"
#include "engine/core/ref.h"
#include "persistence/game_configs/force_update_config.h"

namespace Bowfolk::ForceUpdate::View {

class RewardItemView;

// The rewards as the windows show them: one entry per currency (named in any case), in order of
// first appearance, with the first entry's name and the summed amount.
std::vector<Thornvale::ForceUpdate::ForceUpdateReward> GroupRewards(
    const std::vector<Thornvale::ForceUpdate::ForceUpdateReward>& rewards);

// The first display entry whose currency is named `type`, in any case; null when there is none.
const Thornvale::Wallet::CurrencyDataCollection::CurrencyData* FindCurrencyData(
    const Thornvale::Wallet::CurrencyDataCollection* data, std::string_view type);

// Hides every slot, then fills one slot per grouped reward that has display data, in order; a
// reward without display data takes no slot, and rewards beyond the slots are not shown (each
// case says so in one warning). How many slots were filled.
int FillRewardSlots(const std::vector<Engine::Ref<RewardItemView>>& slots,
                    const std::vector<Thornvale::ForceUpdate::ForceUpdateReward>& rewards,
                    const Thornvale::Wallet::CurrencyDataCollection* data);

}  // namespace Bowfolk::ForceUpdate::View
