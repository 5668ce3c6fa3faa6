// A returning player shops through the built game: the shipped replay (tests/scripts/shop_buy.json)
// on a copy of the old-key fixture (tests/fixtures/shop/) opens the shop from the menu, buys a
// gold pack and the no-ads item and presses the no-ads item once more. Both prices and the gold
// land in the preferences, the no-ads flag and its bombs in the save the next start loads, and
// the last frame, the shop screen, is drawn to a picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/fixture_run.h"
#include "tests/app/product_run.h"

namespace {

using AppTestSupport::FixtureRun;
using AppTestSupport::GameRun;

TEST(ShopBuyEndToEnd, TheReplayPaysBothPricesOnceAndTheNextStartLoadsTheNoAdsFlagAndBombs) {
    const FixtureRun game("shop");
    ASSERT_EQ(game.Pref("G_PlayerGems"), 500);
    ASSERT_EQ(game.Pref("G_PlayerMoney"), 1000);
    ASSERT_EQ(game.Pref("G_BombsAbility"), 7);
    const AppTestSupport::ScriptRun run =
        game.Play("tests/scripts/shop_buy.json", "shop.png", BOWFOLK_SOURCE_DIR);
    ASSERT_TRUE(AppTestSupport::PlayedEveryStep(run));
    EXPECT_TRUE(run.Has("[Buyer] 'no_ads' can not be bought now; nothing is charged")) << run.output;
    EXPECT_FALSE(run.Has("\n[E] ")) << run.output;

    // 50 gems for 500 gold, 200 gems for the no-ads item and its 100 gold; the second press paid nothing.
    EXPECT_EQ(game.Pref("G_PlayerGems"), 250);
    EXPECT_EQ(game.Pref("G_PlayerMoney"), 1600);

    const GameRun next = game.NextStart(BOWFOLK_SOURCE_DIR);
    ASSERT_EQ(next.status, 0) << next.output;
    const nlohmann::json loaded = game.LoadedSave();
    ASSERT_TRUE(loaded.is_object()) << next.output;
    ASSERT_TRUE(loaded.contains("Ads") && loaded.contains("Economy")) << loaded.dump(1);
    EXPECT_EQ(loaded["Ads"].value("NoAdsBought", false), true) << loaded["Ads"].dump(1);
    EXPECT_EQ(loaded["Economy"].value("BombCount", -1), 107) << loaded["Economy"].dump(1);
    EXPECT_EQ(game.Pref("G_PlayerGems"), 250) << "no second payment";

    if (run.Has("[App] No window could be opened")) GTEST_SKIP() << "No OpenGL context here for the picture";
    EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(game.data() / "shop.png")) << run.output;
}

}  // namespace
