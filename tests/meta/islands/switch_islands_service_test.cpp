/*
 * Exercises the service that handles the move between lands: resetting the player's upgrades,
 * paying out a claimed reward and preloading the next land's content. The fixture builds the
 * service over shared level, wallet and save objects, so a test sets state through those objects
 * and reads the outcome back from them. Tests that depend on the current land set the level first,
 * then call Setup on the controller, and after that use the service. Log captures confirm outcomes
 * that leave no mark in the saves, such as a scene load.
 */
#include "meta/islands/switch_islands_service.h"

#include <gtest/gtest.h>

#include <memory>

#include "battle/level/level_collection.h"
#include "battle/level/level_controller.h"
#include "battle/level/level_service.h"
#include "economy/contracts/currencies.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "framework/ui/content_loader.h"
#include "persistence/game_configs/levels_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "tests/economy/wallet/wallet_test_support.h"

namespace {

using Bowfolk::SwitchIslandsService;
using namespace Thornvale::Bowfolk::Save;

// The service over fresh saves, a level service on level `level` and the authored wallet.
struct SwitchIslandsFixture : testing::Test {
    Engine::World world;
    WalletTesting::WalletFixture wallet;
    std::shared_ptr<Bowfolk::LevelService> levels = std::make_shared<Bowfolk::LevelService>();
    std::shared_ptr<Bowfolk::LevelCollection> collection = std::make_shared<Bowfolk::LevelCollection>();
    std::shared_ptr<Bowfolk::LevelController> controller = std::make_shared<Bowfolk::LevelController>();
    std::shared_ptr<Bowfolk::Loader::ContentLoader> contents =
        std::make_shared<Bowfolk::Loader::ContentLoader>(world);
    std::shared_ptr<EconomySave> economy = std::make_shared<EconomySave>();
    std::shared_ptr<BalanceSave> balance = std::make_shared<BalanceSave>();
    std::shared_ptr<GameStagesSave> stages = std::make_shared<GameStagesSave>();
    std::shared_ptr<GameProgressSave> progress = std::make_shared<GameProgressSave>();
    std::shared_ptr<SwitchIslandsService> service;

    SwitchIslandsFixture() {
        // The console switch is a static setting that outlives the fixture, which is why the
        // destructor turns it back on for tests that run later in the same process.
        Engine::Log::SetConsoleEnabled(false);
        // Three lands of ten levels each.
        collection->LevelPacks.resize(3);
        // Theme and castle names carry the land's index, so a test can tell from a name alone
        // which land was loaded: "Castle_1" can come from index 1 and from no other.
        for (int p = 0; p < 3; ++p) {
            Bowfolk::LevelPack& pack = collection->LevelPacks[static_cast<size_t>(p)];
            pack.theme = "Theme_" + std::to_string(p);
            pack.playerCastleCollection.castlePrefabs = {"Castle_" + std::to_string(p)};
            auto config = std::make_shared<Bowfolk::Levels::Configs::LevelsConfig1>();
            config->LevelTemplates.resize(10);
            pack.UseConfig(config, config->LevelTemplates);
        }
        controller->Use(world, levels, contents, collection, stages);
        service = std::make_shared<SwitchIslandsService>(levels, controller, contents, wallet.wallet, economy,
                                                         balance, stages, progress, wallet.prefs);
    }
    ~SwitchIslandsFixture() override { Engine::Log::SetConsoleEnabled(true); }

