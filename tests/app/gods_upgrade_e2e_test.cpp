// A returning player upgrades a god through the built game: the shipped replay
// (tests/scripts/gods_upgrade.json) on a copy of the old-key fixture (tests/fixtures/gods/) opens
// the gods screen from the menu, picks the first god and upgrades it. The payment lands in the
// preferences, the raised level and the pick in the save the next start loads, and the last
// frame is drawn to a picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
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

TEST(GodsUpgradeEndToEnd, TheReplayPaysTheFirstPriceAndTheNextStartLoadsTheRaisedLevelAndThePick) {
    Engine::Testing::TempDirectory data;
    AppTestSupport::CopyFixture("gods", data.path());
    const nlohmann::json before = ReadJson(data.path() / "prefs.json");
    ASSERT_FALSE(before.is_discarded());
    ASSERT_EQ(PrefInt(before, "ZeusTokens"), 40);
    ASSERT_EQ(PrefInt(before, "G_PlayerMoney"), 5000);

    const nlohmann::json script = ReadJson(kSource / "tests/scripts/gods_upgrade.json");
    ASSERT_TRUE(script.contains("steps"));
    const size_t steps = script["steps"].size();
    const std::filesystem::path picture = data.path() / "gods.png";
    const GameRun run = PlayIn(
        data.path(), "--script tests/scripts/gods_upgrade.json --screenshot '" + picture.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(
        run.HasLine("[Script] " + std::to_string(steps) + " of " + std::to_string(steps) + " steps passed"))
        << run.output;
    EXPECT_TRUE(run.HasLine("[I] [GodsShop] 'Zeus' upgraded to level 1")) << run.output;
    EXPECT_FALSE(run.Has("\n[E] ")) << run.output;

    // The first price (10 tokens, 400 gold) is gone from the wallet's preferences.
    const nlohmann::json after = ReadJson(data.path() / "prefs.json");
    ASSERT_FALSE(after.is_discarded());
    EXPECT_EQ(PrefInt(after, "ZeusTokens"), 30);
    EXPECT_EQ(PrefInt(after, "G_PlayerMoney"), 4600);

    // The next start loads the save with the pick and the raised level (the development build
    // writes what it loaded as savefile.loaded.json).
    std::filesystem::remove(data.path() / "savefile.loaded.json");
    const GameRun next = PlayIn(data.path(), "--frames 60");
    ASSERT_EQ(next.status, 0) << next.output;
    const nlohmann::json loaded = ReadJson(data.path() / "savefile.loaded.json");
    ASSERT_TRUE(loaded.is_object()) << next.output;
    ASSERT_TRUE(loaded.contains("GodsSave")) << loaded.dump(1);
    const nlohmann::json& gods = loaded["GodsSave"];
    EXPECT_EQ(gods.value("SelectedGodIndex", -2), 0) << gods.dump(1);
    ASSERT_TRUE(gods.contains("Gods") && gods["Gods"].contains("Zeus")) << gods.dump(1);
    EXPECT_EQ(gods["Gods"]["Zeus"].value("Level", -1), 1) << gods.dump(1);
    EXPECT_EQ(PrefInt(ReadJson(data.path() / "prefs.json"), "ZeusTokens"), 30) << "no second payment";

    // The last frame of the replay is a picture of the headless window's size.
    if (run.Has("[App] No window could be opened")) GTEST_SKIP() << "No OpenGL context here for the picture";
    EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(picture)) << run.output;
}

}  // namespace
