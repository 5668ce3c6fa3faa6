#include "battle/battle_bindings.h"

#include <gtest/gtest.h>

#include "tests/battle/level/level_test_support.h"

#include <memory>
#include <vector>

#include "battle/battle_registration.h"
#include "battle/level/level_collection.h"
#include "battle/level/level_controller.h"
#include "battle/level/level_loader.h"
#include "battle/level/level_service.h"
#include "battle/level/player_castle_holder.h"
#include "battle/level/start_level_loading_command.h"
#include "battle/level/theme_holder.h"
#include "battle/shoot_tester_service.h"
#include "battle/sides/tutorials_settings.h"
#include "battle/units/projectiles/projectile_pool.h"
#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/routines/task.h"
#include "engine/scene/scene_manager.h"
#include "framework/boot/asset_resource_loader.h"
#include "framework/boot/initialization_completed.h"
#include "framework/boot/startup_steps/pending_startup_steps.h"
#include "framework/commands/command_type.h"
#include "framework/game/level_signals.h"
#include "framework/game/progression_signals.h"
#include "framework/ui/content_loader.h"
#include "persistence/game_saves/game_save_components.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace {

namespace Save = Thornvale::Bowfolk::Save;

// The project-wide part of the game's composition root that the battle provides, over the
// game's data, with what other layers bind stood in by plain instances.
struct ProjectBindings : testing::Test {
    // Members are destroyed in reverse order: the container goes before the world its services
    // work in, and the data directory goes last, after everything that reads from it.
    BattleTestSupport::GameDataWithPlainBattle data;
    Engine::World world;
    Engine::DiContainer container;
    // Kept as a member so that a test can check the controller received this very instance.
    std::shared_ptr<Bowfolk::LevelService> levels = std::make_shared<Bowfolk::LevelService>();

    ProjectBindings() {
        // Turned back on in the destructor, because the setting is global and would otherwise
        // carry over into later tests.
        Engine::Log::SetConsoleEnabled(false);
        BattleTestSupport::UseAssets(world, container, data.path());
        container.Bind<Bowfolk::Loader::ContentLoader>().AsSingle();
        container.Bind<Bowfolk::LevelService>().FromInstance(levels);
        container.Bind<Save::GameStagesSave>().FromInstance(std::make_shared<Save::GameStagesSave>());
        container.Bind<Save::ProposalsSave>().FromInstance(std::make_shared<Save::ProposalsSave>());
        // The signals are declared before CreateEagerInstances and Initialize, the first points at
        // which the bound services start to run and may need them.
        auto& bus = container.signalBus();
        bus.DeclareSignal<Bowfolk::InitializationCompleted>();
        bus.DeclareSignal<Bowfolk::Signals::IslandReadyToStart>();
        bus.DeclareSignal<Bowfolk::Signals::LevelWin>();
        bus.DeclareSignal<Bowfolk::Signals::LevelFailed>();
        bus.DeclareSignal<Bowfolk::Signals::LevelRestarted>();
        bus.DeclareSignal<Bowfolk::Signals::PlayerArrowSkinLeveledUp>();

        Bowfolk::BindShootTesterService(container);
        Bowfolk::BindProjectilePool(container);
        Bowfolk::BindPlayerCastleHolder(container);
        Bowfolk::BindThemeHolder(container);
        Bowfolk::BindLevelController(container);
        Bowfolk::BindLevelCollection(container);
        Bowfolk::BindTutorialsSettings(container);
        Bowfolk::BindLevelLoader(container);
        // No application loop runs here, so the fixture does the start-up work itself: first the
        // eager instances, then Initialize on each bound initializable. The holders make their
        // parent objects in that second pass, which is why it cannot be left out.
        container.CreateEagerInstances();
        for (const auto& initializable : container.ResolveAll<Engine::IInitializable>())
            initializable->Initialize();
    }
    ~ProjectBindings() override { Engine::Log::SetConsoleEnabled(true); }
};

