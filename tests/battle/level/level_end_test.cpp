// The end of a battle on the level: the chest report, the win's gems, the win's payout and the
// level's advance in one frame's save, the restart, the play time kept across pauses and the end,
// and the kill money's event.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/level/level.h"
#include "battle/level/level_service.h"
#include "economy/contracts/currencies.h"
#include "economy/contracts/i_backpack.h"
#include "economy/contracts/i_wallet.h"
#include "engine/io/prefs.h"
#include "engine/serialization/json_reader.h"
#include "framework/game/battle_signals.h"
#include "framework/game/neighbour_signals.h"
#include "persistence/saves/saveable_registry.h"
#include "tests/battle/level/level_fixture.h"
#include "tests/engine/io/temp_directory.h"
#include "tests/persistence/saves/save_frames.h"

namespace {

using BattleTestSupport::LevelWorld;
using Bowfolk::Signals::LevelBoosterChestResult;

// Frames until the player's first turn of a battle at `level`.
void PlayUntilTheFirstTurn(LevelWorld& w, int level) {
    w.OpenBattle(level);
    ASSERT_TRUE(w.RunUntilReady());
    // Past the first level the menu opens: its play button starts the level.
    if (w.level->LevelId() != 0) w.level->StartLevel();
    ASSERT_TRUE(w.world.RunUntil([&] { return w.level->TurnTeam() == 0; }, 600));
}

// The report numbers levels from 1, and names the broken chest's ability in lower case.
TEST(LevelEnd, TheWinReportsTheBoosterChestOfTheLevelNumberedFromOne) {
    const struct {
        bool chestBroken;
        Bowfolk::AbilityType ability;
        const char* name;
    } cases[] = {{false, Bowfolk::AbilityType::None, ""},
                 {true, Bowfolk::AbilityType::Meteor, "meteor"},
                 {true, Bowfolk::AbilityType::DoublingArrows, "doublingarrows"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelWorld w;
        PlayUntilTheFirstTurn(w, 1);
        std::vector<LevelBoosterChestResult> reports;
        Engine::Connection report = w.project.signalBus().Subscribe<LevelBoosterChestResult>(
            [&](const LevelBoosterChestResult& r) { reports.push_back(r); });
        int completed = 0;
        Engine::Connection done = w.level->OnLevelCompleted.Subscribe([&] { ++completed; });
        if (c.chestBroken) {
            // A second chest overwrites the first's ability.
            w.project.signalBus().Fire(Bowfolk::Signals::BoosterChestCollected{Bowfolk::AbilityType::Bomb});
            w.project.signalBus().Fire(Bowfolk::Signals::BoosterChestCollected{c.ability});
        }
        w.ai->Lose();
        w.world.Step(60);
        EXPECT_TRUE(reports.empty()) << "the payout waits 2 s of game time";
        w.world.Step(75);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].LevelNumber, 2);
        EXPECT_EQ(reports[0].WasOpened, c.chestBroken);
        EXPECT_EQ(reports[0].AbilityName, c.name);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(w.level->state(), Bowfolk::Signals::LevelState::Win);
        EXPECT_TRUE(w.level->TicketsReward().has_value()) << "zero tickets without a slingshot service";
        EXPECT_FALSE(w.level->GodTokenReward().has_value());
        EXPECT_EQ(w.balance->WinsUntilDifficultyUps(), w.balanceConfig->WinsUntilDifficultyUps - 1)
            << "the fresh save's set-up raised the difficulty; the win counts one down";
    }
}

