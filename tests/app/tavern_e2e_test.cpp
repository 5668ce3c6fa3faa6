// A returning player in the tavern through the built game: the shipped replay
// (tests/scripts/tavern.json) on a copy of the old-key fixture (tests/fixtures/heroes/) opens the
// tavern from the menu, recruits Merlin for gems, puts him on the castle and upgrades him once.
// Both prices leave the preferences, the next start loads Merlin bought, on the first point and at
// level 2, and the last frame, the tavern with Merlin's remove button, is drawn to a picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/app/fixture_run.h"
#include "tests/app/game_run.h"
#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using AppTestSupport::GameRun;
using AppTestSupport::PrefInt;

// The saved record of a hero, whether the document keeps the records by key or as a list.
nlohmann::json HeroRecord(const nlohmann::json& loaded, const std::string& key) {
    if (!loaded.contains("Heroes") || !loaded["Heroes"].contains("Heroes")) return {};
    const nlohmann::json& heroes = loaded["Heroes"]["Heroes"];
    if (heroes.is_object() && heroes.contains(key)) return heroes[key];
    if (heroes.is_array())
        for (const nlohmann::json& entry : heroes) {
            if (entry.value("Name", "") == key) return entry;
            if (entry.contains("Key") && entry["Key"] == key && entry.contains("Value"))
                return entry["Value"];
        }
    return {};
}

// Error lines other than the ones of a hero figure not shipped yet.
int UnexpectedErrors(const std::string& output) {
    std::istringstream lines(output);
    int count = 0;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("[E] ", 0) == 0 && line.find("Units/Hero") == std::string::npos) ++count;
    return count;
}

TEST(TavernEndToEnd, TheReplayRecruitsEquipsAndUpgradesMerlinAndTheNextStartLoadsHimAtLevelTwo) {
    const AppTestSupport::FixtureRun game("heroes");
    const nlohmann::json before = game.Prefs();
    ASSERT_FALSE(before.is_discarded());
    ASSERT_EQ(PrefInt(before, "G_PlayerGems"), 1000);
    const std::filesystem::path picture = game.data() / "tavern.png";
    // Started away from the source tree, so nothing the game writes lands there.
    const AppTestSupport::ScriptRun run = game.Play("tests/scripts/tavern.json", "tavern.png");
    ASSERT_TRUE(AppTestSupport::PlayedEveryStep(run));
    EXPECT_EQ(UnexpectedErrors(run.output), 0) << run.output;

    // 300 gems for Merlin, 85 for his first upgrade.
    EXPECT_EQ(game.Pref("G_PlayerGems"), 615);

    const AppTestSupport::GameRun next = game.NextStart();
    ASSERT_EQ(next.status, 0) << next.output;
    const nlohmann::json loaded = game.LoadedSave();
    ASSERT_TRUE(loaded.is_object()) << next.output;
    const nlohmann::json merlin = HeroRecord(loaded, "merlin");
    ASSERT_TRUE(merlin.is_object()) << loaded.dump(1);
    EXPECT_EQ(merlin.value("IsBought", false), true) << merlin.dump(1);
    EXPECT_EQ(merlin.value("Level", -1), 2) << merlin.dump(1);
    EXPECT_EQ(merlin.value("EquipIndex", -2), 0) << merlin.dump(1);
    EXPECT_EQ(merlin.value("BoughtLevel", -2), 15) << merlin.dump(1);
    EXPECT_EQ(loaded["Heroes"].value("HeroBuyingSource", -1), 1);
    EXPECT_EQ(game.Pref("G_PlayerGems"), 615) << "no second payment";

    if (run.Has("[App] No window could be opened")) GTEST_SKIP() << "No OpenGL context here for the picture";
    EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(picture)) << run.output;
}

}  // namespace
