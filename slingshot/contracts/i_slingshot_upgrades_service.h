#pragma once
#include <cstdint>
#include <string>

#include "engine/core/event.h"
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
    // Slingshot coins the next level-up costs.
    int Price = 0;
    // Sprite name of the level's picture; empty for none.
    std::string Icon;
};

// The slingshot's upgrades: their levels, what the next level costs and what each is worth.
class ISlingshotUpgradesService {
public:
    virtual ~ISlingshotUpgradesService() = default;
    // Raised with the type after every level-up.
    virtual Engine::Event<SlingshotUpgradeType>& UpgradeLevelUpEvent() = 0;
    // Every that many levels the upgrade buttons mark a milestone.
    virtual int MilestoneStep() const = 0;
    // Levels up against payment in slingshot coins; false, with nothing changed, when the
    // wallet can not pay or the type can not level.
    virtual bool TryLevelUp(SlingshotUpgradeType type) = 0;
    // Levels up without payment (after a watched rewarded advertisement).
    virtual bool TryLevelUpForReward(SlingshotUpgradeType type) = 0;
    // The wallet holds the price of the next level.
    virtual bool CanLevelUp(SlingshotUpgradeType type) = 0;
    virtual bool IsUnlocked(SlingshotUpgradeType type) const = 0;
    // Levelled at least once.
    virtual bool IsPurchased(SlingshotUpgradeType type) = 0;
    virtual UpgradeState UpgradeFor(SlingshotUpgradeType type) const = 0;
    // Coins `count` level-ups cost, each buying the cheapest next level; a fraction prices part of
    // a last level-up. Throws for a count that is not positive and finite, or no upgrade set up.
    virtual int GetCheapestUpgradesCost(float count) const = 0;
    // Extra metres of launch distance the upgrade gives: 0 for the jetpack and at level 0.
    virtual float DistanceBonusFor(SlingshotUpgradeType type) const = 0;
    // Forgets all levels.
    virtual void Reset() = 0;
};

}  // namespace SlingshotGame
