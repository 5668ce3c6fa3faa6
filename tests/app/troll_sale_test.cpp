// The troll sale through the built game: the shipped replay (tests/scripts/troll_sale.json) on a
// copy of the shop fixture (tests/fixtures/shop/) opens the shop, whose first opening starts the
// sale's countdown, and buys Hercules at the sale price. The sale price lands in the preferences,
// the hero in the save the next start loads, and the shop with the running sale is drawn to a
// picture.
#include <gtest/gtest.h>

#include "tests/app/fixture_run.h"

namespace {

TEST(TrollSaleEndToEnd, TheReplayBuysTheTrollAtTheSalePriceAndTheNextStartLoadsTheHeroBought) {
    AppTestSupport::CheckPurchaseReplay(
        {.fixture = "shop",
         .script = "tests/scripts/troll_sale.json",
         .picture = "shop.png",
         // The hero joins the castle when it is bought.
         .line = "[I] [Hero] Init health 300 healthPerLevel 2 Level 1",
         .prefsBefore = {{"G_PlayerGems", 500}, {"G_PlayerMoney", 1000}},
         // 250 gems, the sale price, not the full 500.
         .prefsAfter = {{"G_PlayerGems", 250}, {"G_PlayerMoney", 1000}},
         .loaded = {{"/Heroes/Heroes/hercules/IsBought", true}, {"/Heroes/Heroes/hercules/EquipIndex", 0}}},
        BOWFOLK_SOURCE_DIR);
}

}  // namespace
