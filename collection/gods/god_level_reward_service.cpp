/*
 * Works out, without paying it, which god's tokens a level gives and how many. The level's
 * distance from the unlock level picks both the god and the share of that god's next upgrade
 * price. A check that fails returns no reward, so the caller gets either a full amount or nothing.
 */
#include "collection/gods/god_level_reward_service.h"

#include <algorithm>

#include "collection/gods/god_cards_offer_service.h"
#include "collection/gods/god_perk_access.h"
#include "engine/log/log.h"
#include "persistence/configs/features_config.h"
#include "persistence/game_configs/balance_config.h"
#include "persistence/game_configs/god_assets_collection.h"
#include "persistence/settings/settings_instance.h"

namespace Bowfolk {

GodLevelRewardService::GodLevelRewardService(std::shared_ptr<Thornvale::Bowfolk::BalanceConfig> balance,
                                             std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> features,
                                             std::shared_ptr<GodPerkAccess> perks,
                                             std::shared_ptr<GodsCollectionInstance> gods,
                                             std::shared_ptr<const GodCurrencies> currencies)
    : balance_(std::move(balance)),
      features_(std::move(features)),
      perks_(std::move(perks)),
      gods_(std::move(gods)),
      currencies_(std::move(currencies)) {}

std::optional<Thornvale::Wallet::Money> GodLevelRewardService::GetReward(int levelId) const {
    // Without a features config, the config type's own default unlock level is used.
    const int64_t unlock =
        features_ ? features_->GodsUnlockAtLevel : Thornvale::Bowfolk::FeaturesConfig{}.GodsUnlockAtLevel;
    const int64_t d = int64_t{levelId} - unlock;
    if (d < 0) return std::nullopt;
    if (!balance_ || balance_->GodsLevelRewardValues.empty()) {
        Engine::Log::Error("[GodLevelRewardService] GodsLevelRewardValues must contain at least one value.");
        return std::nullopt;
    }
    const auto collection = gods_ ? gods_->S() : nullptr;
    if (!collection || collection->GodAssets().size() < static_cast<size_t>(RewardGodsCount)) {
        Engine::Log::Error(
            "[GodLevelRewardService] GodAssetsCollection must contain at least {} gods in reward order.",
            RewardGodsCount);
        return std::nullopt;
    }
    // With the unlock at level 5, levels 5, 6, 7 and 8 go to gods 0, 1, 2 and 0.
    const int64_t i = d % RewardGodsCount;
    const Thornvale::Bowfolk::GodAsset& god = collection->GodAssets()[static_cast<size_t>(i)];
    const auto price = perks_ ? perks_->GetCurrentUpgradePrice(&god) : std::nullopt;
    const bool named = god.PerkLevelingTable && god.PerkLevelingTable->Prices &&
                       !god.PerkLevelingTable->Prices->TokenType.empty();
    // A blank token type skips TokenOf, so GodCurrencies adds no error line of its own.
    const auto* token = named && currencies_ ? currencies_->TokenOf(god) : nullptr;
    if (!price || !token) {
        Engine::Log::Error("[GodLevelRewardService] Could not calculate the level reward for god index {}.",
                           i);
        return std::nullopt;
    }
    const auto& values = balance_->GodsLevelRewardValues;
    // Levels past the end of the list keep its last value: with 4 values, a d of 9 reads entry 3.
    // A negative value counts as 0.
    const float m = std::max(
        0.0f, values[static_cast<size_t>(std::min<int64_t>(d, static_cast<int64_t>(values.size()) - 1))]);
    // Must come before the floor of 1 below, which would turn a share of 0 into one token.
    if (!(m > 0.0f)) return std::nullopt;
    // A share of 0.25 of 10 tokens is 2.5 and rounds to 2.
    const int32_t amount = std::max(1, RoundHalfToEven(m * static_cast<float>(price->Token)));
    return Thornvale::Wallet::Money(*token, amount);
}

}  // namespace Bowfolk