// Keeps what the level puts in the backpack, per currency name.
struct RecordingBackpack final : Thornvale::Wallet::IBackpack {
    Thornvale::Wallet::Amount GetAmountOf(const Thornvale::Wallet::ICurrencyType& type) override {
        Thornvale::Wallet::Amount total = 0;
        for (const Thornvale::Wallet::Money& m : added)
            if (m.Type().Name() == type.Name()) total += m.Amount();
        return total;
    }
    void Add(const Thornvale::Wallet::Money& money, std::string_view /*source*/) override {
        added.push_back(money);
    }
    bool TryRemove(const Thornvale::Wallet::Money& /*money*/) override { return false; }
    bool ApplyContents() override { return true; }
    void Clear() override { added.clear(); }
    bool HasAmountOf(const Thornvale::Wallet::Money& money) override {
        return GetAmountOf(money.Type()) >= money.Amount();
    }
    std::vector<Thornvale::Wallet::Money> GetContents() const override { return added; }
    std::vector<Thornvale::Wallet::BackpackReward> GetRewards() const override { return {}; }
    std::vector<Thornvale::Wallet::Money> added;
};

// Keeps every balance in the preferences under its currency's save name, as the game's wallet
// does, so the preferences hold what a frame's commit writes.
struct PrefsWallet final : Thornvale::Wallet::IWallet {
    explicit PrefsWallet(std::shared_ptr<Engine::Prefs> store) : prefs(std::move(store)) {}
    Engine::Event<>& UpdatedEvent() override { return updated; }
    Engine::Event<const Thornvale::Wallet::ICurrencyType&>& CurrencyUpdatedEvent() override {
        return changed;
    }
    Thornvale::Wallet::Amount GetAmountOf(const Thornvale::Wallet::ICurrencyType& type) const override {
        return prefs->GetInt(type.SaveName(), 0);
    }
    Thornvale::Wallet::Account& GetAccountOf(const Thornvale::Wallet::ICurrencyType&) override {
        ADD_FAILURE() << "the level asks for no account";
        std::abort();
    }
    void Add(const Thornvale::Wallet::Money& money) override {
        if (money.Amount() <= Thornvale::Wallet::Amount(0)) return;
        Set(money.Type(), GetAmountOf(money.Type()) + money.Amount());
    }
    bool TrySpend(const Thornvale::Wallet::Money& money) override {
        if (!CanSpent(money)) return false;
        Set(money.Type(), GetAmountOf(money.Type()) - money.Amount());
        return true;
    }
    bool CanSpent(const Thornvale::Wallet::Money& money) const override {
        return money.Amount() >= Thornvale::Wallet::Amount(0) && GetAmountOf(money.Type()) >= money.Amount();
    }
    void Reset(const Thornvale::Wallet::ICurrencyType& type) override { Set(type, 0); }
    bool Apply(const std::vector<Thornvale::Wallet::WalletChange>& changes) override {
        for (const auto& change : changes)
            if (change.kind == Thornvale::Wallet::WalletChange::Kind::Credit)
                Add(change.money);
            else if (!TrySpend(change.money))
                return false;
        return true;
    }
    void Set(const Thornvale::Wallet::ICurrencyType& type, Thornvale::Wallet::Amount amount) {
        prefs->SetInt(type.SaveName(), amount.Value());
        updated.Invoke();
        changed.Invoke(type);
    }
    std::shared_ptr<Engine::Prefs> prefs;
    Engine::Event<> updated;
    Engine::Event<const Thornvale::Wallet::ICurrencyType&> changed;
};

