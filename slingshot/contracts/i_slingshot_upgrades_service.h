#pragma once
#include <cstdint>

#include "engine/serialization/field_visitor.h"

namespace SlingshotGame {

// The slingshot's four upgrades.
enum class SlingshotUpgradeType : int32_t {
    LaunchForce = 0,
    Aerodynamics = 1,
    Income = 2,
    Jetpack = 3,
};
inline constexpr Engine::EnumEntry kSlingshotUpgradeTypeNames[] = {
    {"LaunchForce", 0}, {"Aerodynamics", 1}, {"Income", 2}, {"Jetpack", 3}};
constexpr Engine::EnumNames FieldEnumNames(SlingshotUpgradeType) {
    return {"SlingshotUpgradeType", kSlingshotUpgradeTypeNames};
}

// One upgrade's state as the menu and the launch read it.
struct UpgradeState {
    SlingshotUpgradeType Type = SlingshotUpgradeType::LaunchForce;
    // Number of level-ups bought; 0 at start.
    int Level = 0;
    float Value = 0.0f;
    int Price = 0;
};

// The slingshot's upgrades as the launch reads them.
class ISlingshotUpgradesService {
public:
    virtual ~ISlingshotUpgradesService() = default;
    virtual UpgradeState UpgradeFor(SlingshotUpgradeType type) const = 0;
    // Extra metres of launch distance the upgrade gives: 0 for the jetpack and at level 0.
    virtual float DistanceBonusFor(SlingshotUpgradeType type) const = 0;
};

}  // namespace SlingshotGame
