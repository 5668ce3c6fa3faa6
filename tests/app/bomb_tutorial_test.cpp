// The built game's bomb lesson on Meadow 2, played from the main menu by
// tests/scripts/bomb_tutorial.json: what the run draws and what it leaves in its battle trace.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/game_run.h"
#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

struct TracedRun {
    int status = -1;
    std::string output;
    std::vector<nlohmann::json> trace;

    int Count(const std::string& signal) const {
        int n = 0;
        for (const nlohmann::json& line : trace) n += line["signal"] == signal ? 1 : 0;
        return n;
    }
    int Find(const std::string& signal) const {
        for (size_t i = 0; i < trace.size(); ++i)
            if (trace[i]["signal"] == signal) return static_cast<int>(i);
        return -1;
    }
    bool Has(const std::string& line) const { return output.find(line) != std::string::npos; }
};

// Runs the built game headless and drawn offscreen from `folder` (where pictures land) on a data
// directory copied from the fixture, then reads its trace.
TracedRun Play(const std::filesystem::path& folder, const std::string& fixture, const std::string& script) {
    const std::filesystem::path source(BOWFOLK_SOURCE_DIR);
    const std::filesystem::path data = folder / "data";
    std::filesystem::create_directories(data);
    std::filesystem::copy(source / fixture, data, std::filesystem::copy_options::recursive);
    const std::string command = "cd '" + folder.string() +
                                "' && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen '" BOWFOLK_EXECUTABLE
                                "' --assets '" +
                                (source / "data").string() + "' --headless --seed 1 --data-dir '" +
                                data.string() + "' --script '" + (source / script).string() + "' 2>&1";
    TracedRun run;
    const AppTestSupport::GameRun played = AppTestSupport::Run(command);
    run.status = played.status;
    run.output = played.output;
    run.trace = AppTestSupport::ReadJsonLines(data / "trace/battle.jsonl");
    return run;
}

// The lesson holds the first pull back (no volley is loosed before the bomb button is pressed),
// the press brings the drag back, and the one volley that flies carries the bombs.
TEST(BombTutorial, TheFirstPullWaitsForTheBombButtonAndTheVolleyExplodes) {
    Engine::Testing::TempDirectory folder;
    const TracedRun run =
        Play(folder.path(), "tests/fixtures/bomb_tutorial", "tests/scripts/bomb_tutorial.json");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has("[Script] 22 of 22 steps passed")) << run.output;
    for (const char* picture : {"tutorial.png", "tutorial_aim.png"})
        EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(folder / picture)) << picture;
    const int started = run.Find("LevelStarted");
    ASSERT_GE(started, 0) << run.output;
    EXPECT_EQ(run.trace[static_cast<size_t>(started)]["level"]["levelId"], 1);
    EXPECT_EQ(run.Count("PlayerShot"), 1) << "the pull before the press looses nothing";
    const int shot = run.Find("PlayerShot");
    const int blast = run.Find("ArrowExplosion");
    ASSERT_GE(blast, 0) << run.output;
    EXPECT_GT(blast, shot) << "the blast is the volley's";
    EXPECT_FALSE(run.Has("[E] ")) << run.output;
}

}  // namespace
