// The gods statue tutorial through the built game: the shipped replay
// (tests/scripts/gods_tutorial.json) on a copy of tests/fixtures/gods_tutorial/ (the gods fixture on
// the level the gods unlock) follows the finger from the gods tab to the first card, the upgrade
// and the battle tab. The upgrade is paid from the player's own gold and tokens (the top-up adds
// only what the price's own currencies lack, here nothing, and never gems), the raised level and
// the shown tutorial are in the save the next start loads, and the tutorial's step is drawn.
#include <gtest/gtest.h>

#include "tests/app/fixture_run.h"
#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

TEST(GodsTutorialEndToEnd, TheFingerLeadsToTheFirstUpgradeWhichIsPaidByThePlayerAndCountsTheTutorialShown) {
    Engine::Testing::TempDirectory from;
    AppTestSupport::CheckPurchaseReplay(
        {.fixture = "gods_tutorial",
         .script = "tests/scripts/gods_tutorial.json",
         .picture = "gods_tutorial.png",
         .line = "[I] [GodsShop] 'Zeus' upgraded to level 1",
         .prefsBefore = {{"ZeusTokens", 40}, {"G_PlayerMoney", 5000}, {"G_PlayerGems", -1}},
         // The first price: 10 tokens and 400 gold; no gems appear.
         .prefsAfter = {{"ZeusTokens", 30}, {"G_PlayerMoney", 4600}, {"G_PlayerGems", -1}},
         .loaded = {{"/GodsSave/GodsTutorialShowed", true}, {"/GodsSave/Gods/Zeus/Level", 1}}},
        from.path());
    if (HasFatalFailure() || IsSkipped()) return;
    EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(from.path() / "tutorial_gods.png"));
}

}  // namespace
