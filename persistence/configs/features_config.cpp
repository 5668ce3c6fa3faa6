/*
 * Lists the feature-unlock settings for a visitor, pairing each member with a name spelled exactly
 * like it. A member added to the class but not listed here stays unseen by visitors and keeps the
 * default given in the header. Renaming a string changes the name under which visitors meet that
 * value, even if the C++ member stays the same.
 */
#include "persistence/configs/features_config.h"

namespace Thornvale::Bowfolk {

void FeaturesConfig::Visit(Engine::FieldVisitor& v) {
    v.Field("MainPanelUnlockAtLevel", MainPanelUnlockAtLevel);
    v.Field("ShopUnlockAtLevel", ShopUnlockAtLevel);
    v.Field("HeroesUnlockAtLevel", HeroesUnlockAtLevel);
    v.Field("HeroCountToUnlock", HeroCountToUnlock);
    v.Field("GodsUnlockAtLevel", GodsUnlockAtLevel);
    v.Field("SkinsUnlockAtLevel", SkinsUnlockAtLevel);
    v.Field("UpgradeButtonsInfoEnabled", UpgradeButtonsInfoEnabled);
    v.Field("FreeDailyRewardsUnlockAtLevel", FreeDailyRewardsUnlockAtLevel);
    v.Field("AdDailyRewardsUnlockAtLevel", AdDailyRewardsUnlockAtLevel);
    v.Field("WinScreenDavizerUnlockAtLevel", WinScreenDavizerUnlockAtLevel);
    v.Field("AbilityDavizerUnlockAtLevel", AbilityDavizerUnlockAtLevel);
    v.Field("WinScreenFreeRouletteAttempts", WinScreenFreeRouletteAttempts);
    v.Field("StartBuffsUnlockAtLevel", StartBuffsUnlockAtLevel);
    v.Field("StarterPackUnlockAtLevel", StarterPackUnlockAtLevel);
    v.Field("SlingshotModeEnabled", SlingshotModeEnabled);
    v.Field("SlingshotModeUnlockAtLevel", SlingshotModeUnlockAtLevel);
}

}  // namespace Thornvale::Bowfolk
