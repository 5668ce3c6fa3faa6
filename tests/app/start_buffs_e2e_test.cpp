// The start-buffs screen in the built game: the shipped replay (tests/scripts/start_buffs.json)
// opens it over a fresh player's first battle, takes the castle boost for free and closes it.
// The annex's archers join the castle, both pictures are drawn, and the spent free use is in
// the save the next start loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/game_run.h"
#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using AppTestSupport::BigEndian;
using AppTestSupport::GameRun;
using AppTestSupport::PlayIn;
using AppTestSupport::ReadJson;

const std::filesystem::path kSource = BOWFOLK_SOURCE_DIR;

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(StartBuffsReplay, AFreeCastleBoostRaisesTheAnnexWithEightArchersAndSpendsTheSavedFreeUse) {
    Engine::Testing::TempDirectory data;
    const nlohmann::json script = ReadJson(kSource / "tests/scripts/start_buffs.json");
    ASSERT_TRUE(script.contains("steps"));
    const std::string steps = std::to_string(script["steps"].size());
    // Started from the data directory, so the script's pictures land there.
    const GameRun run = PlayIn(
        data.path(), "--script '" + (kSource / "tests/scripts/start_buffs.json").string() + "'", data.path());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.HasLine("[Script] " + steps + " of " + steps + " steps passed")) << run.output;
    EXPECT_TRUE(
        run.HasLine("[I] [CastleBuff] The annex joins the castle with 8 more archers on slots up to 20"))
        << run.output;
    EXPECT_FALSE(run.Has("\n[E] ")) << run.output;
    for (const char* picture : {"start_buffs.png", "start_buffs_castle.png"}) {
        SCOPED_TRACE(picture);
        const std::string png = Bytes(data.path() / picture);
        ASSERT_GT(png.size(), 24u);
        EXPECT_GT(BigEndian(png, 16), 0u);
        EXPECT_GT(BigEndian(png, 20), BigEndian(png, 16)) << "a portrait frame";
    }

    // The next start loads the castle boost's free use as spent and the other two as left (the
    // development build writes what it loaded as savefile.loaded.json).
    const GameRun next = PlayIn(data.path(), "--frames 60", data.path());
    ASSERT_EQ(next.status, 0) << next.output;
    const nlohmann::json loaded = ReadJson(data.path() / "savefile.loaded.json");
    ASSERT_TRUE(loaded.is_object() && loaded.contains("Economy")) << next.output;
    EXPECT_EQ(loaded["Economy"]["CastleBuffCount"], 0);
    EXPECT_EQ(loaded["Economy"]["DoubleGoldBuffCount"], 1);
    EXPECT_EQ(loaded["Economy"]["HeroBuffCount"], 1);
}

}  // namespace
