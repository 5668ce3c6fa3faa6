// A plain headless run ends where start-up leaves the player and says where, wherever that is:
// here a player who has just reached a new land, whom start-up leaves on the islands map.
#include <gtest/gtest.h>

#include "tests/app/fixture_run.h"
#include "tests/app/game_run.h"
#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

TEST(StartupLanding, AHeadlessRunOnANewLandEndsOnTheIslandsMapAndSaysSo) {
    const AppTestSupport::FixtureRun game("new_land");
    const AppTestSupport::GameRun run = AppTestSupport::PlayIn(game.data(), "");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has("[App] Start-up ended on the islands map of land 2 at frame ")) << run.output;
    // Ended as the map came up: the conquered island's chest, which the map opens a few
    // seconds later, has not paid yet.
    EXPECT_TRUE(run.Has("; wallet: Gold 500, Gem 20,")) << run.output;
    EXPECT_FALSE(run.Has("[E] [App]")) << run.output;
}

}  // namespace