    // Each value here differs from what the full reset must leave (army 4 against 0, last pack 0
    // against 1, new land true against false), so a field the reset forgets fails its check. Keep
    // that true when adding a field.
    void RaiseEverything() {
        economy->SetArmyLevel(4);
        economy->SetGearLevel(3);
        economy->SetCastleLevel(2);
        economy->SetKillRewardLevel(5);
        economy->SetGearBarLevel(2);
        economy->SetGearBarProgress(7);
        stages->SetNewLandUnlocked(true);
        progress->SetNeedBuildCastle(false);
        balance->SetWinsUntilDifficultyUps(3);
        levels->SetLastPack(0);
    }
};

// Both resets start from the same raised state and go through the same checks, so the rows of the
// table show exactly where they differ: the two land marks and the last pack.
TEST_F(SwitchIslandsFixture, TheLandResetsTakeTheirOwnRows) {
    struct Expect {
        int army, gear, castle, killReward, gearBar, gearBarProgress, wins;
        bool newLand, needBuildCastle;
        int lastPack;
    };
    const struct {
        const char* name;
        // A pointer to member lets one loop body call either reset on the fixture's service.
        void (SwitchIslandsService::*reset)();
        Expect after;
    } cases[] = {
        // The upgrade reset leaves the land marks and the last pack alone.
        {"ResetArmyLevels", &SwitchIslandsService::ResetArmyLevels, {0, 0, 0, 0, 0, 0, 0, true, false, 0}},
        // The full reset: upgrades, the land marks and the last pack.
        {"ClearPrefs", &SwitchIslandsService::ClearPrefs, {0, 0, 0, 0, 0, 0, 0, false, true, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Levels count from zero across all lands, so with ten per land, level 10 gives 10 / 10 =
        // land 1. That is the last pack the full reset is expected to store.
        levels->SetCurrentLevel(10);  // the first level of the second land
        controller->Setup();
        // Raised after Setup, so the reset meets these values whatever Setup has stored, and
        // raised again for each row, so the second reset does not start from fields the first one
        // already cleared.
        RaiseEverything();
        (service.get()->*c.reset)();
        EXPECT_EQ(economy->ArmyLevel(), c.after.army);
        EXPECT_EQ(economy->GearLevel(), c.after.gear);
        EXPECT_EQ(economy->CastleLevel(), c.after.castle);
        EXPECT_EQ(economy->KillRewardLevel(), c.after.killReward);
        EXPECT_EQ(economy->GearBarLevel(), c.after.gearBar);
        EXPECT_EQ(economy->GearBarProgress(), c.after.gearBarProgress);
        EXPECT_EQ(balance->WinsUntilDifficultyUps(), c.after.wins);
        EXPECT_EQ(stages->NewLandUnlocked(), c.after.newLand);
        EXPECT_EQ(progress->NeedBuildCastle(), c.after.needBuildCastle);
        EXPECT_EQ(levels->LastPack(), c.after.lastPack);
    }
    // After the full reset (the last row) the same level goes straight to battle, not to the map.
    EXPECT_FALSE(controller->CheckNewLandUnlocked());
}

TEST_F(SwitchIslandsFixture, LeavingWithoutAClaimCreditsNothingAndAClaimKeepsTheLastPair) {
    using namespace Thornvale::Wallet;
    // The wallet may start with a balance, so the starting amounts are kept and later checks
    // compare against them instead of against fixed totals.
    const int gold = wallet.wallet->GetAmountOf<Gold>().Value();
    const int gems = wallet.wallet->GetAmountOf<Gem>().Value();
    // Opened before the first LeaveMap, because both that scene load and the later claim are
    // looked up in it.
    Engine::LogCapture log;
    service->LeaveMap();
    EXPECT_EQ(wallet.wallet->GetAmountOf<Gold>().Value(), gold);
    EXPECT_EQ(wallet.wallet->GetAmountOf<Gem>().Value(), gems);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Loading scene: Main")) << "the battle still loads";

    int claims = 0;
    const Engine::Connection c = service->OnRewardClaimed().Subscribe([&] { ++claims; });
    service->RewardClaimed(100, 5);
    service->RewardClaimed(30, 2);
    EXPECT_EQ(claims, 2);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "RewardClaimed"));
    service->LeaveMap();
    // The claims were 100 and 30 gold, and leaving adds 30, not 130: a later claim replaces the
    // earlier pair. Gems follow the same rule, 2 and not 7.
    EXPECT_EQ(wallet.wallet->GetAmountOf<Gold>().Value(), gold + 30);
    EXPECT_EQ(wallet.wallet->GetAmountOf<Gem>().Value(), gems + 2);
}

TEST_F(SwitchIslandsFixture, StartingPreloadsTheLandsCastleAndThemeAndAPackWithoutACastleIsLogged) {
    levels->SetCurrentLevel(10);
    controller->Setup();
    service->Initialize();
    EXPECT_EQ(service->pack(), 1);
    EXPECT_TRUE(contents->Contains("Castle_1"));
    EXPECT_TRUE(contents->Contains("Theme_1"));

    // The controller holds this same collection, so the change reaches the second service without
    // another Setup.
    collection->LevelPacks[1].playerCastleCollection.castlePrefabs.clear();
    // A new loader is needed because the fixture's own already holds Theme_1 from the first
    // Initialize, and the last check would then pass even if nothing were preloaded.
    auto other = std::make_shared<Bowfolk::Loader::ContentLoader>(world);
    SwitchIslandsService bare(levels, controller, other, wallet.wallet, economy, balance, stages, progress,
                              wallet.prefs);
    Engine::LogCapture log;
    bare.Initialize();
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "Pack 1 lists no player castle"));
    EXPECT_TRUE(other->Contains("Theme_1")) << "the theme is still preloaded";
}

}  // namespace
