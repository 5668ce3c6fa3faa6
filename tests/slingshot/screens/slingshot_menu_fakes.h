#pragma once
// Stand-ins the menu's tests drive: a rewarded action paid when the test says, upgrades that count
// rewarded levels, and the upgrades' settings asset.
#include <memory>
#include <string>
#include <vector>

#include "economy/rewards/reward_service.h"
#include "engine/routines/task_completion_source.h"
#include "persistence/settings/settings_instance.h"
#include "slingshot/contracts/i_slingshot_upgrades_service.h"
#include "slingshot/services/slingshot_upgrades_settings.h"

namespace SlingshotMenuTest {

using namespace SlingshotGame;
using Bowfolk::Davizer::Result;

// A rewarded action the test pays (or refuses) when it likes.
class HeldReward final : public Bowfolk::Davizer::IRewardService {
public:
    std::vector<std::string> placements;
    Engine::TaskCompletionSource<Result> pending;

    Engine::Task<Result> TryGetReward(std::string placement) override {
        placements.push_back(std::move(placement));
        pending = Engine::TaskCompletionSource<Result>();
        return pending.task();
    }
    bool IsRewardAvailable(const std::string&) const override { return true; }
    bool IsRewardCapped(const std::string&) const override { return false; }
    bool IsRewardAvailableFor(Thornvale::UI::RewardSource) const override { return true; }
    Engine::Event<>& Updated() override { return updated_; }

private:
    Engine::Event<> updated_;
};

// Levels granted for rewards, by type.
class CountingUpgrades final : public ISlingshotUpgradesService {
public:
    bool unlocked = true;
    std::vector<SlingshotUpgradeType> rewarded;
    Engine::Event<SlingshotUpgradeType>& UpgradeLevelUpEvent() override { return levelUp_; }
    int MilestoneStep() const override { return 5; }
    bool TryLevelUp(SlingshotUpgradeType) override { return false; }
    bool TryLevelUpForReward(SlingshotUpgradeType type) override {
        rewarded.push_back(type);
        return true;
    }
    bool CanLevelUp(SlingshotUpgradeType) override { return false; }
    bool IsUnlocked(SlingshotUpgradeType) const override { return unlocked; }
    void LevelUp(SlingshotUpgradeType type) { levelUp_.Invoke(type); }
    bool IsPurchased(SlingshotUpgradeType) override { return false; }
    UpgradeState UpgradeFor(SlingshotUpgradeType type) const override { return {type, 0, 0.0f, 10, ""}; }
    int GetCheapestUpgradesCost(float) const override { return 10; }
    float DistanceBonusFor(SlingshotUpgradeType) const override { return 0.0f; }
    void Reset() override {}

private:
    Engine::Event<SlingshotUpgradeType> levelUp_;
};

struct UpgradesInstance final : Thornvale::Settings::ISettingsInstance<SlingshotUpgradesSettings> {
    std::shared_ptr<SlingshotUpgradesSettings> settings = std::make_shared<SlingshotUpgradesSettings>();
    std::shared_ptr<SlingshotUpgradesSettings> S() const override { return settings; }
};

}  // namespace SlingshotMenuTest