// A won level pays the balance's gems only when its template asks for them, into the backpack the
// win screen shows and into the wallet's stored balance; a template that leaves withGems out (a
// remote value, a new level) pays none.
TEST(LevelEnd, TheWinPaysGemsOnlyWhenTheLevelsTemplateAsksForThem) {
    const struct {
        const char* templateJson;
        Thornvale::Wallet::Amount gems;
    } cases[] = {{R"({"levelName": "P0_2"})", 0},
                 {R"({"levelName": "P0_2", "withGems": false})", 0},
                 {R"({"levelName": "P0_2", "withGems": true})", 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateJson);
        Engine::Testing::TempDirectory dir;
        auto prefs = std::make_shared<Engine::Prefs>(dir.path() / "prefs.json");
        prefs->SetInt("G_PlayerGems", 3);  // gems from before, which the win adds to
        LevelWorld w;
        auto backpack = std::make_shared<RecordingBackpack>();
        w.project.Bind<Thornvale::Wallet::IBackpack>().FromInstance(backpack);
        w.project.Bind<Thornvale::Wallet::IWallet>().FromInstance(std::make_shared<PrefsWallet>(prefs));
        w.balanceConfig->GemsForLevel = 7;
        auto config = std::make_shared<Bowfolk::Levels::Configs::LevelsConfig1>();
        config->LevelTemplates.resize(3);
        ASSERT_TRUE(Engine::ReadJsonText(c.templateJson, config->LevelTemplates[1]));
        w.collection->LevelPacks[0].UseConfig(config, config->LevelTemplates);
        PlayUntilTheFirstTurn(w, 1);
        ASSERT_EQ(w.level->CurrentTemplate().LevelName(), "P0_2");

        w.ai->Lose();
        w.world.Step(135);
        ASSERT_EQ(w.level->state(), Bowfolk::Signals::LevelState::Win);
        EXPECT_EQ(backpack->GetAmountOf(Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::Gem>()),
                  c.gems);
        EXPECT_EQ(prefs->GetInt("G_PlayerGems", 0), 3 + c.gems.Value()) << "the wallet's stored balance";
    }
}

// A won level's payout and the level's advance are one step: at the end of every frame the
// wallet's preferences hold the win's gems exactly when the level service holds the next level,
// and the frame that has them asks for the save, so the frame's one commit takes the whole win and
// a run that stops finds either the win or the level still to play.
TEST(LevelEnd, TheWinsPayoutAndTheLevelsAdvanceAreWholeInOneFramesSave) {
    LevelWorld w;
    Engine::Testing::TempDirectory dir;
    auto prefs = std::make_shared<Engine::Prefs>(dir.path() / "prefs.json");
    auto wallet = std::make_shared<PrefsWallet>(prefs);
    auto saves = std::make_shared<SaveTesting::SaveFrames>(w.world);
    w.project.Bind<Thornvale::Wallet::IWallet>().FromInstance(wallet);
    w.project.Bind<Engine::Prefs>().FromInstance(prefs);
    w.project.Bind<Engine::World>().FromInstance(w.world);
    w.project.Bind<Thornvale::Saves::ISaveScheduler>().FromInstance(saves);
    w.project.Bind<Thornvale::Saves::ISaveableRegistry>().To<Thornvale::Saves::SaveableRegistry>().AsSingle();
    {
        Engine::Injector injector(w.project);
        w.levels->Inject(injector);
        w.balance->Inject(injector);
        w.stages->Inject(injector);
    }
    auto config = std::make_shared<Bowfolk::Levels::Configs::LevelsConfig1>();
    config->LevelTemplates.resize(3);
    ASSERT_TRUE(
        Engine::ReadJsonText(R"({"levelName": "P0_2", "withGems": true})", config->LevelTemplates[1]));
    w.collection->LevelPacks[0].UseConfig(config, config->LevelTemplates);
    PlayUntilTheFirstTurn(w, 1);
    const int32_t gems = prefs->GetInt("G_PlayerGems", 0);
    const int32_t wins = w.balance->WinsUntilDifficultyUps();

    struct FrameEnd {
        bool paid, advanced, counted, saveAsked;
    };
    std::vector<FrameEnd> ends;
    saves->Watch([&](bool saveAsked) {
        // The balance as the preferences hold it, as the frame's commit writes it.
        const bool paid = prefs->GetInt("G_PlayerGems", 0) == gems + w.balanceConfig->GemsForLevel;
        ends.push_back({paid, w.levels->CurrentLevel() == 2, w.balance->WinsUntilDifficultyUps() == wins - 1,
                        saveAsked});
    });
    w.ai->Lose();
    ASSERT_TRUE(w.world.RunUntil(
        [&] {
            return w.level->state() == Bowfolk::Signals::LevelState::Win && w.levels->CurrentLevel() == 2;
        },
        300));
    w.world.Step(5);

    size_t won = ends.size();
    for (size_t i = 0; i < ends.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "frame end " << i);
        EXPECT_EQ(ends[i].paid, ends[i].advanced);
        EXPECT_EQ(ends[i].counted, ends[i].advanced);
        if (ends[i].advanced && won == ends.size()) won = i;
    }
    ASSERT_LT(won, ends.size());
    ASSERT_GT(won, 0u) << "the payout waits for the win delay";
    EXPECT_TRUE(ends[won].saveAsked);
    for (size_t i = won; i < ends.size(); ++i) EXPECT_TRUE(ends[i].advanced) << "frame end " << i;
}

