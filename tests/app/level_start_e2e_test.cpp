// The level-start flow in the built game: a returning player on level 13 (tests/fixtures/level_start/)
// presses Play from the menu (tests/scripts/level_start.json); once the start animation is over the
// start buffs come up with their one-time tutorial, and taking its free boost stores the lesson in
// the preferences.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/fixture_run.h"
#include "tests/app/game_run.h"
#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using AppTestSupport::GameRun;

TEST(LevelStartEndToEnd, AfterTheStartAnimationTheBuffsComeWithTheirTutorialAndTheLessonIsStored) {
    const AppTestSupport::FixtureRun game("level_start");
    const AppTestSupport::ScriptRun run = game.Play("tests/scripts/level_start.json", "", game.data());
    ASSERT_TRUE(AppTestSupport::PlayedEveryStep(run));
    EXPECT_FALSE(run.Has("\n[E] ")) << run.output;

    const nlohmann::json prefs = game.Prefs();
    ASSERT_TRUE(prefs.contains("entries")) << prefs.dump(1);
    ASSERT_TRUE(prefs["entries"].contains("local:StartBuffsTutorialShown")) << prefs.dump(1);
    EXPECT_EQ(prefs["entries"]["local:StartBuffsTutorialShown"].value("value", ""), "True");
}

}  // namespace
