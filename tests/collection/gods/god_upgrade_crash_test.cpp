// A paid god level survives a process killed at any moment. The tokens and gold live in the
// preferences, the level in the save document; the purchase records tie them: after a kill the
// next start shows, for every upgrade, the payment and the level together or neither.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/routines/worker_pool.h"
#include "persistence/saves/save_worker.h"
#include "tests/collection/gods/god_upgrade_world.h"
#include "tests/engine/io/temp_directory.h"
#include "tests/persistence/saves/crash_child.h"

namespace {

using namespace GodUpgradeTesting;
using CrashTesting::Report;
namespace fs = std::filesystem;

constexpr const char* kChildDirVariable = "BOWFOLK_GOD_UPGRADE_CRASH_CHILD";
constexpr int kKills = 120;
constexpr uint32_t kSeed = 20261230;

fs::path DataIn(const fs::path& folder) {
    return folder / "data";
}
fs::path AssetsIn(const fs::path& folder) {
    return folder / "assets";
}

// What a start of the game over a copy of the live folder shows. The copy is the disk as a kill
// would leave it at this moment.
struct Restart {
    int32_t level = 0, byTokens = 0, byGold = 0, recovered = 0;
    size_t errors = 0;
};
Restart StartOver(const fs::path& live, const fs::path& copy, const fs::path& assets, bool records) {
    fs::create_directories(copy);
    fs::copy(live, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    Engine::LogCapture capture;
    GodUpgradeWorld next(copy, assets, records);
    EXPECT_TRUE(next.Start());
    return {next.level(), next.paidByTokens(), next.paidByGold(), next.book().recoveredCount(),
            capture.Count(Engine::LogLevel::Error)};
}

TEST(GodUpgradeDurability, AnUpgradeKilledBeforeItsSaveKeepsItsLevelOnlyWithTheRecords) {
    struct Case {
        const char* what;
        bool records;
        int32_t levelAfterKill;
    };
    for (const Case& c : {Case{"with the purchase records", true, 2}, Case{"without them", false, 1}}) {
        SCOPED_TRACE(c.what);
        Engine::Testing::TempDirectory folder;
        WriteSettings(AssetsIn(folder.path()));
        const fs::path live = folder.path() / "live";
        fs::create_directories(live);
        {
            GodUpgradeWorld game(live, AssetsIn(folder.path()), c.records);
            ASSERT_TRUE(game.Start());
            ASSERT_TRUE(game.Upgrade());
            ASSERT_TRUE(game.WaitForWrites());
            // The second upgrade's payment on disk and its level only in memory, as a build that
            // wrote the wallet at once could leave them (the game now commits the two together).
            ASSERT_TRUE(game.Upgrade());
            ASSERT_TRUE(game.prefs().WriteNow());
            EXPECT_EQ(game.level(), 2);
            const Restart killed =
                StartOver(live, folder.path() / "killed", AssetsIn(folder.path()), c.records);
            EXPECT_EQ(killed.byTokens, 2);
            EXPECT_EQ(killed.byGold, 2);
            EXPECT_EQ(killed.level, c.levelAfterKill);
            EXPECT_EQ(killed.recovered, c.records ? 1 : 0);
            EXPECT_EQ(killed.errors, 0u);
        }
        if (!c.records) continue;
        // The recovered level is saved by that start; later starts neither lose nor repeat it.
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start);
            Engine::LogCapture capture;
            GodUpgradeWorld again(folder.path() / "killed", AssetsIn(folder.path()));
            ASSERT_TRUE(again.Start());
            EXPECT_EQ(again.level(), 2);
            EXPECT_EQ(again.book().recoveredCount(), 0);
            EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);
        }
    }
}

TEST(GodUpgradeDurability, ARecordWhoseGoodsDoNotReadIsOneErrorAndChangesNoLevel) {
    Engine::Testing::TempDirectory folder;
    WriteSettings(AssetsIn(folder.path()));
    const fs::path live = folder.path() / "live";
    fs::create_directories(live);
    {
        Engine::Prefs prefs(live / "prefs.json");
        prefs.SetString(
            Thornvale::Shop::PurchaseRecordBook::kPrefsKey,
            R"([{"attempt": "a1", "item": "GodLevel:two:Zeus"}, {"attempt": "a2", "item": "GodLevel:3:Zeus"}])");
        prefs.Save();
    }
    Engine::LogCapture capture;
    GodUpgradeWorld game(live, AssetsIn(folder.path()));
    ASSERT_TRUE(game.Start());
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(capture.ContainsFragment(Engine::LogLevel::Error, "GodLevel:two:Zeus"));
    EXPECT_EQ(game.level(), 3) << "the readable record still raises the level";
}