TEST(LevelEnd, TwoRestartsInARowRestartOnceAndKeepTheRetrysBookkeeping) {
    LevelWorld w;
    PlayUntilTheFirstTurn(w, 1);
    std::vector<std::string> methods;
    Engine::Connection restarted =
        w.level->OnLevelRestarted.Subscribe([&](const std::string& m) { methods.push_back(m); });
    w.progress->SetLastGameWin(true);
    w.level->LevelRestarted("restart");
    w.level->LevelRestarted("exit_menu");
    EXPECT_EQ(methods, (std::vector<std::string>{"restart"}));
    EXPECT_TRUE(w.level->restarting());
    EXPECT_TRUE(w.player->gameEnded());
    EXPECT_TRUE(w.ai->gameEnded());
    EXPECT_TRUE(w.levels->RestartLevel());
    EXPECT_EQ(w.levels->LastLevel(), 1);
    EXPECT_FALSE(w.progress->LastGameWin());
    // A loss reported during the restart is not a loss.
    w.player->Lose();
    EXPECT_EQ(w.level->state(), Bowfolk::Signals::LevelState::InProgress);
}

// Each stretch of the scene's play time counts once: pauses, then the loss, add up to the time
// since the scene loaded, not that time again at every step.
TEST(LevelEnd, PausesAndTheEndAddTheScenesPlayTimeOnce) {
    LevelWorld w;
    w.levels->SetSavedGameTime(100.0f);
    w.OpenBattle(1);
    w.world.Step(1);
    const double loaded = w.world.time().timeAsDouble();
    ASSERT_TRUE(w.RunUntilReady());
    w.level->StartLevel();
    ASSERT_TRUE(w.world.RunUntil([&] { return w.level->TurnTeam() == 0; }, 600));
    w.world.Step(60);
    w.world.SendApplicationPause(true);
    const double firstPause = w.world.time().timeAsDouble();
    EXPECT_NEAR(w.levels->SavedGameTime(), 100.0 + (firstPause - loaded), 0.02);
    EXPECT_NEAR(w.levels->SavedLevelTime(), firstPause - w.level->LevelStartTime(), 0.02);
    EXPECT_EQ(w.levels->SavedProgress(), 0.0f) << "no enemy health to take";
    w.world.SendApplicationPause(false);
    w.world.SendApplicationPause(true);
    EXPECT_NEAR(w.levels->SavedGameTime(), 100.0 + (firstPause - loaded), 0.02)
        << "a second pause at once adds nothing";
    w.world.Step(90);
    w.player->Lose();
    const double end = w.world.time().timeAsDouble();
    EXPECT_NEAR(w.levels->SavedGameTime(), 100.0 + (end - loaded), 0.02);
}

TEST(LevelEnd, AKillPaysItsGoldOnceThroughTheLevelsEvent) {
    LevelWorld w;
    PlayUntilTheFirstTurn(w, 1);
    std::vector<int> paid;
    Engine::Connection money = w.level->OnMoneyForKillAdded.Subscribe([&](int g) { paid.push_back(g); });
    w.project.signalBus().Fire(Bowfolk::UnitKilled(10));
    w.project.signalBus().Fire(Bowfolk::UnitKilled(5));
    EXPECT_EQ(paid, (std::vector<int>{10, 5}));
}

}  // namespace
