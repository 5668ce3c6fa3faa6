// The main menu in the built game: a returning player at level 16 (tests/fixtures/menu/) walks
// through tests/scripts/menu.json: the level label, an army upgrade, the drawn menu with its tab
// bar, the music switched off in the settings, the Shop and Battle tabs, and Play. The next start
// loads both music volumes at 0.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/fixture_run.h"
#include "tests/app/game_run.h"
#include "tests/app/product_run.h"

namespace {

TEST(MenuEndToEnd, TheTabsTheSettingsAndPlayAnswerAndTheNextStartLoadsTheMusicOff) {
    const AppTestSupport::FixtureRun game("menu");
    const AppTestSupport::ScriptRun run = game.Play("tests/scripts/menu.json", "", game.data());
    ASSERT_TRUE(AppTestSupport::PlayedEveryStep(run));
    EXPECT_FALSE(run.Has("\n[E] ")) << run.output;
    EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(game.data() / "menu.png"));

    const AppTestSupport::GameRun next = game.NextStart();
    ASSERT_EQ(next.status, 0) << next.output;
    const nlohmann::json loaded = game.LoadedSave();
    ASSERT_TRUE(loaded.is_object() && loaded.contains("Settings")) << next.output;
    const nlohmann::json& settings = loaded["Settings"];
    EXPECT_EQ(settings.value("MusicVol", -1.0), 0.0) << settings.dump(1);
    EXPECT_EQ(settings.value("AmbientVol", -1.0), 0.0) << settings.dump(1);
    EXPECT_NE(settings.value("SFXVol", 0.0), 0.0) << "the sound stays on: " << settings.dump(1);
}

}  // namespace
