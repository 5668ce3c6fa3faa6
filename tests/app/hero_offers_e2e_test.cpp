// The hero offers through the built game (tests/scripts/hero_offer.json on a copy of
// tests/fixtures/hero_offer/: online, no rewarded ad loaded, 1000 gems): Merlin, priced in gems, is
// bought from his popup without the network-problem popup, the menu's hero sale opens its popup,
// and the skins screen switches tabs.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/fixture_run.h"
#include "tests/app/game_run.h"
#include "tests/app/product_run.h"

namespace {

TEST(HeroOffersEndToEnd, AGemsPricedHeroIsBoughtWithNoNetworkProblemPopupAndTheHeroSaleOpens) {
    const AppTestSupport::FixtureRun game("hero_offer");
    ASSERT_EQ(game.Pref("G_PlayerGems"), 1000);
    const AppTestSupport::ScriptRun run = game.Play("tests/scripts/hero_offer.json", "", game.data());
    ASSERT_TRUE(AppTestSupport::PlayedEveryStep(run));
    EXPECT_FALSE(run.Has("\n[E] ")) << run.output;
    // The script's own step finds no network-problem popup after the purchase.
    EXPECT_EQ(game.Pref("G_PlayerGems"), 700) << "Merlin's 300 gems, nothing more";
    EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(game.data() / "hero_sell.png"));
    EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(game.data() / "skins_tabs.png"));
}

}  // namespace
