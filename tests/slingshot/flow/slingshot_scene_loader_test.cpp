// The way into the slingshot scene and back: what each switch fires, what is refused while one is
// under way, and the application's pause and quit on the way.
#include "slingshot/flow/slingshot_scene_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "persistence/configs/features_config.h"
#include "slingshot/contracts/slingshot_signals.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/persistence/game_saves/game_saves_test_support.h"

namespace {

using namespace SlingshotGame;

// Runs the loader over two small scene files, with a bus whose signals are written to one list in
// the order they arrive. Each test begins in the Main scene with the mode switched on and nothing
// heard yet.
struct LoaderFixture : testing::Test {
    TestSupport::TempAssetDir assets;
    Engine::World world;
    Engine::SignalBus bus;
    std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> features =
        std::make_shared<Thornvale::Bowfolk::FeaturesConfig>();
    std::shared_ptr<GameSaveTests::FakeApplicationEvents> events =
        std::make_shared<GameSaveTests::FakeApplicationEvents>();
    SlingshotSceneLoader loader;
    std::vector<std::string> heard;
    std::vector<Engine::Connection> listening;

    LoaderFixture() {
        assets.Write("Scenes/Main.json", R"({"objects": [{"name": "Castle"}]})");
        assets.Write("Scenes/Slingshot.json", R"({"objects": [{"name": "Sling"}]})");
        // The root must point at the temporary directory before any scene is requested, since both
        // scene files exist only there.
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(assets.path());
        // The signals are declared before the Hear calls below subscribe to them.
        bus.DeclareSignal<SlingshotSceneLoaded>();
        bus.DeclareSignal<SlingshotAttemptLeaving>();
        bus.DeclareSignal<SlingshotExited>();
        bus.DeclareSignal<SlingshotApplicationPauseChanged>();
        Hear<SlingshotSceneLoaded>("loaded");
        Hear<SlingshotAttemptLeaving>("leaving");
        Hear<SlingshotExited>("exited");
        listening.push_back(bus.Subscribe<SlingshotApplicationPauseChanged>(
            [this](const SlingshotApplicationPauseChanged& s) {
                heard.push_back(s.Paused() ? "paused" : "resumed");
            }));
        features->SlingshotModeEnabled = true;
        loader.Use(world, &bus, features, events);
        loader.Initialize();
        // Loaded after Initialize, so the loader is already listening. This first load must fire
        // none of the mode's signals, because several tests expect the list to be empty or to hold
        // only their own entries.
        world.GetOrCreateSystem<Engine::SceneManager>().LoadSceneAsync("Main");
        world.Step(2);
    }
    // The destructor body runs before the members are destroyed, so the loader lets go of the
    // world, bus and events while they still exist. The test that disposes the loader itself gets
    // here with a second call, which must do no harm.
    ~LoaderFixture() override { loader.Dispose(); }

    template <typename T>
    void Hear(std::string name) {
        // The name is captured by value because the parameter is gone once Hear returns, while the
        // handler runs later.
        listening.push_back(bus.Subscribe<T>([this, name] { heard.push_back(name); }));
    }
    std::string ActiveScene() { return world.activeScene().name(); }
};

// Each row: the requests made in one frame, then what the frames after them heard.
TEST_F(LoaderFixture, EachSwitchFiresItsSignalsOnceAndRefusesRequestsWhileUnderWay) {
    struct Row {
        const char* what;
        std::vector<bool> requests;  // true: enter, false: leave
        std::vector<std::string> heard;
        std::string scene;
    };
    // The rows share one loader and run in order, each starting in the scene the last one ended
    // in. Leaving the slingshot scene gives "exited" twice, once for the switch and once for the
    // unloading; the last row starts from Main, has no slingshot scene to unload and hears it
    // once.
    const Row rows[] = {
        {"enter, with a second tap and a leave while loading", {true, true, false}, {"loaded"}, "Slingshot"},
        {"leave, the slingshot scene unloaded on the way",
         {false, false, true},
         {"leaving", "exited", "exited"},
         "Main"},
        {"leaving from the main game still leaves", {false}, {"leaving", "exited"}, "Main"},
    };
    for (const Row& row : rows) {
        heard.clear();
        for (bool enter : row.requests) {
            if (enter)
                loader.LoadSlingshotScene();
            else
                loader.LoadMainGameScene();
            // Loading is reported from the first request on, before a frame has passed, and that
            // is how the other requests of the same frame come to be refused.
            EXPECT_TRUE(loader.IsLoading()) << row.what;
        }
        world.Step(3);
        EXPECT_EQ(heard, row.heard) << row.what;
        EXPECT_EQ(ActiveScene(), row.scene) << row.what;
        EXPECT_FALSE(loader.IsLoading()) << row.what;
    }
}

TEST_F(LoaderFixture, WithTheModeSwitchedOffEnteringDoesNothing) {
    // Switched off after the loader received the config, so the loader has to read the flag at
    // each request and not keep a copy from Use.
    features->SlingshotModeEnabled = false;
    Engine::LogCapture log;
    loader.LoadSlingshotScene();
    // A refused entry must not leave the loading flag set, or later requests would be turned away
    // as well.
    EXPECT_FALSE(loader.IsLoading());
    world.Step(3);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(ActiveScene(), "Main");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "[SlingshotSceneLoader] The slingshot mode is switched off; it is not entered"));
}

// A failed load clears the flag and announces nothing; the next tap tries again.
TEST_F(LoaderFixture, AFailedEntryFiresNothingAndTheNextTapTriesAgain) {
    // The loader learns of the missing file only through the failed load, so this follows the path
    // of a real entry up to that point.
    std::filesystem::remove(assets.path() / "Scenes/Slingshot.json");
    Engine::LogCapture log;
    loader.LoadSlingshotScene();
    world.Step(3);
    EXPECT_FALSE(loader.IsLoading());
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error,
                                     "[SlingshotSceneLoader] The scene \"Slingshot\" did not load"));

    // With the file back, the same loader succeeds without being set up again, which it could not
    // do if the failure had left it in the loading state.
    assets.Write("Scenes/Slingshot.json", R"({"objects": []})");
    loader.LoadSlingshotScene();
    world.Step(3);
    EXPECT_EQ(heard, std::vector<std::string>{"loaded"});
}

TEST_F(LoaderFixture, PauseQuitAndUnloadBecomeTheModesSignalsUntilTheLoaderGoes) {
    loader.LoadSlingshotScene();
    // Passed on at once, not held until the load is done, which is why "paused" and "resumed"
    // stand before "loaded" in the list.
    events->pause.Invoke(true);  // while the load is under way
    events->pause.Invoke(false);
    world.Step(3);
    // Quitting is heard as "exited" alone; "leaving" belongs to a switch asked of the loader.
    events->quitting.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"paused", "resumed", "loaded", "exited"}));

    loader.Dispose();
    heard.clear();
    events->pause.Invoke(true);
    events->quitting.Invoke();
    // The slingshot scene is still the loaded one, so this unloads it without going through the
    // loader. With the loader disposed, that must no longer give "exited".
    world.GetOrCreateSystem<Engine::SceneManager>().LoadSceneAsync("Main");
    world.Step(3);
    EXPECT_TRUE(heard.empty()) << "the loader's subscriptions end with it";
}

}  // namespace
