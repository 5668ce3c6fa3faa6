// The islands map through the built game. On a player who has just won the first land (old-key
// progress at level 11, the first land's map done) the game opens the map in new-land mode: the
// island is seized, the chest screen pays the island chest, the ship sails and Attack leaves for
// the battle; the next start has the per-land reset in its loaded save. A player in the fourth land
// opens the map from the menu, drags back one land and leaves with the exit button.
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
using AppTestSupport::PrefInt;
using AppTestSupport::ReadJson;

const std::filesystem::path kSource = BOWFOLK_SOURCE_DIR;

TEST(IslandsEndToEnd, ANewLandIsSeizedItsChestPaidAndTheAttackLeavesForTheBattle) {
    Engine::Testing::TempDirectory data;
    AppTestSupport::CopyFixture("new_land", data.path());
    const int goldBefore = PrefInt(ReadJson(data.path() / "prefs.json"), "G_PlayerMoney");

    const std::filesystem::path script = kSource / "tests/scripts/new_land.json";
    const std::filesystem::path picture = data.path() / "map.png";
    const GameRun run =
        PlayIn(data.path(), "--script '" + script.string() + "' --screenshot '" + picture.string() + "'",
               std::filesystem::temp_directory_path());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.HasLine(AppTestSupport::AllStepsPassed(script))) << run.output;
    EXPECT_TRUE(run.Has("Scene loaded successfully: Locations")) << run.output;
    EXPECT_TRUE(run.Has("Scene loaded successfully: Main")) << run.output;

    // The island chest's gold (100 to 200, scaled by the land) is in the preferences.
    EXPECT_GT(PrefInt(ReadJson(data.path() / "prefs.json"), "G_PlayerMoney"), goldBefore);

    std::filesystem::remove(data.path() / "savefile.loaded.json");
    const GameRun next = PlayIn(data.path(), "--frames 60", std::filesystem::temp_directory_path());
    ASSERT_EQ(next.status, 0) << next.output;
    EXPECT_FALSE(next.Has("Scene loaded successfully: Locations")) << "the land was claimed: straight to battle";
    const nlohmann::json loaded = ReadJson(data.path() / "savefile.loaded.json");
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
    Engine::Testing::TempDirectory data;
    AppTestSupport::CopyFixture("drag_map", data.path());
    const std::filesystem::path script = kSource / "tests/scripts/drag_map.json";
    const GameRun run = PlayIn(data.path(), "--script '" + script.string() + "'", std::filesystem::temp_directory_path());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.HasLine(AppTestSupport::AllStepsPassed(script))) << run.output;
    EXPECT_TRUE(run.Has("Scene loaded successfully: Locations")) << run.output;
    EXPECT_TRUE(run.Has("'Emberpeak' of land 4 was not preloaded")) << run.output;
    EXPECT_TRUE(run.Has("[IslandsTraveler] Stepped back to the lands 1 to 3")) << run.output;
    EXPECT_TRUE(run.Has("Scene loaded successfully: Main")) << run.output;
}

}  // namespace
