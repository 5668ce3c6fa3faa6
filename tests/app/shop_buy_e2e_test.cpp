// A returning player shops through the built game: the shipped replay (tests/scripts/shop_buy.json)
// on a copy of the old-key fixture (tests/fixtures/shop/) opens the shop from the menu, buys a
// gold pack and the no-ads item and presses the no-ads item once more. Both prices and the gold
// land in the preferences, the no-ads flag and its bombs in the save the next start loads, and
// the last frame, the shop screen, is drawn to a picture.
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

TEST(ShopBuyEndToEnd, TheReplayPaysBothPricesOnceAndTheNextStartLoadsTheNoAdsFlagAndBombs) {
    Engine::Testing::TempDirectory data;
    AppTestSupport::CopyFixture("shop", data.path());
    const nlohmann::json before = ReadJson(data.path() / "prefs.json");
    ASSERT_FALSE(before.is_discarded());
    ASSERT_EQ(PrefInt(before, "G_PlayerGems"), 500);
    ASSERT_EQ(PrefInt(before, "G_PlayerMoney"), 1000);
    ASSERT_EQ(PrefInt(before, "G_BombsAbility"), 7);

    const nlohmann::json script = ReadJson(kSource / "tests/scripts/shop_buy.json");
    ASSERT_TRUE(script.contains("steps"));
    const size_t steps = script["steps"].size();
    const std::filesystem::path picture = data.path() / "shop.png";
    const GameRun run =
        PlayIn(data.path(), "--script tests/scripts/shop_buy.json --screenshot '" + picture.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(
        run.HasLine("[Script] " + std::to_string(steps) + " of " + std::to_string(steps) + " steps passed"))
        << run.output;
    EXPECT_TRUE(run.Has("[Buyer] 'no_ads' can not be bought now; nothing is charged")) << run.output;
    EXPECT_FALSE(run.Has("\n[E] ")) << run.output;

    // 50 gems for 500 gold, 200 gems for the no-ads item and its 100 gold; the second press paid nothing.
    const nlohmann::json after = ReadJson(data.path() / "prefs.json");
    ASSERT_FALSE(after.is_discarded());
    EXPECT_EQ(PrefInt(after, "G_PlayerGems"), 250);
    EXPECT_EQ(PrefInt(after, "G_PlayerMoney"), 1600);

    std::filesystem::remove(data.path() / "savefile.loaded.json");
    const GameRun next = PlayIn(data.path(), "--frames 60");
    ASSERT_EQ(next.status, 0) << next.output;
    const nlohmann::json loaded = ReadJson(data.path() / "savefile.loaded.json");
    ASSERT_TRUE(loaded.is_object()) << next.output;
    ASSERT_TRUE(loaded.contains("Ads") && loaded.contains("Economy")) << loaded.dump(1);
    EXPECT_EQ(loaded["Ads"].value("NoAdsBought", false), true) << loaded["Ads"].dump(1);
    EXPECT_EQ(loaded["Economy"].value("BombCount", -1), 107) << loaded["Economy"].dump(1);
    EXPECT_EQ(PrefInt(ReadJson(data.path() / "prefs.json"), "G_PlayerGems"), 250) << "no second payment";

    if (run.Has("[App] No window could be opened")) GTEST_SKIP() << "No OpenGL context here for the picture";
    EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(picture)) << run.output;
}

}  // namespace
