// The save survives a process killed at any moment: a child process keeps changing a component and
// saving, the test kills it with SIGKILL, and the next load must give the last completed save or the
// one that was being written, never a fresh start and never a mix.
//
// The child is this test binary run again with a filter and an environment variable (CMake globs
// every test source into one executable, so there is no separate helper program). It stays single-
// threaded and forks one writer process per kill, so 200 kills do not pay 200 program starts.
// Everything lives in the test's one temporary folder: the save files in "data", the settings the
// test writes once in "assets" (a killed writer removes nothing, so it must make nothing of its own).
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#include "engine/log/log.h"
#include "persistence/saves/save_worker.h"
#include "tests/persistence/saves/crash_child.h"
#include "tests/persistence/saves/save_test_support.h"

namespace {

using namespace Thornvale::Saves;
using CrashTesting::Report;

constexpr const char* kChildDirVariable = "BOWFOLK_SAVE_CRASH_CHILD";
constexpr int kKills = 200;
constexpr uint32_t kSeed = 20240607;
constexpr int kLevelsPerSave = 40;  // a few hundred bytes of BSON: several cipher blocks

// Everything in the saved wallet follows from its coins, so a file mixing two saves shows.
void FillFrom(SaveTests::WalletData& w, int32_t coins) {
    w.Coins = coins;
    w.Gems = static_cast<int64_t>(coins) * 3;
    w.Name = "wallet-" + std::to_string(coins);
    w.Levels.clear();
    for (int i = 0; i < kLevelsPerSave; ++i) w.Levels.push_back(coins + i);
}
bool Consistent(const SaveTests::WalletData& w) {
    SaveTests::WalletData expected;
    FillFrom(expected, w.Coins);
    return w.Gems == expected.Gems && w.Name == expected.Name && w.Levels == expected.Levels;
}

std::filesystem::path DataIn(const std::filesystem::path& folder) {
    return folder / "data";
}
std::filesystem::path AssetsIn(const std::filesystem::path& folder) {
    return folder / "assets";
}

// A writer process: loads, reports what it loaded, then saves a new state every frame until killed.
void KeepSaving(const std::filesystem::path& folder) {
    SaveTests::SaveWorld world(
        {.dataDir = DataIn(folder), .assetsDir = AssetsIn(folder), .withHeroes = false});
    world.RunStartupSaveSteps();
    const int32_t loaded = world.wallet().coins();
    Report("L " + std::to_string(loaded) + " " + std::to_string(world.wallet().trace.prepared));

    auto worker = std::dynamic_pointer_cast<SaveWorker>(world.container().Resolve<ISaveWorker>());
    // Every frame makes exactly one snapshot, so snapshot k holds loaded + k coins.
    worker->SetWriteObserver([loaded](uint64_t snapshot, bool finished) {
        Report(std::string(finished ? "D " : "W ") + std::to_string(loaded + static_cast<int64_t>(snapshot)));
    });
    for (int32_t coins = loaded + 1; coins < loaded + 1'000'000; ++coins) {
        FillFrom(world.wallet().mutableState(), coins);
        world.wallet().SetCoins(coins);
        world.world().Frame();
        // Keep the backlog of conversions small; the file writes still overlap the frames.
        if (worker->pendingCount() > 3) world.workers().WaitIdle();
    }
}

// The child: a single-threaded process that forks one writer per command from the test and reports
// its id, then that it has been reaped. Forking from here, not from the test process, keeps the fork
// free of other threads, and spares each writer the start of a new executable.
TEST(SaveCrashChild, ForksWritersOnRequest) {
    const char* folder = std::getenv(kChildDirVariable);
    if (!folder) GTEST_SKIP() << "runs only as the crash test's child process";
    Engine::Log::SetConsoleEnabled(false);
    CrashTesting::ServeWorkers(folder, KeepSaving);
}

// What one writer reported before it died.
struct WriterReport {
    std::optional<int64_t> pid;
    std::optional<int64_t> loaded;
    std::optional<int64_t> lastStarted;
    std::optional<int64_t> lastFinished;
    int writesStarted = 0;
    int writesFinished = 0;
    bool reaped = false;
};

// Reads a writer's report lines into its report.
CrashTesting::CrashChild::Take Into(WriterReport& report) {
    return [&report](char kind, int64_t value) {
        switch (kind) {
            case 'P':
                report.pid = value;
                break;
            case 'L':
                report.loaded = value;
                break;
            case 'W':
                report.lastStarted = value;
                ++report.writesStarted;
                break;
            case 'D':
                report.lastFinished = value;
                ++report.writesFinished;
                break;
            case 'X':
                report.reaped = true;
                break;
            default:
                break;
        }
    };
}

TEST(SaveCrash, AKilledWriterLeavesTheLastSaveOrTheOneBeingWritten) {
    SaveTests::TempDir folder;
    std::filesystem::create_directories(DataIn(folder.path()));
    SaveTests::SaveWorld::WriteSettings(AssetsIn(folder.path()));
    std::mt19937 random(kSeed);
    std::optional<int64_t> expectedLoad;  // what the last check loaded: the next child must load it too
    bool anySaveCompleted = false;
    int killsMidWrite = 0;

    CrashTesting::CrashChild child(folder.path(), kChildDirVariable, "SaveCrashChild.ForksWritersOnRequest");
    ASSERT_TRUE(child.started());
    for (int kill = 0; kill < kKills; ++kill) {
        WriterReport report;
        // Kill after a random number of started or finished writes.
        const bool afterStart = random() % 2 == 0;
        const int events = 1 + static_cast<int>(random() % 3);
        ASSERT_TRUE(child.StartWorker(
            Into(report),
            [&] {
                return report.loaded && (afterStart ? report.writesStarted : report.writesFinished) >= events;
            }))
            << "the writer stopped reporting at kill " << kill;
        ASSERT_TRUE(child.KillWorker(Into(report))) << "the writer was not reaped at kill " << kill;

        if (expectedLoad) {
            ASSERT_EQ(*report.loaded, *expectedLoad) << "kill " << kill;
        }
        const int64_t lastDone = report.lastFinished.value_or(*report.loaded);
        const int64_t lastStarted = report.lastStarted.value_or(lastDone);
        if (lastStarted != lastDone) ++killsMidWrite;
        anySaveCompleted = anySaveCompleted || report.lastFinished.has_value();

        // The next load, with the recovery a start does.
        Engine::LogCapture capture;
        Engine::Log::SetConsoleEnabled(false);
        SaveTests::SaveWorld check(
            {.dataDir = DataIn(folder.path()), .assetsDir = AssetsIn(folder.path()), .withHeroes = false});
        check.RunStartupSaveSteps();
        Engine::Log::SetConsoleEnabled(true);
        const SaveTests::WalletData& loaded = check.wallet().state();
        ASSERT_EQ(capture.Count(Engine::LogLevel::Error), 0u) << "kill " << kill;
        if (anySaveCompleted) {
            ASSERT_EQ(check.wallet().trace.prepared, 0) << "a fresh start at kill " << kill;
        }
        ASSERT_TRUE(loaded.Coins == lastDone || loaded.Coins == lastStarted)
            << "kill " << kill << ": loaded " << loaded.Coins << ", last completed " << lastDone
            << ", being written " << lastStarted;
        if (check.wallet().trace.prepared == 0) {
            ASSERT_TRUE(Consistent(loaded)) << "a mixed save at kill " << kill;
        }
        expectedLoad = loaded.Coins;
    }
    EXPECT_TRUE(anySaveCompleted);
    EXPECT_GT(killsMidWrite, 0) << "some kills should land while a write was under way";
}

}  // namespace
