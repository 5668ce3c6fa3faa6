// The executable on a data directory that a hostile user (or a damaged disk) prepared, and the
// command line's seed: every such start gives its error lines and the ordinary fallback, and ends.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/app/game_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using Engine::Testing::ReadFile;
using Engine::Testing::TempDirectory;
using Engine::Testing::WriteFile;

using AppTestSupport::GameRun;

// Runs the built game headless on the data directory, from the source tree. A start that hangs
// (what a named pipe once caused) is ended by `timeout`, so it fails here instead of never ending.
GameRun Play(const fs::path& data, const std::string& arguments) {
    const std::string command = std::string("cd '") + BOWFOLK_SOURCE_DIR + "' && timeout 120 '" +
                                BOWFOLK_EXECUTABLE + "' --headless --data-dir '" + data.string() + "' " +
                                arguments + " 2>&1";
    return AppTestSupport::Run(command);
}

fs::perms PermsOf(const fs::path& path) {
    return fs::symlink_status(path).permissions() & fs::perms::all;
}

TEST(BowfolkStart, PipesAndLinksInTheDataDirectoryGiveErrorLinesAndTheOrdinaryFallbacks) {
    TempDirectory temp;
    const fs::path data = temp / "data";
    const GameRun first = Play(data, "--seed 1");
    ASSERT_EQ(first.status, 0) << first.output;
    // What the game made is the player's alone.
    EXPECT_EQ(PermsOf(data), fs::perms(0700));
    EXPECT_EQ(PermsOf(data / "trace"), fs::perms(0700));
    for (const char* file : {"save.dat", "prefs.json", "bowfolk.log", "trace/reachability.jsonl"}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(fs::exists(data / file));
        EXPECT_EQ(PermsOf(data / file), fs::perms(0600));
    }

    // The last save becomes the backup; pipes take the places of the save, the preferences and the log,
    // and the save's temporary file is a link to a file of someone else's.
    fs::rename(data / "save.dat", data / "save.dat.bak");
    fs::remove(data / "prefs.json");
    fs::remove(data / "bowfolk.log");
    for (const char* pipe : {"save.dat", "prefs.json", "bowfolk.log"})
        ASSERT_EQ(::mkfifo((data / pipe).c_str(), 0600), 0) << pipe;
    WriteFile(temp / "victim", "precious");
    fs::create_symlink(temp / "victim", data / "save.dat.tmp");

    const GameRun second = Play(data, "--seed 1");
    EXPECT_EQ(second.status, 0) << second.output;
    EXPECT_TRUE(second.Has("Cannot read " + (data / "save.dat").string() +
                           ": it is a named pipe, not a regular file"))
        << second.output;
    EXPECT_TRUE(second.Has("[W] [SavePipeline] The save was restored from save.dat.bak")) << second.output;
    EXPECT_FALSE(second.Has("starting fresh")) << second.output;
    EXPECT_TRUE(second.Has("[E] [Prefs] Cannot read " + (data / "prefs.json").string() +
                           ": it is a named pipe, not a regular file; starting with empty preferences"))
        << second.output;
    EXPECT_TRUE(second.Has("[E] [Log] Cannot open log file " + (data / "bowfolk.log").string() +
                           ": it is not a regular file"))
        << second.output;
    EXPECT_EQ(ReadFile(temp / "victim"), "precious");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data / "save.dat")));
}

TEST(BowfolkStart, TheSeedTakesAll64BitsAndRefusesWhatDoesNotFit) {
    TempDirectory temp;
    struct Case {
        const char* seed;
        bool accepted;
    };
    const Case cases[] = {
        {"18446744073709551615", true}, {"18446744073709551616", false}, {"-1", false}, {"12x", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        const GameRun run = Play(temp / "data", std::string("--frames 1 --seed ") + c.seed);
        if (c.accepted) {
            EXPECT_EQ(run.status, 0) << run.output;
        } else {
            EXPECT_NE(run.status, 0) << run.output;
            EXPECT_TRUE(run.Has(
                std::string("the seed must be a whole number from 0 to 18446744073709551615, not ") + c.seed))
                << run.output;
        }
    }
}

// A refused frame count says its range as a person reads it, in one short line.
TEST(BowfolkStart, AFrameCountOutOfRangeNamesTheRangeInWords) {
    TempDirectory temp;
    for (const char* frames : {"-1", "2147483648", "1e3", "many"}) {
        SCOPED_TRACE(frames);
        const GameRun run = Play(temp / "data", std::string("--frames ") + frames);
        EXPECT_NE(run.status, 0) << run.output;
        const std::string expected =
            std::string("the number of frames must be a whole number from 0 to 2147483647, not ") + frames;
        const size_t at = run.output.find(expected);
        ASSERT_NE(at, std::string::npos) << run.output;
        const size_t lineStart = run.output.rfind('\n', at);
        const size_t lineEnd = run.output.find('\n', at);
        EXPECT_LT(lineEnd - (lineStart == std::string::npos ? 0 : lineStart), 160u) << run.output;
    }
    EXPECT_EQ(Play(temp / "data", "--frames 0").status, 0);
}

// The frame-time trace: a line per frame played, numbered in order, each with its scene and a
// wall time; the frames of the battle are the ones whose scene is "Main".
TEST(BowfolkStart, TheFrameTimeTraceHasALinePerFrame) {
    TempDirectory temp;
    const fs::path trace = temp / "frames.jsonl";
    const GameRun run = Play(temp / "data", "--frames 90 --frame-times '" + trace.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    std::istringstream lines(ReadFile(trace));
    int64_t expected = 1;
    bool battle = false;
    for (std::string line; std::getline(lines, line); ++expected) {
        const nlohmann::json frame = nlohmann::json::parse(line);
        EXPECT_EQ(frame["frame"], expected);
        EXPECT_GE(frame["wallMs"].get<double>(), 0.0);
        battle = battle || frame["scene"] == "Main";
    }
    EXPECT_EQ(expected, 91) << "one line for each of the 90 frames";
    // The start-up waits for its queued analytics events, sent one a frame.
    EXPECT_TRUE(battle) << "a fresh start is in the battle scene within a second and a half";
}

}  // namespace
