// A returning player shops through the built game: the shipped replay (tests/scripts/shop_buy.json)
// on a copy of the old-key fixture (tests/fixtures/shop/) opens the shop from the menu, buys a
// gold pack and the no-ads item and presses the no-ads item once more. Both prices and the gold
// land in the preferences, the no-ads flag and its bombs in the save the next start loads, and
// the last frame, the shop screen, is drawn to a picture.
#include <gtest/gtest.h>

#include "tests/app/fixture_run.h"

namespace {

TEST(ShopBuyEndToEnd, TheReplayPaysBothPricesOnceAndTheNextStartLoadsTheNoAdsFlagAndBombs) {
    AppTestSupport::CheckPurchaseReplay(
        {.fixture = "shop",
         .script = "tests/scripts/shop_buy.json",
         .picture = "shop.png",
         // The second press on the no-ads item lands on its sold-out view's disabled button and
         // pays nothing (the preferences after show one payment).
         .line = "[I] [Script] 20/22 tap ShopItem_no_ads/BuyButton: ok",
         .prefsBefore = {{"G_PlayerGems", 500}, {"G_PlayerMoney", 1000}, {"G_BombsAbility", 7}},
         // 50 gems for 500 gold, 200 gems for the no-ads item and its 100 gold.
         .prefsAfter = {{"G_PlayerGems", 250}, {"G_PlayerMoney", 1600}},
         .loaded = {{"/Ads/NoAdsBought", true}, {"/Economy/BombCount", 107}}},
        BOWFOLK_SOURCE_DIR);
}

}  // namespace
