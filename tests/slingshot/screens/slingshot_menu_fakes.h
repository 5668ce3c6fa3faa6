#pragma once
// Stand-ins the menu's tests drive: a rewarded action paid when the test says, upgrades that count
// rewarded levels, and the upgrades' settings asset.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/rewards/reward_service.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/routines/task_completion_source.h"
#include "engine/scene/template_instantiator.h"
#include "persistence/settings/settings_instance.h"
#include "services/ads_analytics/contracts/i_advertiser.h"
#include "slingshot/contracts/i_slingshot_game_statistics.h"
#include "slingshot/contracts/i_slingshot_upgrades_service.h"
#include "slingshot/services/slingshot_upgrades_settings.h"
#include "tests/framework/ui/screen_test_world.h"

namespace SlingshotMenuTest {

using namespace SlingshotGame;
using Bowfolk::Davizer::Result;

// A rewarded action the test pays (or refuses) when it likes.
class HeldReward final : public Bowfolk::Davizer::IRewardService {
public:
    std::vector<std::string> placements;
    Engine::TaskCompletionSource<Result> pending;
    bool available = true;

    Engine::Task<Result> TryGetReward(std::string placement) override {
        placements.push_back(std::move(placement));
        pending = Engine::TaskCompletionSource<Result>();
        return pending.task();
    }
    bool IsRewardAvailable(const std::string&) const override { return available; }
    bool IsRewardCapped(const std::string&) const override { return false; }
    bool IsRewardAvailableFor(Thornvale::UI::RewardSource) const override { return available; }
    Engine::Event<>& Updated() override { return updated_; }

private:
    Engine::Event<> updated_;
};

// One upgrade the test prices: bought when `affordable`, every level-up announced like the service.
class CountingUpgrades final : public ISlingshotUpgradesService {
public:
    bool unlocked = true;
    bool affordable = false;
    int level = 0;
    int price = 10;
    int milestone = 5;
    std::vector<SlingshotUpgradeType> rewarded;

    Engine::Event<SlingshotUpgradeType>& UpgradeLevelUpEvent() override { return levelUp_; }
    int MilestoneStep() const override { return milestone; }
    bool TryLevelUp(SlingshotUpgradeType type) override {
        if (!affordable) return false;
        LevelUp(type);
        return true;
    }
    bool TryLevelUpForReward(SlingshotUpgradeType type) override {
        rewarded.push_back(type);
        LevelUp(type);
        return true;
    }
    bool CanLevelUp(SlingshotUpgradeType) override { return affordable; }
    bool IsUnlocked(SlingshotUpgradeType) const override { return unlocked; }
    bool IsPurchased(SlingshotUpgradeType) override { return level > 0; }
    UpgradeState UpgradeFor(SlingshotUpgradeType type) const override {
        return {type, level, 1.5f + static_cast<float>(level), price, "icon_" + std::to_string(level)};
    }
    int GetCheapestUpgradesCost(float) const override { return price; }
    float DistanceBonusFor(SlingshotUpgradeType) const override { return 0.0f; }
    void Reset() override {}
    void LevelUp(SlingshotUpgradeType type) {
        ++level;
        levelUp_.Invoke(type);
    }
    // Announces a level-up of another type (the jetpack's unlock) without changing this one.
    void Announce(SlingshotUpgradeType type) { levelUp_.Invoke(type); }

private:
    Engine::Event<SlingshotUpgradeType> levelUp_;
};

// Attempts over all levels, as the test sets them.
class FixedStatistics final : public ISlingshotGameStatistics {
public:
    int total = 0;
    int TotalAttempts() const override { return total; }
    int GetAttempts(int) const override { return total; }
    bool IsFirstAttempt(int) const override { return total == 0; }
    void RegisterAttempt(int) override { ++total; }
    bool HasFreeRouletteAttempt(int) const override { return false; }
    bool TryConsumeFreeRouletteAttempt(int) override { return false; }
};

// Rewarded videos loaded or not.
class LoadedAdvertiser final : public Bowfolk::IAdvertiser {
public:
    bool loaded = true;
    void ShowBanner(int) override {}
    void HideBanner() override {}
    bool HasRewardedVideos() const override { return loaded; }
    Engine::Event<bool>& RewardedAdAvailabilityChanged() override { return changed_; }
    bool HasRewardedVideoAndNotCapped(const std::string&) const override { return loaded; }
    Engine::Task<Bowfolk::AdWatchResult> ShowRewardedAd(const std::string&) override { return {}; }
    bool HasInterstitialAndNotCapped(const std::string&, int) const override { return false; }
    Engine::Task<Bowfolk::AdWatchResult> ShowInterstitialAd(const std::string&) override { return {}; }

private:
    Engine::Event<bool> changed_;
};

struct UpgradesInstance final : Thornvale::Settings::ISettingsInstance<SlingshotUpgradesSettings> {
    std::shared_ptr<SlingshotUpgradesSettings> settings = std::make_shared<SlingshotUpgradesSettings>();
    std::shared_ptr<SlingshotUpgradesSettings> S() const override { return settings; }
};

// A copy of the test template `name` under the screen canvas, injected as a screen is; null, with the
// failure recorded, when it can not be made.
inline Engine::GameObject* MakeOnCanvas(ScreenTest::ScreenWorld& w, const std::string& name) {
    Engine::InstantiateOptions options;
    options.parent = &w.canvas->transform();
    options.inject = [&w](Engine::GameObject& made) { w.container.InjectGameObject(made); };
    Engine::LogCapture log;
    Engine::GameObject* made =
        w.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(name, options);
    EXPECT_NE(made, nullptr) << testing::PrintToString(log.Lines(Engine::LogLevel::Error));
    return made;
}

}  // namespace SlingshotMenuTest
