/*
 * Plays the start-up sequence in a simulated world, from the first scene load to the signal that
 * it has completed. The loading scene holds a disabled root and disabled components, and its
 * starter waits a fixed number of frames, runs the contexts and then enables them. The tests
 * advance the world by frames and read a StartupObserver, which watches the project container and
 * counts the start signals. Most of the scenes are written to a temporary folder, while the last
 * test plays the repository's own data.
 */
#include "framework/boot/app_starter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "engine/serialization/field_visitor.h"
#include "framework/boot/app_root.h"
#include "framework/boot/initialization_completed.h"
#include "framework/boot/startup_observer.h"
#include "framework/boot/startup_signals.h"
#include "tests/framework/boot/boot_test_support.h"

namespace AppStarterTest {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Disabled in the scene; notes when it is enabled.
class Extra final : public Engine::Component {
    BOWFOLK_COMPONENT(Extra)

public:
    void Visit(Engine::FieldVisitor& v) override { v.Field("name", name_); }

protected:
    // The components are disabled in the scene data, so an entry here means that the starter
    // enabled one, and the order of entries is the order of enabling.
    void OnEnable() override { Journal().push_back("enabled " + name_); }

private:
    std::string name_;
};

// The loading scene with its starter, as the game composes it, plus components to enable.
constexpr const char* kLoadingScene = R"({"objects": [
    {"name": "SceneContext", "components": [{"type": "SceneContext", "fields": {"autoRun": false}}]},
    {"name": "AppRoot", "components": [{"type": "AppRoot", "enabled": false}]},
    {"name": "Extras", "components": [
        {"type": "Extra", "enabled": false, "fields": {"name": "first"}},
        {"type": "Extra", "enabled": false, "fields": {"name": "never"}}]},
    {"name": "Second", "components": [{"type": "Extra", "enabled": false, "fields": {"name": "second"}}]},
    {"name": "AppStarter", "components": [{"type": "AppStarter", "fields": {
        "sceneContext": "SceneContext", "appRoot": "AppRoot",
        "components": [{}, {"object": "Second", "type": "Extra"}, {"object": "Extras"}, {"object": "Extras", "type": "Extra"}]}}]}
]})";

class AppStarterFixture : public testing::Test {
protected:
    AppStarterFixture() {
        Journal().clear();
        // The scene data names this type, so it has to be registered before the scene is loaded.
        Engine::ComponentRegistry::Of(w.world).Register<Extra>();
        // LoadSceneAsync takes a position in this list: 0 is Loading and 1 is Other.
        dir.Write("Scenes/BuildSettings.json", R"({"scenes": ["Loading", "Other"]})");
        dir.Write("Scenes/Loading.json", kLoadingScene);
        dir.Write("Scenes/Other.json", R"({"objects": [{"name": "Other"}]})");
        dir.Write("ProjectContext.json",
                  R"({"name": "ProjectContext", "components": [{"type": "AppInstaller"}]})");
        dir.Write("Settings/TimeServiceSettings.json", "{}");
        // BootWorld's constructor has already set a callback that binds only the run services.
        // This one binds them as well and lets the observer watch the same container.
        w.contexts->SetProjectBindings([this](Engine::DiContainer& container) {
            w.BindRunServices(container);
            startup.Watch(container);
        });
        loaded = w.scenes->sceneLoaded.Subscribe([this](Engine::Scene&, Engine::LoadSceneMode) {
            // Only the first load is kept, so loading Other later does not move the frame that the
            // count starts from.
            if (!loadedFrame) loadedFrame = w.world.time().frameCount();
        });
    }
    // Needs a scene to have been loaded, since it reads the optional without testing it; the frame
    // test asserts that first.
    int64_t FramesSinceLoad() const { return w.world.time().frameCount() - *loadedFrame; }

