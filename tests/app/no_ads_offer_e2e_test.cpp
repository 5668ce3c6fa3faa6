// A returning player at level 6 through the built game: on the first menu visit of the run the
// no-ads offer opens over the main menu (tests/scripts/no_ads_offer.json on a copy of the old-key
// fixture tests/fixtures/proposals/) and closes again; the next start loads the offer's level as
// the one its start-game popup was shown on, so that run opens no start-game popup there.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/game_run.h"
#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using AppTestSupport::GameRun;
using AppTestSupport::PlayIn;
using AppTestSupport::ReadJson;

const std::filesystem::path kSource = BOWFOLK_SOURCE_DIR;

TEST(NoAdsOfferEndToEnd, TheFirstMenuVisitOpensTheNoAdsOfferAndTheNextStartKeepsItsLevel) {
    Engine::Testing::TempDirectory data;
    AppTestSupport::CopyFixture("proposals", data.path());
    const std::filesystem::path script = kSource / "tests/scripts/no_ads_offer.json";
    const GameRun run = PlayIn(data.path(), "--script '" + script.string() + "'", data.path());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(
        run.HasLine(AppTestSupport::AllStepsPassed(script)))
        << run.output;
    EXPECT_TRUE(run.Has("[ProposalController] Opened the offer popup UI/Screens/Popup_NoAdsOffer"))
        << run.output;

    std::filesystem::remove(data.path() / "savefile.loaded.json");
    const GameRun next = PlayIn(data.path(), "--frames 60", std::filesystem::temp_directory_path());
    ASSERT_EQ(next.status, 0) << next.output;
    const nlohmann::json loaded = ReadJson(data.path() / "savefile.loaded.json");
    ASSERT_TRUE(loaded.is_object() && loaded.contains("Proposals")) << next.output;
    EXPECT_EQ(loaded["Proposals"].value("LastProposalForcedOnLevel", -1), 5) << loaded["Proposals"].dump(1);
}

}  // namespace
