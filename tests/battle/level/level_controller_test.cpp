/*
 * Tests how the controller opens a battle for the current level and relays the level's events. The
 * fixture tests mostly call TryLoadLevel on the game's data and step the world until the enemy
 * castle and battle scene are in or, for a new land, the islands and the map scene. The fault test
 * does the same over a small asset directory where the castle is missing. The relay tests open a
 * level in a LevelWorld, raise its events by hand and read the signals, the level service and the
 * attempt count.
 */
#include "battle/level/level_controller.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "battle/battle_bindings.h"
#include "battle/level/level_collection.h"
#include "battle/level/level_service.h"
#include "battle/scene/level_content.h"
#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "framework/boot/asset_resource_loader.h"
#include "framework/ui/content_loader.h"
#include "persistence/game_configs/islands_collection.h"
#include "persistence/game_saves/game_save_components.h"
#include "tests/battle/level/level_fixture.h"
#include "tests/battle/level/level_test_support.h"

namespace {

using Bowfolk::LevelController;

// The controller over the game's data in a headless world.
struct LevelControllerFixture : testing::Test {
    // The order of these members matters: the data must be in place before the assets are read
    // from its path, and the loader and the scene manager both need the world.
    BattleTestSupport::GameDataWithPlainBattle data;
    Engine::World world;
    Engine::DiContainer container;
    std::shared_ptr<Bowfolk::LevelService> levels = std::make_shared<Bowfolk::LevelService>();
    std::shared_ptr<Bowfolk::Loader::ContentLoader> contents =
        std::make_shared<Bowfolk::Loader::ContentLoader>(world);
    std::shared_ptr<Thornvale::Bowfolk::Save::GameStagesSave> stages =
        std::make_shared<Thornvale::Bowfolk::Save::GameStagesSave>();
    std::shared_ptr<LevelController> controller = std::make_shared<LevelController>();
    Engine::SceneManager& scenes = world.GetOrCreateSystem<Engine::SceneManager>();

    LevelControllerFixture() {
        // Console logging is a global switch, so the destructor turns it back on for the tests
        // that follow.
        Engine::Log::SetConsoleEnabled(false);
        BattleTestSupport::UseAssets(world, container, data.path());
        Bowfolk::BindLevelCollection(container);
        controller->Use(world, levels, contents, container.Resolve<Bowfolk::LevelCollection>(), stages);
    }
    ~LevelControllerFixture() override { Engine::Log::SetConsoleEnabled(true); }

