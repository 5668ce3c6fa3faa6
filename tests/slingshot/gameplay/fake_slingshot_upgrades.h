/*
 * Keeps upgrade levels in a map from type to level: level-ups pass through LevelUpTo, which stores
 * the level and then raises the event, while the queries read the map or give fixed answers.
 */
#pragma once
// Upgrade levels set by the test: a level-up raises the event as the real service does.
#include <map>

#include "slingshot/contracts/i_slingshot_upgrades_service.h"

namespace SlingshotTestSupport {

class FakeSlingshotUpgrades final : public SlingshotGame::ISlingshotUpgradesService {
public:
    using Type = SlingshotGame::SlingshotUpgradeType;
    int step = 5;
    std::map<Type, int> levels;

    void LevelUpTo(Type type, int level) {
        levels[type] = level;
        // Raised after the store, so a listener that calls UpgradeFor sees the new level.
        event_.Invoke(type);
    }

    Engine::Event<Type>& UpgradeLevelUpEvent() override { return event_; }
    int MilestoneStep() const override { return step; }
    bool TryLevelUp(Type type) override {
        LevelUpTo(type, levels[type] + 1);
        return true;
    }
    bool TryLevelUpForReward(Type type) override { return TryLevelUp(type); }
    bool CanLevelUp(Type) override { return true; }
    bool IsUnlocked(Type) const override { return true; }
    // operator[] adds a missing type at level 0, which UpgradeFor reports the same as no entry.
    bool IsPurchased(Type type) override { return levels[type] > 0; }
    SlingshotGame::UpgradeState UpgradeFor(Type type) const override {
        SlingshotGame::UpgradeState state;
        state.Type = type;
        const auto it = levels.find(type);
        state.Level = it == levels.end() ? 0 : it->second;
        return state;
    }
    int GetCheapestUpgradesCost(float) const override { return 0; }
    float DistanceBonusFor(Type) const override { return 0.0f; }
    // Levels go back to 0 without an event.
    void Reset() override { levels.clear(); }

private:
    Engine::Event<Type> event_;
};

}  // namespace SlingshotTestSupport
