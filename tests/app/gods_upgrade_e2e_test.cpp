// A returning player upgrades a god through the built game: the shipped replay
// (tests/scripts/gods_upgrade.json) on a copy of the old-key fixture (tests/fixtures/gods/) opens
// the gods screen from the menu, picks the first god and upgrades it. The payment lands in the
// preferences, the raised level and the pick in the save the next start loads, and the last
// frame is drawn to a picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/fixture_run.h"
#include "tests/app/product_run.h"

namespace {

using AppTestSupport::FixtureRun;
using AppTestSupport::GameRun;

TEST(GodsUpgradeEndToEnd, TheReplayPaysTheFirstPriceAndTheNextStartLoadsTheRaisedLevelAndThePick) {
    const FixtureRun game("gods");
    ASSERT_EQ(game.Pref("ZeusTokens"), 40);
    ASSERT_EQ(game.Pref("G_PlayerMoney"), 5000);
    const AppTestSupport::ScriptRun run =
        game.Play("tests/scripts/gods_upgrade.json", "gods.png", BOWFOLK_SOURCE_DIR);
    ASSERT_TRUE(AppTestSupport::PlayedEveryStep(run));
    EXPECT_TRUE(run.HasLine("[I] [GodsShop] 'Zeus' upgraded to level 1")) << run.output;
    EXPECT_FALSE(run.Has("\n[E] ")) << run.output;

    // The first price (10 tokens, 400 gold) is gone from the wallet's preferences.
    EXPECT_EQ(game.Pref("ZeusTokens"), 30);
    EXPECT_EQ(game.Pref("G_PlayerMoney"), 4600);

    // The next start loads the save with the pick and the raised level (the development build
    // writes what it loaded as savefile.loaded.json).
    const GameRun next = game.NextStart(BOWFOLK_SOURCE_DIR);
    ASSERT_EQ(next.status, 0) << next.output;
    const nlohmann::json loaded = game.LoadedSave();
    ASSERT_TRUE(loaded.is_object()) << next.output;
    ASSERT_TRUE(loaded.contains("GodsSave")) << loaded.dump(1);
    const nlohmann::json& gods = loaded["GodsSave"];
    EXPECT_EQ(gods.value("SelectedGodIndex", -2), 0) << gods.dump(1);
    ASSERT_TRUE(gods.contains("Gods") && gods["Gods"].contains("Zeus")) << gods.dump(1);
    EXPECT_EQ(gods["Gods"]["Zeus"].value("Level", -1), 1) << gods.dump(1);
    EXPECT_EQ(game.Pref("ZeusTokens"), 30) << "no second payment";

    // The last frame of the replay is a picture of the headless window's size.
    if (run.Has("[App] No window could be opened")) GTEST_SKIP() << "No OpenGL context here for the picture";
    EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(game.data() / "gods.png")) << run.output;
}

}  // namespace
