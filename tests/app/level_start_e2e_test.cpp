// The level-start flow in the built game: a returning player on level 13 (tests/fixtures/level_start/)
// presses Play from the menu (tests/scripts/level_start.json); once the start animation is over the
// start buffs come up with their one-time tutorial, and taking its free boost stores the lesson in
// the preferences.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/game_run.h"
#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using AppTestSupport::GameRun;
using AppTestSupport::PlayIn;
using AppTestSupport::ReadJson;

const std::filesystem::path kSource = BOWFOLK_SOURCE_DIR;

TEST(LevelStartEndToEnd, AfterTheStartAnimationTheBuffsComeWithTheirTutorialAndTheLessonIsStored) {
    Engine::Testing::TempDirectory data;
    AppTestSupport::CopyFixture("level_start", data.path());
    const std::filesystem::path script = kSource / "tests/scripts/level_start.json";
    const GameRun run = PlayIn(data.path(), "--script '" + script.string() + "'", data.path());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.HasLine(AppTestSupport::AllStepsPassed(script))) << run.output;
    EXPECT_FALSE(run.Has("\n[E] ")) << run.output;

    const nlohmann::json prefs = ReadJson(data.path() / "prefs.json");
    ASSERT_TRUE(prefs.contains("entries")) << prefs.dump(1);
    ASSERT_TRUE(prefs["entries"].contains("local:StartBuffsTutorialShown")) << prefs.dump(1);
    EXPECT_EQ(prefs["entries"]["local:StartBuffsTutorialShown"].value("value", ""), "True");
}

}  // namespace
