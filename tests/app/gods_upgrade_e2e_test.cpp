// A returning player upgrades a god through the built game: the shipped replay
// (tests/scripts/gods_upgrade.json) on a copy of the old-key fixture (tests/fixtures/gods/) opens
// the gods screen from the menu, picks the first god and upgrades it. The payment lands in the
// preferences, the raised level and the pick in the save the next start loads, and the last
// frame is drawn to a picture.
#include <gtest/gtest.h>

#include "tests/app/fixture_run.h"

namespace {

TEST(GodsUpgradeEndToEnd, TheReplayPaysTheFirstPriceAndTheNextStartLoadsTheRaisedLevelAndThePick) {
    AppTestSupport::CheckPurchaseReplay(
        {.fixture = "gods",
         .script = "tests/scripts/gods_upgrade.json",
         .picture = "gods.png",
         .line = "[I] [GodsShop] 'Zeus' upgraded to level 1",
         .prefsBefore = {{"ZeusTokens", 40}, {"G_PlayerMoney", 5000}},
         // The first price: 10 tokens and 400 gold.
         .prefsAfter = {{"ZeusTokens", 30}, {"G_PlayerMoney", 4600}},
         .loaded = {{"/GodsSave/SelectedGodIndex", 0}, {"/GodsSave/Gods/Zeus/Level", 1}}},
        BOWFOLK_SOURCE_DIR);
}

}  // namespace