    // Frames until the battle scene is the active one, at most `frames`.
    bool MainOpens(int frames = 10) {
        return world.RunUntil([this] { return scenes.GetSceneByName("Main") != nullptr; }, frames);
    }
};

TEST_F(LevelControllerFixture, TheBattleSceneOpensAfterItsEnemyCastleIsIn) {
    // Levels count from 0, so level 3 is the fourth of the first pack and its castle is
    // Castle_Meadow_04.
    levels->SetCurrentLevel(3);
    Engine::LogCapture log;
    controller->TryLoadLevel();
    // Checked before any frame runs: the loader must know the castle as soon as TryLoadLevel
    // returns, ahead of the scene.
    EXPECT_TRUE(contents->Contains("Castle_Meadow_04"));
    ASSERT_TRUE(MainOpens());
    EXPECT_EQ(&scenes.GetActiveScene(), scenes.GetSceneByName("Main"));
    EXPECT_NE(Engine::Camera::main(world), nullptr);
    EXPECT_NE(contents->GetByComponentSync<Bowfolk::LevelContent>("Castle_Meadow_04"), nullptr);
    world.Step(1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Loading scene: Main"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Scene loaded successfully: Main"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    EXPECT_FALSE(stages->NewLandUnlocked());
}

TEST_F(LevelControllerFixture, ANewLandIsMarkedAndOpensTheMapOnceItsIslandsAreIn) {
    // A plain map scene, as the plain battle scene, so the test needs none of the map's types.
    std::ofstream(data.path() / "Scenes/Locations.json") << R"({"objects": [{"name": "Map Camera"}]})";
    auto islands = std::make_shared<Bowfolk::Islands::IslandsCollection>();
    // With six names, the second land, pack 1, takes the indexes -1, 0 and 1, which give the
    // sixth, first and second name.
    islands->SetIslands({"Ashgrove", "Brookmere", "Covehold", "Duskfen", "Emberpeak", "Frostvale"});
    // The first pack has 10 levels, so level 10 is index 0 of pack 1 and level 11 is index 1. A
    // land is new only on its first level, past the first pack, and when the last pack entered is
    // not already that one.
    const struct {
        int level;
        int lastPack;
        bool newLand;
    } cases[] = {
        {10, -1, true},  // first level of the second land
        {10, 1, false},  // that land was already entered on the map
        {0, -1, false},  // the very first land never counts as new
        {11, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Each case gets its own service, save, loader and controller, so a land marked or an
        // island loaded in one case cannot show up in the next. The world and the level collection
        // are shared.
        auto service = std::make_shared<Bowfolk::LevelService>();
        service->SetCurrentLevel(c.level);
        service->SetLastPack(c.lastPack);
        auto save = std::make_shared<Thornvale::Bowfolk::Save::GameStagesSave>();
        auto loader = std::make_shared<Bowfolk::Loader::ContentLoader>(world);
        auto local = std::make_shared<LevelController>();
        local->Use(world, service, loader, controller->levelCollection(), save);
        local->UseIslands(islands);
        Engine::LogCapture log;
        local->TryLoadLevel();
        EXPECT_EQ(local->CheckNewLandUnlocked(), c.newLand);
        EXPECT_EQ(save->NewLandUnlocked(), c.newLand);
        // The lands pack - 2 to pack: the second land's, the first's and (wrapping) the last name.
        for (const char* island : {"Frostvale", "Ashgrove", "Brookmere"})
            EXPECT_EQ(loader->Contains(island), c.newLand) << island;
        EXPECT_FALSE(log.Contains(Engine::LogLevel::Info, "Loading scene: Locations"))
            << "not before the islands";
        world.Step(4);
        // Exactly one of the two scenes opens: the map for a new land, the battle otherwise.
        EXPECT_EQ(log.Contains(Engine::LogLevel::Info, "Scene loaded successfully: Locations"), c.newLand);
        EXPECT_EQ(log.Contains(Engine::LogLevel::Info, "Scene loaded successfully: Main"), !c.newLand);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    }
}

TEST_F(LevelControllerFixture, SetupPointsTheLevelServiceAtTheCollection) {
    levels->SetCurrentLevel(25);
    levels->LevelContinue();
    controller->Setup();
    // The first three packs hold 10, 12 and 15 levels, so level 25 is 25 - 22 = 3 in pack 2.
    const auto info = levels->CurrentSequenceInfo();
    EXPECT_EQ(info.pack, 2);
    EXPECT_EQ(info.levelInPack, 3);
    // The continue made before Setup is no longer counted after it.
    EXPECT_EQ(levels->GetCurrentLevelInfo(0).continues, 0);
}

TEST(LevelControllerFaults, AMissingOrFailedEnemyCastleIsNamedAndTheBattleStillOpens) {
    // Level 2 is the third of its pack. With one enemy castle there is no entry for it; with
    // three, the id A_Enemy2 exists but its content was not written, so the load itself fails.
    const struct {
        const char* name;
        int enemies;
        bool writeContents;
        const char* error;
    } cases[] = {
        {"no castle for the level", 1, true,
         "[LevelController] Pack 0 has no enemy castle for level 2; the battle opens without it"},
        {"castle does not load", 3, false,
         "[LevelController] The enemy castle 'A_Enemy2' of pack 0, level 2 did not load; the battle opens "
         "without it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempAssetDir dir;
        dir.Write("Scenes/BuildSettings.json", R"({"scenes": ["Main"]})");
        dir.Write("Scenes/Main.json", R"({"objects": [{"name": "Camera"}]})");
        auto collection = std::make_shared<Bowfolk::LevelCollection>();
        collection->LevelPacks = {BattleTestSupport::MakePack("A", 3, c.enemies)};
        if (c.writeContents) BattleTestSupport::WriteContents(dir, collection->LevelPacks[0]);
        Engine::World world;
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(dir.path());
        auto service = std::make_shared<Bowfolk::LevelService>();
        service->SetCurrentLevel(2);
        auto controller = std::make_shared<LevelController>();
        // The stages save is null here; opening a level of the first pack has to work without it.
        controller->Use(world, service, std::make_shared<Bowfolk::Loader::ContentLoader>(world), collection,
                        nullptr);
        // The capture stays open until the scene is in, since a failed load may be reported some
        // frames after TryLoadLevel.
        Engine::LogCapture log;
        controller->TryLoadLevel();
        auto& scenes = world.GetOrCreateSystem<Engine::SceneManager>();
        EXPECT_TRUE(world.RunUntil([&] { return scenes.GetSceneByName("Main") != nullptr; }, 10));
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.error));
    }
}

}  // namespace

namespace {

using BattleTestSupport::LevelWorld;

TEST(LevelControllerRelays, TheLevelsEventsKeepTheLevelServiceAndTheAttemptCount) {
    LevelWorld w;
    std::vector<std::pair<int, int>> wins;
    int started = 0;
    Engine::Connection win = w.project.signalBus().Subscribe<Bowfolk::Signals::LevelWin>(
        [&](const Bowfolk::Signals::LevelWin& s) { wins.emplace_back(s.levelNumber(), s.attemptCount()); });
    Engine::Connection start =
        w.project.signalBus().Subscribe<Bowfolk::Signals::LevelStarted>([&] { ++started; });
    w.OpenBattle(1);
    ASSERT_TRUE(w.RunUntilReady());
    EXPECT_EQ(w.controller->level(), w.level.Get());

    w.level->OnLevelStarted.Invoke();
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(w.levels->IsNeedToSendEventOnStart())
        << "a battle under way is reported as left if the app goes";
    // Each failure adds one attempt and also ends the battle under way, so it will not be reported
    // as left later.
    w.level->OnLevelFailed.Invoke();
    w.level->OnLevelFailed.Invoke();
    EXPECT_EQ(w.balance->LevelAttempt(), 2);
    EXPECT_FALSE(w.levels->IsNeedToSendEventOnStart());
    w.level->OnLevelRestarted.Invoke("restart");
    EXPECT_EQ(w.balance->LevelAttempt(), 2) << "a restart is no failed attempt";
    w.level->OnLevelCompleted.Invoke();
    // Index 1 is reported as level number 2. The 2 attempts show that the win reads the count
    // before it goes back to 0.
    EXPECT_EQ(wins, (std::vector<std::pair<int, int>>{{2, 2}}));
    EXPECT_EQ(w.balance->LevelAttempt(), 0);
    EXPECT_EQ(w.levels->LastLevel(), 1);
}

TEST(LevelControllerRelays, ANewLevelDropsTheOldOnesSubscriptionsAndADestroyedLevelReadsEmpty) {
    LevelWorld w;
    int started = 0;
    Engine::Connection start =
        w.project.signalBus().Subscribe<Bowfolk::Signals::LevelStarted>([&] { ++started; });
    w.OpenBattle(1);
    const Engine::Ref<Bowfolk::Level> first = w.level;
    w.world.Step(1);
    w.OpenBattle(1);
    w.world.Step(1);
    // The old level must still exist here; otherwise the silence below could come from its
    // destruction and not from the dropped subscription.
    ASSERT_NE(first.Get(), nullptr);
    EXPECT_EQ(w.controller->level(), w.level.Get());
    first->OnLevelStarted.Invoke();
    EXPECT_EQ(started, 0) << "the earlier level is no longer relayed";
    w.level->OnLevelStarted.Invoke();
    EXPECT_EQ(started, 1);

    Engine::Destroy(&w.level->gameObject());
    w.world.Step(1);
    // Once a frame has followed the destruction, level() reads null instead of pointing at the old
    // object.
    EXPECT_EQ(w.controller->level(), nullptr);
}

TEST(LevelControllerRelays, ALevelStartedAndNeverFinishedIsReportedAsLeftByTheNextOne) {
    LevelWorld w;
    int leaved = 0;
    Engine::Connection left =
        w.project.signalBus().Subscribe<Bowfolk::Signals::LevelLeaved>([&] { ++leaved; });
    // Set by hand, the flag stands for a battle that was started and never ended. Opening the next
    // level reports it once and clears the flag, so it is not reported again.
    w.levels->SetIsNeedToSendEventOnStart(true);
    w.OpenBattle(1);
    w.world.Step(1);
    EXPECT_EQ(leaved, 1);
    EXPECT_FALSE(w.levels->IsNeedToSendEventOnStart());
}

}  // namespace
