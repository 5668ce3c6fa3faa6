// The first land played through the real screens from an empty data directory, as a new player
// plays it, drawn offscreen at every picture step: its first three levels (wins, a loss and its
// retry, the menu between battles) and the whole land, Meadow 1 to Meadow 10, with two seeds, all
// by the test build's game under the sanitizers: a headless run draws only its pictures, so the
// whole land takes about a minute and a half there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/game_run.h"
#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using AppTestSupport::GameRun;

const std::filesystem::path kScripts = std::filesystem::path(BOWFOLK_SOURCE_DIR) / "tests/scripts";

// What a script plays, its includes written out: the steps the run counts (a repeat with "until"
// is one step, one without its steps `times` over) and the pictures its screenshot steps write.
struct ScriptShape {
    size_t steps = 0;
    std::vector<std::string> pictures;
};

void Walk(const std::filesystem::path& script, ScriptShape& shape) {
    const nlohmann::json doc = AppTestSupport::ReadJson(script);
    const nlohmann::json& steps = doc.is_array() ? doc : doc["steps"];
    for (const nlohmann::json& step : steps) {
        if (step["step"] == "include") {
            Walk(script.parent_path() / step["file"].get<std::string>(), shape);
            continue;
        }
        if (step["step"] != "repeat") {
            ++shape.steps;
            if (step["step"] == "screenshot") shape.pictures.push_back(step["file"].get<std::string>());
            continue;
        }
        shape.steps += step.contains("until") ? 1 : step["times"].get<size_t>() * step["steps"].size();
        for (const nlohmann::json& inner : step["steps"])
            if (inner["step"] == "screenshot") shape.pictures.push_back(inner["file"].get<std::string>());
    }
}

ScriptShape ShapeOf(const std::filesystem::path& script) {
    ScriptShape shape;
    Walk(script, shape);
    return shape;
}

// The battles of a run's trace: the levels won and lost in order, and the wins that came without
// a volley of the player's since the level started.
struct Battles {
    std::vector<int> won;
    std::vector<int> lost;
    std::vector<int> wonUnshot;
};

Battles ReadBattles(const std::filesystem::path& trace) {
    Battles battles;
    std::ifstream in(trace);
    bool shot = false;
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        if (!entry.is_object()) continue;
        const std::string signal = entry.value("signal", "");
        if (signal == "LevelStarted") shot = false;
        if (signal == "PlayerShot") shot = true;
        if (signal == "LevelWin") {
            battles.won.push_back(entry.value("levelNumber", 0));
            if (!shot) battles.wonUnshot.push_back(entry.value("levelNumber", 0));
        }
        if (signal == "LevelFailed") battles.lost.push_back(entry["level"].value("levelNumber", 0));
    }
    return battles;
}

// The lines of the run that tell of a fault: errors of the game's own log, and what the
// sanitizers report.
std::vector<std::string> FaultLines(const std::string& output) {
    std::vector<std::string> faults;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("[E] ") || line.find("runtime error:") != std::string::npos ||
            line.find("AddressSanitizer") != std::string::npos ||
            line.find("LeakSanitizer") != std::string::npos)
            faults.push_back(line);
    return faults;
}

// The game headless with `seed` on a fresh data directory, started from `folder`, where the
// script's pictures land.
GameRun Play(const std::string& game, const std::filesystem::path& script, int seed,
             const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "data");
    return AppTestSupport::Run(
        "cd '" + folder.string() + "' && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen '" + game +
        "' --assets '" + BOWFOLK_SOURCE_DIR + "/data' --data-dir '" + (folder / "data").string() +
        "' --headless --seed " + std::to_string(seed) + " --script '" + script.string() + "' 2>&1");
}

// Every step passed, nothing faulted, every picture was drawn and written, and the trace holds
// the battles: the levels won (each with a volley of the player's) and Meadow 3 lost once.
void ExpectPlayedThrough(const GameRun& run, const std::filesystem::path& script,
                         const std::filesystem::path& folder, const std::vector<int>& won) {
    const ScriptShape shape = ShapeOf(script);
    ASSERT_GT(shape.steps, 0u) << script;
    const std::string tail = run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0);
    EXPECT_EQ(run.status, 0) << tail;
    const std::string steps = std::to_string(shape.steps);
    EXPECT_TRUE(run.HasLine("[Script] " + steps + " of " + steps + " steps passed")) << tail;
    EXPECT_EQ(FaultLines(run.output), std::vector<std::string>{});
    std::set<std::string> distinct;
    for (const std::string& picture : shape.pictures) {
        EXPECT_TRUE(distinct.insert(picture).second) << picture << " is written twice";
        EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(folder / picture));
    }
    const Battles battles = ReadBattles(folder / "data/trace/battle.jsonl");
    EXPECT_EQ(battles.won, won);
    EXPECT_EQ(battles.lost, std::vector<int>{3}) << "Meadow 3 is lost on purpose, once";
    EXPECT_EQ(battles.wonUnshot, std::vector<int>{}) << "every level is won by the player's volleys";
}

TEST(FirstLandEndToEnd, TheFirstThreeLevelsPlayDrawnUnderTheSanitizers) {
    Engine::Testing::TempDirectory folder;
    const std::filesystem::path script = kScripts / "first_land_start.json";
    const GameRun run = Play(BOWFOLK_EXECUTABLE, script, 1, folder.path());
    ExpectPlayedThrough(run, script, folder.path(), {1, 2, 3});
}

// The whole land, with two seeds: the fights are played round after round until the win, so the
// number of volleys may differ from seed to seed.
class FirstLandWhole : public ::testing::TestWithParam<int> {};

TEST_P(FirstLandWhole, TheWholeLandPlaysDrawnWithThisSeed) {
    Engine::Testing::TempDirectory folder;
    const std::filesystem::path script = kScripts / "first_land.json";
    const GameRun run = Play(BOWFOLK_EXECUTABLE, script, GetParam(), folder.path());
    ExpectPlayedThrough(run, script, folder.path(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // The offers inside the later screens: the Davizer pack on the win screens and start buffs
    // screens from the fifth level on, for a player who never bought Davizer, and both no-ads offers.
    std::set<std::string> shown;
    std::ifstream in(folder.path() / "data/trace/appmetrica.jsonl");
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
        if (!e.is_object() || e.value("event", "") != "offer") continue;
        const nlohmann::json p = e.value("parameters", nlohmann::json::object());
        if (p.value("action", "") == "show")
            shown.insert(p.value("offer_id", "") + " " + p.value("placement", ""));
    }
    for (const char* offer : {"davizer_pack_small win_screen", "davizer_pack_small start_buff_screen",
                              "no_ads main_window", "no_ads_full_pack main_window"})
        EXPECT_TRUE(shown.contains(offer)) << offer << " in " << testing::PrintToString(shown);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FirstLandWhole, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& seed) {
                             return "seed" + std::to_string(seed.param);
                         });

}  // namespace
