// The first-shot replay plays a fresh player's first turn through the battle screen's input:
// the drag aims, the release fires, an enemy archer falls and the turn passes to the enemy.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/game_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

TEST(FirstShotReplay, TheDragFiresTheVolleyThatKillsAndTheTurnPassesToTheEnemyInThatOrder) {
    Engine::Testing::TempDirectory data;
    // The game runs from inside the data directory, and 2>&1 folds its error output into the text
    // searched below.
    const std::string command = std::string("cd '") + data.path().string() + "' && '" + BOWFOLK_EXECUTABLE +
                                "' --headless --data-dir '" + data.path().string() + "' --script '" +
                                BOWFOLK_SOURCE_DIR + "/tests/scripts/first_shot.json' --frames 900 2>&1";
    const AppTestSupport::GameRun run = AppTestSupport::Run(command);
    // This is looked at before the exit status, so a machine without a window skips the test
    // whatever the run returned.
    if (run.Has("[App] No window could be opened"))
        GTEST_SKIP() << "No OpenGL 3.3 context can be created here; the replay's screenshot needs one";
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.HasLine("[I] [Script] 10 of 10 steps passed")) << run.output;
    // The leading newline ties the match to the start of a line, so the same characters inside a
    // message do not count.
    EXPECT_FALSE(run.Has("\n[E] ")) << run.output;

    // The trace's signals, in order, with the side of each turn.
    std::ifstream trace(data.path() / "trace" / "battle.jsonl");
    ASSERT_TRUE(trace) << "the battle trace is written";
    std::vector<std::string> order;
    for (std::string line; std::getline(trace, line);) {
        // With exceptions off, a broken line comes back as a discarded value, and the next check
        // can show its text.
        const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(entry.is_discarded()) << line;
        std::string name = entry.value("signal", "");
        // Joining the side tells the two turns apart: TurnBegin with side player becomes
        // "TurnBegin:player".
        if (entry.contains("side")) name += ":" + entry["side"].get<std::string>();
        if (name == "UnitKilled") {
            EXPECT_EQ(entry["moneyReward"], 5);
        }
        order.push_back(name);
    }
    const std::vector<std::string> expected = {"TurnBegin:player", "PlayerShot",     "DragEnd",
                                               "UnitKilled",       "TurnEnd:player", "TurnBegin:enemy"};
    // Counts how many expected signals were met in order; other signals between them are passed
    // over. TurnBegin:player, then an unlisted signal, then PlayerShot moves it 1, 1, 2, and a
    // full match ends at 6. On failure it indexes the first signal not found.
    size_t at = 0;
    for (const std::string& name : order)
        if (at < expected.size() && name == expected[at]) ++at;
    EXPECT_EQ(at, expected.size()) << "the trace holds, in order, the turn's signals up to "
                                   << (at < expected.size() ? expected[at] : "the end");
    const std::string png = Engine::Testing::ReadFile(data.path() / "first_shot_aim.png");
    // A PNG file starts with one non-text byte, so the letters sit at positions 1 to 3.
    EXPECT_EQ(png.substr(1, 3), "PNG") << "the mid-drag screenshot is written";
}

}  // namespace
