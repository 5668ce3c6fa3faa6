// The menu's upgrade buttons in the built game: a player on level id 2 (old-key fixture
// tests/fixtures/upgrades/, gold for two army upgrades, no advertisement loaded) taps the army
// button three times (tests/scripts/upgrades.json): two taps buy an archer each for the price the
// button shows, the third says "Not enough money" and spends nothing; the battle that follows has
// the two archers on the castle, both pictures are drawn, and the next start loads the army two
// levels up.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/fixture_run.h"
#include "tests/app/game_run.h"
#include "tests/app/product_run.h"

namespace {

TEST(UpgradesEndToEnd, TwoArmyTapsBuyTwoArchersTheThirdIsRefusedAndTheNextStartLoadsTheArmyLevel) {
    const AppTestSupport::FixtureRun game("upgrades");
    const int startGold = game.Pref("G_PlayerMoney");
    ASSERT_EQ(startGold, 75);
    // Started from the data directory, so the script's pictures land there.
    const AppTestSupport::ScriptRun run = game.Play("tests/scripts/upgrades.json", "", game.data());
    ASSERT_TRUE(AppTestSupport::PlayedEveryStep(run));
    EXPECT_FALSE(run.Has("\n[E] ")) << run.output;
    // Two army upgrades at 30 gold each; the refused third spends nothing.
    EXPECT_EQ(game.Pref("G_PlayerMoney"), startGold - 30 - 30);
    for (const char* picture : {"upgrades.png", "upgrades_battle.png"}) {
        SCOPED_TRACE(picture);
        EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(game.data() / picture));
    }

    const AppTestSupport::GameRun next = game.NextStart();
    ASSERT_EQ(next.status, 0) << next.output;
    const nlohmann::json loaded = game.LoadedSave();
    ASSERT_TRUE(loaded.is_object() && loaded.contains("Economy")) << next.output;
    EXPECT_EQ(loaded["Economy"]["ArmyLevel"], 2) << "two above the fixture's 0";
    EXPECT_EQ(loaded["Economy"]["CastleLevel"], 0);
    EXPECT_EQ(loaded["Economy"]["GearLevel"], 0);
}

}  // namespace