// An upgrading process: starts (completing what the last one left), reports the level it loaded,
// then upgrades Zeus once per frame, reporting each upgrade and each save write, until killed.
void KeepUpgrading(const fs::path& folder) {
    GodUpgradeWorld game(DataIn(folder), AssetsIn(folder));
    if (!game.Start()) ::_exit(4);
    Report("L " + std::to_string(game.level()));
    auto worker = std::dynamic_pointer_cast<Thornvale::Saves::SaveWorker>(
        game.container().Resolve<Thornvale::Saves::ISaveWorker>());
    worker->SetWriteObserver([](uint64_t snapshot, bool finished) {
        Report((finished ? "D " : "W ") + std::to_string(snapshot));
    });
    for (int i = 0; i < 1'000'000; ++i) {
        if (!game.Upgrade()) ::_exit(5);
        Report("B " + std::to_string(game.level()));
        game.world().Frame();
        // The frame's end handed the upgrade over in this commit.
        Report("C " + std::to_string(worker->handedOverCount()));
        if (worker->pendingCount() > 3) game.world().GetOrCreateSystem<Engine::WorkerPool>().WaitIdle();
    }
}

TEST(GodUpgradeCrashChild, ForksUpgradersOnRequest) {
    const char* folder = std::getenv(kChildDirVariable);
    if (!folder) GTEST_SKIP() << "runs only as the god upgrade crash test's child process";
    Engine::Log::SetConsoleEnabled(false);
    CrashTesting::ServeWorkers(folder, KeepUpgrading);
}

struct UpgraderReport {
    std::optional<int64_t> loaded;
    int upgraded = 0, writesStarted = 0, writesFinished = 0;
    std::vector<int64_t> commitOfUpgrade;  // the commit each reported upgrade went in
    int64_t lastFinished = 0;              // the newest commit known to be on disk
    // The upgrades whose commit is on disk: the next start must show each of them.
    int64_t durable() const {
        return std::count_if(commitOfUpgrade.begin(), commitOfUpgrade.end(),
                             [&](int64_t commit) { return commit <= lastFinished; });
    }
};

CrashTesting::CrashChild::Take Into(UpgraderReport& report) {
    return [&report](char kind, int64_t value) {
        if (kind == 'L') report.loaded = value;
        if (kind == 'B') ++report.upgraded;
        if (kind == 'W') ++report.writesStarted;
        if (kind == 'D') {
            ++report.writesFinished;
            report.lastFinished = value;
        }
        if (kind == 'C') report.commitOfUpgrade.push_back(value);
    };
}

TEST(GodUpgradeCrash, AKilledUpgradeLeavesTheLevelAndItsPriceTogetherOrNeither) {
    Engine::Testing::TempDirectory folder;
    fs::create_directories(DataIn(folder.path()));
    WriteSettings(AssetsIn(folder.path()));
    std::mt19937 random(kSeed);
    std::optional<int64_t> expectedLoad;
    int recoveries = 0;

    CrashTesting::CrashChild child(folder.path(), kChildDirVariable,
                                   "GodUpgradeCrashChild.ForksUpgradersOnRequest");
    ASSERT_TRUE(child.started());
    for (int kill = 0; kill < kKills; ++kill) {
        UpgraderReport report;
        // Kill after a random number of upgrades, started writes or finished writes.
        const CrashTesting::KillPoint at = CrashTesting::KillPoint::Draw(random);
        ASSERT_TRUE(child.StartWorker(Into(report),
                                      [&] {
                                          return report.loaded &&
                                                 at.Reached(report.upgraded, report.writesStarted,
                                                            report.writesFinished);
                                      }))
            << "the upgrader stopped reporting at kill " << kill;
        ASSERT_TRUE(child.KillWorker(Into(report))) << "the upgrader was not reaped at kill " << kill;
        if (expectedLoad) {
            ASSERT_EQ(*report.loaded, *expectedLoad) << "kill " << kill;
        }

        Engine::LogCapture capture;
        Engine::Log::SetConsoleEnabled(false);
        GodUpgradeWorld check(DataIn(folder.path()), AssetsIn(folder.path()));
        ASSERT_TRUE(check.Start()) << "kill " << kill;
        Engine::Log::SetConsoleEnabled(true);
        ASSERT_EQ(capture.Count(Engine::LogLevel::Error), 0u) << "kill " << kill;
        const int32_t level = check.level();
        ASSERT_EQ(check.paidByTokens(), level) << "kill " << kill;
        ASSERT_EQ(check.paidByGold(), level) << "kill " << kill;
        ASSERT_EQ((kStartTokens - check.tokens()) % kTokenPrice, 0) << "kill " << kill;
        // Every upgrade whose commit finished is there with its price; one whose commit was being
        // written may be; one not yet committed is not (an upgrade is one commit).
        ASSERT_GE(level, *report.loaded + report.durable()) << "kill " << kill;
        ASSERT_LE(level, *report.loaded + report.upgraded) << "kill " << kill;
        recoveries += check.book().recoveredCount();
        expectedLoad = level;
    }
    // The price and the level go in one commit: no start finds a paid upgrade to complete.
    EXPECT_EQ(recoveries, 0);
}

}  // namespace
