#pragma once
// The lose side's screens opened from their shipped templates over scripted services: a level
// that records its restarts, an advertiser that records its interstitial checks and showings, a
// rewarded action the test answers, a wallet that records its credits and a backpack of gold.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/contracts/currencies.h"
#include "economy/contracts/i_backpack.h"
#include "economy/contracts/i_wallet.h"
#include "economy/rewards/reward_service.h"
#include "engine/routines/task_completion_source.h"
#include "persistence/game_configs/balance_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/results/result_level.h"
#include "services/ads_analytics/contracts/i_advertiser.h"
#include "tests/screens/game_screen_test_world.h"
#include "tests/screens/results/results_test_support.h"

namespace ResultScreensTest {

using ResultsTest::RecordingAdvertiser;
using ResultsTest::RecordingWallet;

// The battle as the result screens see it: its id, and every rebuild and restart asked for.
class RecordingLevel final : public Bowfolk::IResultLevel {
public:
    int levelId = 0;
    // "rebuild", or "restart <method>", in order.
    std::vector<std::string> calls;
    // The fast-restart mark as the save held it when each call came.
    std::vector<bool> fastMarkAtCall;
    std::shared_ptr<Thornvale::Bowfolk::Save::GameStagesSave> stages;

    int LevelId() const override { return levelId; }
    void NewLevelScene() override { Record("rebuild"); }
    void LevelRestarted(const std::string& method) override { Record("restart " + method); }

private:
    void Record(std::string call) {
        calls.push_back(std::move(call));
        fastMarkAtCall.push_back(stages && stages->FastRestart());
    }
};

using HeldReward = CatalogueTesting::HeldReward;

// The battle's pending gold, and nothing else.
class GoldBackpack final : public Thornvale::Wallet::IBackpack {
public:
    int32_t gold = 0;

    using IBackpack::GetAmountOf;
    Thornvale::Wallet::Amount GetAmountOf(const Thornvale::Wallet::ICurrencyType& type) override {
        return &type == &Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::Gold>() ? gold : 0;
    }
    void Add(const Thornvale::Wallet::Money&, std::string_view) override {}
    bool TryRemove(const Thornvale::Wallet::Money&) override { return false; }
    bool ApplyContents() override { return false; }
    void Clear() override { gold = 0; }
    bool HasAmountOf(const Thornvale::Wallet::Money&) override { return false; }
    std::vector<Thornvale::Wallet::Money> GetContents() const override { return {}; }
    std::vector<Thornvale::Wallet::BackpackReward> GetRewards() const override { return {}; }
};

// The game screens' world with the services above bound.
struct Rig {
    Rig() {
        level->stages = stages;
        stages->SetFastRestart(false);
        Engine::DiContainer& c = w.container;
        c.Bind<Bowfolk::IResultLevel>().FromInstance(level);
        c.Bind<Bowfolk::IAdvertiser>().FromInstance(advertiser);
        c.Bind<Bowfolk::Davizer::IRewardService>().FromInstance(reward);
        c.Bind<Thornvale::Wallet::IWallet>().FromInstance(wallet);
        c.Bind<Thornvale::Wallet::IBackpack>().FromInstance(backpack);
        c.Bind<Thornvale::Bowfolk::Save::GameStagesSave>().FromInstance(stages);
        c.Bind<Thornvale::Bowfolk::BalanceConfig>().FromInstance(balance);
        balance->CoinsForLose = 100;
        controller = &w.Open();
    }

    // Adds the screen under its key on top of the open screens and shows it.
    template <typename T>
    T* Open(const std::string& key) {
        Engine::LogCapture log;
        auto task = w.controller->AddScreenAsync<T>(key);
        EXPECT_TRUE(w.Await(task));
        T* screen = task.IsCompletedSuccessfully() ? task.Result() : nullptr;
        EXPECT_NE(screen, nullptr) << key << ": "
                                   << testing::PrintToString(log.Lines(Engine::LogLevel::Error));
        if (screen) w.controller->ShowScreen(screen);
        return screen;
    }

    GameScreenTest::GameScreenWorld w;
    Thornvale::UI::UIController* controller = nullptr;
    std::shared_ptr<RecordingLevel> level = std::make_shared<RecordingLevel>();
    std::shared_ptr<RecordingAdvertiser> advertiser = std::make_shared<RecordingAdvertiser>();
    std::shared_ptr<HeldReward> reward = std::make_shared<HeldReward>();
    std::shared_ptr<RecordingWallet> wallet = std::make_shared<RecordingWallet>();
    std::shared_ptr<GoldBackpack> backpack = std::make_shared<GoldBackpack>();
    std::shared_ptr<Thornvale::Bowfolk::Save::GameStagesSave> stages =
        std::make_shared<Thornvale::Bowfolk::Save::GameStagesSave>();
    std::shared_ptr<Thornvale::Bowfolk::BalanceConfig> balance =
        std::make_shared<Thornvale::Bowfolk::BalanceConfig>();
};

}  // namespace ResultScreensTest