    // The order of the members matters: the world is built from the folder's path and the observer
    // from the world, and they are destroyed in reverse.
    TestSupport::TempAssetDir dir;
    BootTestSupport::BootWorld w{dir.path()};
    Bowfolk::StartupObserver startup{w.world};
    std::optional<int64_t> loadedFrame;
    Engine::Connection loaded;
    Engine::LogCapture capture;
};

TEST_F(AppStarterFixture, RunsTheContextsAfterThirtyFramesThenEnablesTheRootAndTheListedComponents) {
    Engine::Log::SetConsoleEnabled(false);
    (void)w.scenes->LoadSceneAsync(0);
    // One step is enough for the load to finish and for the subscription to record the frame.
    w.world.Step(1);
    ASSERT_TRUE(loadedFrame);
    // The starter starts on the next frame and waits for the end of that frame and the next 29.
    while (FramesSinceLoad() < Bowfolk::AppStarter::kSettleFrames - 1) {
        // With 30 settling frames the last pass ends on frame 29, and up to there no project
        // context may exist.
        w.world.Step(1);
        ASSERT_EQ(w.contexts->projectContext(), nullptr) << "frame " << FramesSinceLoad();
    }
    // Frame 30 does it all in one step: the contexts run and the listed components are enabled.
    w.world.Step(1);
    ASSERT_EQ(FramesSinceLoad(), Bowfolk::AppStarter::kSettleFrames);
    ASSERT_NE(w.contexts->projectContext(), nullptr);
    // Of the four entries in the starter's list, the empty one and the one without a type enable
    // nothing. The second entry gives "second"; the fourth finds the first Extra on its object, so
    // the other one there, named "never", stays disabled.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"enabled second", "enabled first"}));
    EXPECT_EQ(startup.startAppCount(), 0) << "the root starts on the next frame";
    w.world.Step(1);
    EXPECT_EQ(startup.startAppCount(), 1);
    // The game module's initializer waits one frame before the sequence goes on.
    w.world.Step(1);
    EXPECT_TRUE(startup.completed());
    // Further frames must not start the app a second time.
    w.world.Step(5);
    EXPECT_EQ(startup.startAppCount(), 1);
    Engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(BootTestSupport::Problems(capture), std::vector<std::string>{});
}

TEST_F(AppStarterFixture, TheRootFixesTheRunSettingsAndSurvivesLaterSceneLoads) {
    Engine::Log::SetConsoleEnabled(false);
    (void)w.scenes->LoadSceneAsync(0);
    // The limit leaves room beyond the 30 settling frames for the root to start and the sequence
    // to complete.
    w.world.RunUntil([this] { return startup.completed(); }, 60);
    EXPECT_EQ(w.world.time().targetFrameRate(), 60);
    EXPECT_TRUE(w.world.time().runInBackground());
    Bowfolk::AppRoot* root = w.world.FindObjectOfType<Bowfolk::AppRoot>();
    ASSERT_NE(root, nullptr);
    // A Ref turns false once its object is destroyed, so it can be tested after the scene change,
    // where a plain pointer could be left dangling.
    Engine::Ref<Bowfolk::AppRoot> kept = root;
    (void)w.scenes->LoadSceneAsync(1);
    w.world.Step(2);
    Engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(w.SceneNames(), (std::vector<std::string>{"Other"}));
    EXPECT_TRUE(kept);
    // Compares the addresses of the two names, not their text, so it holds only if both come from
    // the same scene object.
    EXPECT_EQ(&kept->gameObject().scene()->name(), &w.world.dontDestroyOnLoadScene().name());
    EXPECT_EQ(startup.startAppCount(), 1);
}