TEST_F(ProjectBindings, EveryServiceResolvesAsOneInstanceWiredToTheOthers) {
    auto controller = container.Resolve<Bowfolk::LevelController>();
    // Resolving twice and comparing pointers shows a single shared instance and not a fresh one
    // per call.
    EXPECT_EQ(container.Resolve<Bowfolk::LevelController>(), controller);
    EXPECT_EQ(controller->levelService(), levels);
    EXPECT_EQ(controller->levelCollection(), container.Resolve<Bowfolk::LevelCollection>());
    EXPECT_EQ(controller->levelCollection()->GetPack(0).LevelsCount(), 10);
    EXPECT_EQ(container.Resolve<Bowfolk::TutorialsSettings>()->BeginingTutorialContent, "Castle_Tutorial");
    auto tester = container.Resolve<Bowfolk::ShootTesterService>();
    EXPECT_EQ(tester->LevelController_, controller);
    EXPECT_TRUE(tester->blockerLevels.empty());
    EXPECT_NE(container.Resolve<Bowfolk::LevelLoader>(), nullptr);
    // The three holders made their scene-surviving parents when initialised.
    for (const char* parent : {"[ProjectilePool]", "[PlayerCastle]", "[Theme]"})
        EXPECT_NE(world.Find(parent), nullptr);
    // The count is exact, so a further initializable bound by any of the Bind functions above has
    // to be reflected here.
    EXPECT_EQ(container.ResolveAll<Engine::IInitializable>().size(), 3u);
    EXPECT_NE(container.Resolve<Bowfolk::ProjectilePool>()->PoolParent(), nullptr);
    EXPECT_NE(container.Resolve<Bowfolk::ThemeHolder>()->Parent(), nullptr);
    EXPECT_NE(container.Resolve<Bowfolk::PlayerCastleHolder>()->Parent(), nullptr);
}

// The order matters: the content loads first, then the scene is checked to be still closed, and
// only then is the signal fired.
TEST_F(ProjectBindings, TheStartUpStepStartsTheLoaderAndTheBattleOpensAfterStartUpEnds) {
    std::vector<Engine::ExtraArg> extras;
    // The step hides the concrete command behind a type that can name it and create it from a
    // container, and both uses are checked against StartLevelLoadingCommand.
    Thornvale::Core::CommandType step = Thornvale::Core::CommandTypeOf<Bowfolk::StartLevelLoadingStep>();
    EXPECT_EQ(step.nameIn(container), Engine::TypeName<Bowfolk::StartLevelLoadingCommand>());
    std::shared_ptr<Thornvale::Core::ICommand> command = step.create(container, extras);
    ASSERT_NE(std::dynamic_pointer_cast<Bowfolk::StartLevelLoadingCommand>(command), nullptr);

    Engine::LogCapture log;
    Engine::Task<void> run = command->ExecuteAsync();
    // The command finishes at once and does not wait for the content; the loading itself goes on
    // during the world's steps below.
    EXPECT_TRUE(run.IsCompleted());
    auto loader = container.Resolve<Bowfolk::LevelLoader>();
    world.Step(2);
    // The two castles are the player's and the tutorial's, whose keys are looked up at the end of
    // the test.
    EXPECT_EQ(loader->castlesLoaded(), 2);
    EXPECT_TRUE(loader->themeLoaded());
    auto& scenes = world.GetOrCreateSystem<Engine::SceneManager>();
    // Both castles and the theme are in by now, so this shows that loaded content alone does not
    // open the battle.
    EXPECT_EQ(scenes.GetSceneByName("Main"), nullptr);
    container.signalBus().Fire<Bowfolk::InitializationCompleted>();
    // The limit makes a scene that never opens fail the test instead of hanging it.
    EXPECT_TRUE(world.RunUntil([&] { return scenes.GetSceneByName("Main") != nullptr; }, 10));
    auto contents = container.Resolve<Bowfolk::Loader::ContentLoader>();
    for (const char* key : {"Castle_Meadow_Player", "Castle_Tutorial", "Theme_Meadow"})
        EXPECT_TRUE(contents->Contains(key)) << key;
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
