#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/settings/settings.h"
#include "slingshot/contracts/i_slingshot_upgrades_service.h"

namespace SlingshotGame {

// One level of an upgrade: the price of the level-up from it, and its value.
struct SlingshotUpgradeLevelSetup {
    // Sprite name of the level's picture.
    std::string Icon;
    // The upgrade's value at this level (coins per metre for the income), and the bonus metres
    // the level-up from it buys (launch force, aerodynamics).
    float Value = 0.0f;
    // Slingshot coins of the level-up from this level.
    int32_t Price = 0;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("Icon", Icon);
        v.Field("Value", Value);
        v.Field("Price", Price);
    }
};

// The levels of one levelled upgrade; the last repeats for every higher level.
struct SlingshotUpgradeSetup {
    SlingshotUpgradeType Type = SlingshotUpgradeType::LaunchForce;
    std::vector<SlingshotUpgradeLevelSetup> Levels;

    // The level's setup, the index held to the list; null for a setup without levels.
    const SlingshotUpgradeLevelSetup* SetupFor(int level) const;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("Type", Type);
        v.Field("Levels", Levels);
    }
};

// The jetpack's access times, boost tuning and the aerodynamics level that unlocks it.
struct SlingshotJetpackUpgradeSetup {
    float FreeAccessDuration = 60.0f;
    float RewardedAccessDuration = 180.0f;
    float Duration = 1.75f;
    float Distance = 30.0f;
    float BoostAngle = 20.0f;
    float MaxHorizontalSpeed = 100.0f;
    float RecoveryDuration = 0.5f;
    float MaxFallSpeed = 25.0f;
    float MinimumUpwardSpeed = 5.0f;
    float TransitionPercent = 0.15f;
    int32_t UnlockAtAerodynamicsLevel = 2;
    void Visit(Engine::FieldVisitor& v);
};

// The mode's upgrades: the levelled setups, the jetpack and the milestone step of the buttons.
class SlingshotUpgradesSettings final : public Thornvale::Settings::TypedSettings<SlingshotUpgradesSettings> {
public:
    static constexpr std::string_view kTypeName = "SlingshotUpgradesSettings";

    std::vector<SlingshotUpgradeSetup> Setups;
    SlingshotJetpackUpgradeSetup Jetpack;
    int32_t MilestoneStep = 5;
    // False when the asset read had no jetpack setup: then there is no jetpack at all. Not stored.
    bool HasJetpackSetup = true;

    // The first setup of that type, or null.
    const SlingshotUpgradeSetup* SetupFor(SlingshotUpgradeType type) const;
    void Visit(Engine::FieldVisitor& v) override;
};

}  // namespace SlingshotGame