TEST(AppStarter, WithNoListedComponentsStillEnablesTheRoot) {
    TestSupport::TempAssetDir dir;
    dir.Write("Scenes/BuildSettings.json", R"({"scenes": ["Loading"]})");
    // The starter here has no "components" field at all, which must not keep it from enabling the
    // root.
    dir.Write("Scenes/Loading.json", R"({"objects": [
        {"name": "SceneContext", "components": [{"type": "SceneContext", "fields": {"autoRun": false}}]},
        {"name": "AppRoot", "components": [{"type": "AppRoot", "enabled": false}]},
        {"name": "AppStarter", "components": [{"type": "AppStarter", "fields": {"sceneContext": "SceneContext", "appRoot": "AppRoot"}}]}
    ]})");
    dir.Write("ProjectContext.json",
              R"({"name": "ProjectContext", "components": [{"type": "AppInstaller"}]})");
    dir.Write("Settings/TimeServiceSettings.json", "{}");
    BootTestSupport::BootWorld w(dir.path());
    Bowfolk::StartupObserver startup(w.world);
    w.contexts->SetProjectBindings([&](Engine::DiContainer& container) {
        w.BindRunServices(container);
        startup.Watch(container);
    });
    Engine::Log::SetConsoleEnabled(false);
    (void)w.scenes->LoadSceneAsync(0);
    // By the frame test's count, the load takes step 1, the contexts run on step 31, the app
    // starts on step 32 and the sequence completes on step 33, so 40 leaves a small margin.
    w.world.Step(40);
    Engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(startup.startAppCount(), 1);
    EXPECT_TRUE(startup.completed());
}

}  // namespace AppStarterTest

namespace AppStarterTest {

// The game's own boot and loading scenes, from the repository's data.
TEST(GameStartup, BootsThroughBothScenesAndCompletesTheStartUpSequence) {
    BootTestSupport::BootWorld w(TestSupport::DataSource());
    Bowfolk::StartupObserver startup(w.world);
    w.contexts->SetProjectBindings([&](Engine::DiContainer& container) {
        w.BindRunServices(container);
        startup.Watch(container);
    });
    std::vector<std::string> loadedScenes;
    // Subscribed before the load is requested, so that the first scene is recorded too.
    auto loaded = w.scenes->sceneLoaded.Subscribe(
        [&](Engine::Scene& scene, Engine::LoadSceneMode) { loadedScenes.push_back(scene.name()); });
    Engine::LogCapture capture;
    Engine::Log::SetConsoleEnabled(false);
    (void)w.scenes->LoadSceneAsync(0);
    const bool done = w.world.RunUntil([&] { return startup.completed(); }, 120);
    // Runs on past completion, so that a second start or a late error would still show in the
    // checks below.
    w.world.Step(30);
    Engine::Log::SetConsoleEnabled(true);

    // Asserted only after the console is back on, because a failed assertion leaves the test at
    // once and would skip that call.
    ASSERT_TRUE(done) << startup.Summary();
    EXPECT_EQ(loadedScenes, (std::vector<std::string>{"Boot", "Loading"}));
    EXPECT_EQ(startup.startAppCount(), 1);
    EXPECT_TRUE(startup.initializationCompleted());
    // The module line lists this layer's modules in table order (other layers add theirs).
    std::string line;
    // Keeps the last line that begins with the expected text.
    for (const std::string& info : capture.Lines(Engine::LogLevel::Info))
        if (info.rfind("<color=green>Active modules ordered by priority: ", 0) == 0) line = info;
    ASSERT_FALSE(line.empty());
    EXPECT_TRUE(line.ends_with(" </color>"));
    // Each search begins where the previous name was found, so the names must appear in this
    // order, while names of other modules may stand between them.
    size_t at = 0;
    for (const char* module :
         {"BootTestSupport::GameModuleStandIn", "Bowfolk::AppFlowInstaller", "Thornvale::Core::CoreInstaller",
          "BootTestSupport::ConsentModuleStandIn", "Thornvale::Core::LateInitializableInstaller"}) {
        const size_t found = line.find(module, at);
        ASSERT_NE(found, std::string::npos) << module << " in " << line;
        at = found;
    }
    EXPECT_EQ(BootTestSupport::Problems(capture), std::vector<std::string>{});
}

}  // namespace AppStarterTest
