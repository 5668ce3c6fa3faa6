// A returning player at level 6 through the built game: on the first menu visit of the run the
// no-ads offer opens over the main menu (tests/scripts/no_ads_offer.json on a copy of the old-key
// fixture tests/fixtures/proposals/) and closes again; the next start loads the offer's level as
// the one its start-game popup was shown on, so that run opens no start-game popup there.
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

TEST(NoAdsOfferEndToEnd, TheFirstMenuVisitOpensTheNoAdsOfferAndTheNextStartKeepsItsLevel) {
    const AppTestSupport::FixtureRun game("proposals");
    const AppTestSupport::ScriptRun run = game.Play("tests/scripts/no_ads_offer.json", "", game.data());
    ASSERT_TRUE(AppTestSupport::PlayedEveryStep(run));
    EXPECT_TRUE(run.Has("[ProposalController] Opened the offer popup UI/Screens/Popup_NoAdsOffer"))
        << run.output;

    const AppTestSupport::GameRun next = game.NextStart();
    ASSERT_EQ(next.status, 0) << next.output;
    const nlohmann::json loaded = game.LoadedSave();
    ASSERT_TRUE(loaded.is_object() && loaded.contains("Proposals")) << next.output;
    EXPECT_EQ(loaded["Proposals"].value("LastProposalForcedOnLevel", -1), 5) << loaded["Proposals"].dump(1);
}

}  // namespace
