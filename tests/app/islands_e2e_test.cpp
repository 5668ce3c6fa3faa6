// The islands map through the built game. On a player who has just won the first land (old-key
// progress at level 11, the first land's map done) the game opens the map in new-land mode: the
// island is seized, the chest screen pays the island chest, the ship sails and Attack leaves for
// the battle; the next start has the per-land reset in its loaded save. A player in the fourth land
// opens the map from the menu, drags back one land and leaves with the exit button.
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

TEST(IslandsEndToEnd, ANewLandIsSeizedItsChestPaidAndTheAttackLeavesForTheBattle) {
    const AppTestSupport::FixtureRun game("new_land");
    const int goldBefore = game.Pref("G_PlayerMoney");
    const std::filesystem::path picture = game.data() / "map.png";
    const AppTestSupport::ScriptRun run = game.Play("tests/scripts/new_land.json", "map.png");
    ASSERT_TRUE(AppTestSupport::PlayedEveryStep(run));
    EXPECT_TRUE(run.Has("Scene loaded successfully: Locations")) << run.output;
    EXPECT_TRUE(run.Has("Scene loaded successfully: Main")) << run.output;

    // The island chest's gold (100 to 200, scaled by the land) is in the preferences.
    EXPECT_GT(game.Pref("G_PlayerMoney"), goldBefore);

    const AppTestSupport::GameRun next = game.NextStart();
    ASSERT_EQ(next.status, 0) << next.output;
    EXPECT_FALSE(next.Has("Scene loaded successfully: Locations"))
        << "the land was claimed: straight to battle";
    const nlohmann::json loaded = game.LoadedSave();
    ASSERT_TRUE(loaded.is_object()) << next.output;
    const std::string dump = loaded.dump(1);
    const auto find = [&](const char* key) -> nlohmann::json {
        for (const auto& [name, component] : loaded.items())
            if (component.is_object() && component.contains(key)) return component[key];
        return {};
    };
    EXPECT_EQ(find("LastPack"), 1) << dump;
    EXPECT_EQ(find("NewLandUnlocked"), false) << dump;
    for (const char* key : {"ArmyLevel", "GearLevel", "CastleLevel", "KillRewardLevel"})
        EXPECT_EQ(find(key), 0) << key << "\n" << dump;

    if (run.Has("[App] No window could be opened")) GTEST_SKIP() << "No OpenGL context here for the picture";
    EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(picture)) << run.output;
}

TEST(IslandsEndToEnd, TheMenusMapButtonOpensTheMapToDragBackAndExit) {
    const AppTestSupport::FixtureRun game("drag_map");
    const AppTestSupport::ScriptRun run = game.Play("tests/scripts/drag_map.json", "");
    ASSERT_TRUE(AppTestSupport::PlayedEveryStep(run));
    EXPECT_TRUE(run.Has("Scene loaded successfully: Locations")) << run.output;
    EXPECT_TRUE(run.Has("'Emberpeak' of land 4 was not preloaded")) << run.output;
    EXPECT_TRUE(run.Has("[IslandsTraveler] Stepped back to the lands 1 to 3")) << run.output;
    EXPECT_TRUE(run.Has("Scene loaded successfully: Main")) << run.output;
}

}  // namespace
