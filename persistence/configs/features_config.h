#pragma once
#include <cstdint>
#include <string_view>

#include "persistence/configs/config.h"

namespace Thornvale::Bowfolk {

// The levels at which the game's features unlock.
class FeaturesConfig final : public Configs::TypedConfig<FeaturesConfig> {
public:
    static constexpr std::string_view kTypeName = "FeaturesConfig";

    int32_t MainPanelUnlockAtLevel = 4;
    int32_t ShopUnlockAtLevel = 15;
    int32_t HeroesUnlockAtLevel = 15;
    // Owning this many heroes opens the hero feature before its level.
    int32_t HeroCountToUnlock = 3;
    int32_t GodsUnlockAtLevel = 4;
    int32_t SkinsUnlockAtLevel = 15;
    bool UpgradeButtonsInfoEnabled = true;
    int32_t FreeDailyRewardsUnlockAtLevel = 10;
    int32_t AdDailyRewardsUnlockAtLevel = 4;
    int32_t WinScreenDavizerUnlockAtLevel = 4;
    int32_t AbilityDavizerUnlockAtLevel = 4;
    // Roulette spins given away on the win screen (never negative).
    int32_t WinScreenFreeRouletteAttempts = 1;
    int32_t StartBuffsUnlockAtLevel = 6;
    int32_t StarterPackUnlockAtLevel = 1;
    // The slingshot mode exists at all; it never unlocks while this is false.
    bool SlingshotModeEnabled = false;
    int32_t SlingshotModeUnlockAtLevel = 2;

    void Visit(Engine::FieldVisitor& v) override;
};

}  // namespace Thornvale::Bowfolk
