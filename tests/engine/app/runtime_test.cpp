/*
 * Starts the whole engine runtime on small asset folders written to a temporary directory and
 * checks what it sets up. Start takes the options, applies the seed and the physics layer settings
 * and returns a runtime; the boot scene is then asked for separately and loads while the world
 * runs. A restart on the same directory shows that preferences last beyond one runtime. Broken
 * data files are expected to leave the runtime standing and an error in the log.
 */
#include "engine/app/runtime.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/physics/physics_world.h"
#include "tests/engine/io/temp_directory.h"

namespace {

// A boot scene made of engine components only (the game's own boot scene needs the game's types).
std::filesystem::path WriteBootAssets(const Engine::Testing::TempDirectory& dir) {
    const auto assets = dir.path() / "assets";
    std::filesystem::create_directories(assets / "Scenes");
    // The streams are temporaries that close at the end of their statements, so the files are
    // complete before a runtime reads them.
    std::ofstream(assets / "Scenes" / "BuildSettings.json") << R"({"scenes": ["Boot"]})";
    std::ofstream(assets / "Scenes" / "Boot.json")
        << R"({"objects": [{"name": "Boot", "components": [{"type": "BootProbe"}]}]})";
    return assets;
}

Engine::RuntimeOptions TestOptions(const Engine::Testing::TempDirectory& dir, std::filesystem::path assets) {
    Engine::RuntimeOptions options;
    // User data goes into the test's own directory, so two runtimes started with the same
    // directory share their preferences.
    options.dataDirOverride = (dir.path() / "user").string();
    options.assetsDir = std::move(assets);
    options.seed = 7;
    options.logToFile = false;
    options.virtualStartUtcTicks = Engine::kUnixEpochTicks;
    return options;
}

TEST(Runtime, BootsTheBootSceneFromDataAndKeepsPreferences) {
    Engine::Testing::TempDirectory dir;
    // The capture is set up before the runtime starts, so it is there for messages logged during
    // boot.
    Engine::LogCapture log;
    {
        auto runtime = Engine::Runtime::Start(TestOptions(dir, WriteBootAssets(dir)));
        ASSERT_NE(runtime, nullptr);
        runtime->LoadBootScene();
        // The scene is not loaded when LoadBootScene returns, so the world has to run until it is
        // listed; the limit keeps a failed load from waiting forever.
        ASSERT_TRUE(runtime->world().RunUntil([&] { return !runtime->loadedScenes().empty(); }, 60));
        runtime->world().Frame();
        EXPECT_EQ(runtime->loadedScenes(), (std::vector<std::string>{"Boot"}));
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[Boot] Boot scene is up"));
        // The state equals that of a fresh generator with seed 7, so booting must not draw from
        // the shared one.
        EXPECT_EQ(runtime->world().random().state(), Engine::Random(7).state());
        // The value is only set here. Leaving the block destroys the runtime, and that shutdown
        // has to save it before the second start reads it.
        runtime->prefs().SetInt("runs", 1);
    }
    auto again = Engine::Runtime::Start(TestOptions(dir, WriteBootAssets(dir)));
    EXPECT_EQ(again->prefs().GetInt("runs"), 1) << "preferences are saved on shutdown";
}

TEST(Runtime, TheSharedGeneratorTakesAllOfAWideSeed) {
    Engine::Testing::TempDirectory dir;
    auto options = TestOptions(dir, dir.path() / "assets");
    // The low 32 bits of this seed are 7, so a seed cut to 32 bits would give the same state as
    // Random(7), which the last check rules out.
    options.seed = (uint64_t{1} << 32) + 7;
    auto runtime = Engine::Runtime::Start(options);
    ASSERT_NE(runtime, nullptr);
    EXPECT_EQ(runtime->seed(), (uint64_t{1} << 32) + 7);
    Engine::Random expected(0);
    expected.InitStateWide((uint64_t{1} << 32) + 7);
    EXPECT_EQ(runtime->world().random().state(), expected.state());
    EXPECT_FALSE(runtime->world().random().state() == Engine::Random(7).state());
}

TEST(Runtime, ABrokenBootSceneFailsCleanly) {
    Engine::Testing::TempDirectory dir;
    const auto assets = dir.path() / "assets";
    std::filesystem::create_directories(assets / "Scenes");
    std::ofstream(assets / "Scenes" / "BuildSettings.json") << R"({"scenes": ["Boot"]})";
    std::ofstream(assets / "Scenes" / "Boot.json") << "{ not json";
    Engine::LogCapture log;
    // The start itself goes well, because the broken scene file only matters once the boot scene
    // is loaded.
    auto runtime = Engine::Runtime::Start(TestOptions(dir, assets));
    runtime->LoadBootScene();
    ASSERT_TRUE(runtime->world().RunUntil([&] { return runtime->sceneLoadFailed(); }, 60));
    EXPECT_TRUE(runtime->loadedScenes().empty());
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "Boot.json"));
}

}  // namespace

// The project's physics layer settings apply from the start: their names and ignored pairs; a
// broken file is one error and the built-in layers stand.
TEST(Runtime, AppliesThePhysicsLayerSettingsOfItsData) {
    Engine::Testing::TempDirectory dir;
    const auto assets = WriteBootAssets(dir);
    std::filesystem::create_directories(assets / "Settings");
    std::ofstream(assets / "Settings" / "PhysicsLayers.json")
        << R"({"names": {"12": "Debris"}, "ignore": [["Debris", "Debris"]]})";
    {
        auto runtime = Engine::Runtime::Start(TestOptions(dir, assets));
        ASSERT_NE(runtime, nullptr);
        const auto& physics = runtime->world().GetOrCreateSystem<Engine::PhysicsWorld>();
        // The name given to layer 12 also serves in the "ignore" list, so names must be applied
        // before the pairs are resolved. Only the pair of 12 with itself is ignored; 12 and 0
        // still collide.
        EXPECT_EQ(physics.layers().NameToLayer("Debris"), 12);
        EXPECT_TRUE(physics.GetIgnoreLayerCollision(12, 12));
        EXPECT_FALSE(physics.GetIgnoreLayerCollision(12, 0));
    }
    // Opening the stream empties the old file, so only the broken text remains for the second
    // start.
    std::ofstream(assets / "Settings" / "PhysicsLayers.json") << "{ not json";
    Engine::LogCapture log;
    auto runtime = Engine::Runtime::Start(TestOptions(dir, assets));
    ASSERT_NE(runtime, nullptr);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "PhysicsLayers"));
    // The pair ignored by the first runtime collides again, so nothing of the earlier settings
    // carries over.
    EXPECT_FALSE(runtime->world().GetOrCreateSystem<Engine::PhysicsWorld>().GetIgnoreLayerCollision(12, 12));
}
