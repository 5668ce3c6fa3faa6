// A paid launch-force level survives a process killed at any moment, and so does the move to the
// next level. The coins live in the preferences, the levels in the save document; the purchase
// records tie them: after a kill the next start shows the level and its price together or neither,
// and a wiped wallet only ever on the next level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <string>

#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "engine/log/log.h"
#include "engine/routines/worker_pool.h"
#include "persistence/saves/save_worker.h"
#include "tests/engine/io/temp_directory.h"
#include "tests/persistence/saves/crash_child.h"
#include "tests/slingshot/services/slingshot_upgrade_world.h"

namespace {

using namespace SlingshotUpgradeTesting;
using CrashTesting::Report;
namespace fs = std::filesystem;

constexpr const char* kChildDirVariable = "BOWFOLK_SLINGSHOT_UPGRADE_CRASH_CHILD";
constexpr int kKills = 60;
constexpr uint32_t kSeed = 20261231;

fs::path DataIn(const fs::path& folder) {
    return folder / "data";
}
fs::path AssetsIn(const fs::path& folder) {
    return folder / "assets";
}

// The launch-force level of the save as the last start read it (its development dump); 0 when
// the save has none.
int LoadedLaunchForce(const fs::path& data) {
    std::ifstream in(data / "savefile.loaded.json");
    if (!in) return 0;
    const nlohmann::json save = nlohmann::json::parse(in, nullptr, false);
    if (!save.is_object() || !save.contains("SlingshotUpgrades")) return 0;
    for (const nlohmann::json& row : save["SlingshotUpgrades"].value("Upgrades", nlohmann::json::array()))
        if (row.value("Type", "") == "LaunchForce") return row.value("Level", 0);
    return 0;
}

void CopyTo(const fs::path& live, const fs::path& copy) {
    fs::create_directories(copy);
    fs::copy(live, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

TEST(SlingshotUpgradeDurability, APaidLevelAndAMoveKilledBeforeTheirSaveAreFinishedAtTheNextStart) {
    Engine::Testing::TempDirectory folder;
    WriteSettings(AssetsIn(folder.path()));
    const fs::path live = folder.path() / "live";
    fs::create_directories(live);
    {
        SlingshotUpgradeWorld game(live, AssetsIn(folder.path()));
        ASSERT_TRUE(game.Start());
        ASSERT_TRUE(game.BuyLaunchForce());
        ASSERT_TRUE(game.WaitForWrites());
        // The second level's payment on disk and its level only in memory, as a kill between the
        // wallet's write and the save leaves them.
        ASSERT_TRUE(game.BuyLaunchForce());
        ASSERT_TRUE(game.prefs().WriteNow());
        CopyTo(live, folder.path() / "bought");

        // The move: the wiped wallet on disk, the next level only in memory.
        game.progress().RegisterDistance(42.0f);
        game.move().MoveToNextLevel();
        ASSERT_TRUE(game.prefs().WriteNow());
        EXPECT_EQ(game.coins(), 0);
        EXPECT_EQ(game.levels().CurrentLevelNumber(), 2);
        CopyTo(live, folder.path() / "moved");
    }
    {
        Engine::LogCapture capture;
        SlingshotUpgradeWorld bought(folder.path() / "bought", AssetsIn(folder.path()));
        ASSERT_TRUE(bought.Start());
        EXPECT_EQ(bought.launchForce(), 2) << "the paid level is granted again";
        EXPECT_EQ(bought.paidLevels(), 2);
        EXPECT_EQ(bought.book().recoveredCount(), 1);
        EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);
    }
    {
        Engine::LogCapture capture;
        SlingshotUpgradeWorld moved(folder.path() / "moved", AssetsIn(folder.path()));
        ASSERT_TRUE(moved.Start());
        EXPECT_EQ(moved.coins(), 0);
        EXPECT_EQ(moved.levels().CurrentLevelNumber(), 2) << "never a wiped wallet on the old level";
        EXPECT_EQ(moved.launchForce(), 0);
        EXPECT_EQ(moved.progress().BestDistance(), 0.0f);
        EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);
    }
    // The finished move is saved by that start; the next neither loses nor repeats it.
    SlingshotUpgradeWorld again(folder.path() / "moved", AssetsIn(folder.path()));
    ASSERT_TRUE(again.Start());
    EXPECT_EQ(again.levels().CurrentLevelNumber(), 2);
    EXPECT_EQ(again.book().recoveredCount(), 0);
}

// A buying process: starts (completing what the last one left), reports the level it loaded,
// then buys one launch-force level per frame, reporting each and each save write, until killed.
void KeepBuying(const fs::path& folder) {
    SlingshotUpgradeWorld game(DataIn(folder), AssetsIn(folder));
    if (!game.Start()) ::_exit(4);
    Report("L " + std::to_string(game.launchForce()));
    auto worker = std::dynamic_pointer_cast<Thornvale::Saves::SaveWorker>(
        game.container().Resolve<Thornvale::Saves::ISaveWorker>());
    worker->SetWriteObserver([](uint64_t snapshot, bool finished) {
        Report((finished ? "D " : "W ") + std::to_string(snapshot));
    });
    for (int i = 0; i < 1'000'000; ++i) {
        if (!game.BuyLaunchForce()) ::_exit(5);
        Report("B " + std::to_string(game.launchForce()));
        game.world().Frame();
        Report("C " + std::to_string(worker->handedOverCount()));
        if (worker->pendingCount() > 3) game.world().GetOrCreateSystem<Engine::WorkerPool>().WaitIdle();
    }
}

TEST(SlingshotUpgradeCrashChild, ForksBuyersOnRequest) {
    const char* folder = std::getenv(kChildDirVariable);
    if (!folder) GTEST_SKIP() << "runs only as the slingshot upgrade crash test's child process";
    Engine::Log::SetConsoleEnabled(false);
    CrashTesting::ServeWorkers(folder, KeepBuying);
}

struct BuyerReport {
    std::optional<int64_t> loaded;
    int bought = 0, writesStarted = 0, writesFinished = 0;
};

CrashTesting::CrashChild::Take Into(BuyerReport& report) {
    return [&report](char kind, int64_t value) {
        if (kind == 'L') report.loaded = value;
        if (kind == 'B') ++report.bought;
        if (kind == 'W') ++report.writesStarted;
        if (kind == 'D') ++report.writesFinished;
    };
}

TEST(SlingshotUpgradeCrash, AKilledLevelUpLeavesTheSavedLevelAndItsCoinsTogether) {
    Engine::Testing::TempDirectory folder;
    fs::create_directories(DataIn(folder.path()));
    WriteSettings(AssetsIn(folder.path()));
    std::mt19937 random(kSeed);
    std::optional<int64_t> expectedLoad;

    CrashTesting::CrashChild child(folder.path(), kChildDirVariable,
                                   "SlingshotUpgradeCrashChild.ForksBuyersOnRequest");
    ASSERT_TRUE(child.started());
    for (int kill = 0; kill < kKills; ++kill) {
        BuyerReport report;
        // Kill after a random number of level-ups, started writes or finished writes.
        const CrashTesting::KillPoint at = CrashTesting::KillPoint::Draw(random);
        ASSERT_TRUE(child.StartWorker(Into(report),
                                      [&] {
                                          return report.loaded &&
                                                 at.Reached(report.bought, report.writesStarted,
                                                            report.writesFinished);
                                      }))
            << "the buyer stopped reporting at kill " << kill;
        ASSERT_TRUE(child.KillWorker(Into(report))) << "the buyer was not reaped at kill " << kill;
        if (expectedLoad) {
            ASSERT_EQ(*report.loaded, *expectedLoad) << "kill " << kill;
        }

        Engine::LogCapture capture;
        Engine::Log::SetConsoleEnabled(false);
        SlingshotUpgradeWorld check(DataIn(folder.path()), AssetsIn(folder.path()));
        ASSERT_TRUE(check.Start()) << "kill " << kill;
        Engine::Log::SetConsoleEnabled(true);
        ASSERT_EQ(capture.Count(Engine::LogLevel::Error), 0u) << "kill " << kill;
        ASSERT_EQ((kStartCoins - check.coins()) % kLaunchForcePrice, 0) << "kill " << kill;
        // The save as read from disk holds the level exactly when its coins were spent.
        ASSERT_EQ(LoadedLaunchForce(DataIn(folder.path())), check.paidLevels()) << "kill " << kill;
        ASSERT_EQ(check.launchForce(), check.paidLevels()) << "kill " << kill;
        ASSERT_EQ(check.book().recoveredCount(), 0) << "kill " << kill;
        ASSERT_GE(check.launchForce(), *report.loaded) << "kill " << kill;
        ASSERT_LE(check.launchForce(), *report.loaded + report.bought) << "kill " << kill;
        expectedLoad = check.launchForce();
    }
}

}  // namespace
