/*
 * Turns configured rewards into visible slots. FillRewardSlots hides the slots, merges the rewards
 * by currency with GroupRewards, looks up each group's display entry with FindCurrencyData and
 * hands both to the slot's Setup. Grouping and lookup share SameName, so they agree on which names
 * are equal. Nothing is kept between calls.
 */
#include "meta/force_update/view/reward_slots.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "meta/force_update/view/reward_item_view.h"

namespace Bowfolk::ForceUpdate::View {

namespace {

// Sizes are compared first because std::equal reads as many characters from `b` as `a` has. The
// casts matter because std::tolower is undefined for a negative char.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::vector<Thornvale::ForceUpdate::ForceUpdateReward> GroupRewards(
    const std::vector<Thornvale::ForceUpdate::ForceUpdateReward>& rewards) {
    std::vector<Thornvale::ForceUpdate::ForceUpdateReward> groups;
    for (const auto& reward : rewards) {
        // Groups stay in order of first appearance: Gold 5, Gem 2, GOLD 3 becomes Gold 8, Gem 2.
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto& g) { return SameName(g.Type, reward.Type); });
        if (group == groups.end())
            groups.push_back(reward);
        else
            // Saturating: a config with huge amounts must not wrap to a negative sum.
            group->Amount = static_cast<int32_t>(
                std::clamp<int64_t>(int64_t{group->Amount} + reward.Amount, INT32_MIN, INT32_MAX));
    }
    return groups;
}

const Thornvale::Wallet::CurrencyDataCollection::CurrencyData* FindCurrencyData(
    const Thornvale::Wallet::CurrencyDataCollection* data, std::string_view type) {
    if (!data) return nullptr;
    for (const auto& entry : data->CurrenciesData())
        if (SameName(entry.Type, type)) return &entry;
    return nullptr;
}

int FillRewardSlots(const std::vector<Engine::Ref<RewardItemView>>& slots,
                    const std::vector<Thornvale::ForceUpdate::ForceUpdateReward>& rewards,
                    const Thornvale::Wallet::CurrencyDataCollection* data) {
    // Slots filled by an earlier, longer list would otherwise stay visible.
    for (const auto& slot : slots)
        if (RewardItemView* view = slot.Get()) view->gameObject().SetActive(false);
    int used = 0;
    for (const auto& group : GroupRewards(rewards)) {
        // Checked before the lookup, so the first group past the last slot warns and ends the
        // loop, whether or not it has display data.
        if (used >= static_cast<int>(slots.size())) {
            Engine::Log::Warning("Not enough RewardItemView slots for all rewards. Missing slot for " +
                                 group.Type);
            break;
        }
        const auto* currency = FindCurrencyData(data, group.Type);
        if (!currency) {
            Engine::Log::Warning("Currency data not found for type: " + group.Type);
            // `used` stays put, so the next group takes this slot: of three groups with the second
            // unknown, the first and third fill slots 0 and 1.
            continue;
        }
        if (RewardItemView* view = slots[static_cast<size_t>(used)].Get()) {
            view->gameObject().SetActive(true);
            view->Setup(group.Amount, currency);
        }
        ++used;
    }
    return used;
}

}  // namespace Bowfolk::ForceUpdate::View
