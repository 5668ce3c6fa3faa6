// A paid purchase survives a process killed at any moment: a child process keeps buying an item
// priced in gems whose goods live in the save document, the test kills it with SIGKILL, and the
// next start must show, for every attempt, both the payment and the goods or neither.
//
// As in the save crash test, the child is this test binary run again with a filter and an
// environment variable; it stays single-threaded and forks one buyer process per kill, so 200
// kills do not pay 200 program starts. The payment is the gem balance and the item's bought count
// (both in the preferences), the goods the arrows in the save: after each start, arrows, bought
// count and gems paid agree, and they count every purchase whose commit the buyer reported as
// written, and at most the purchases it reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "persistence/saves/save_worker.h"
#include "tests/economy/shop/purchase_world.h"
#include "tests/engine/io/temp_directory.h"
#include "tests/persistence/saves/crash_child.h"

namespace {

using namespace PurchaseTesting;
using CrashTesting::Report;

constexpr const char* kChildDirVariable = "BOWFOLK_PURCHASE_CRASH_CHILD";
constexpr int kKills = 200;
constexpr uint32_t kSeed = 20261229;

std::filesystem::path DataIn(const std::filesystem::path& folder) {
    return folder / "data";
}
std::filesystem::path AssetsIn(const std::filesystem::path& folder) {
    return folder / "assets";
}

// A buyer process: starts (completing what the last one left), reports what it loaded, then buys
// one pack per frame, reporting each purchase and each save write, until killed.
void KeepBuying(const std::filesystem::path& folder) {
    PurchaseWorld game(DataIn(folder), AssetsIn(folder));
    if (!game.Start()) ::_exit(4);
    Report("L " + std::to_string(game.goods().arrows));
    auto worker = std::dynamic_pointer_cast<Thornvale::Saves::SaveWorker>(
        game.container().Resolve<Thornvale::Saves::ISaveWorker>());
    worker->SetWriteObserver([](uint64_t snapshot, bool finished) {
        Report((finished ? "D " : "W ") + std::to_string(snapshot));
    });
    for (int i = 0; i < 1'000'000; ++i) {
        game.Buy();
        Report("B " + std::to_string(game.goods().arrows));
        game.world().Frame();
        // The frame's end handed the purchase over in this commit.
        Report("C " + std::to_string(worker->handedOverCount()));
        if (worker->pendingCount() > 3) game.world().GetOrCreateSystem<Engine::WorkerPool>().WaitIdle();
    }
}

// The child: forks one buyer per command from the test and reports its id, then its reaping.
TEST(PurchaseCrashChild, ForksBuyersOnRequest) {
    const char* folder = std::getenv(kChildDirVariable);
    if (!folder) GTEST_SKIP() << "runs only as the purchase crash test's child process";
    Engine::Log::SetConsoleEnabled(false);
    CrashTesting::ServeWorkers(folder, KeepBuying);
}

// What one buyer reported before it died.
struct BuyerReport {
    std::optional<int64_t> pid;
    std::optional<int64_t> loaded;
    int bought = 0;
    int writesStarted = 0;
    int writesFinished = 0;
    std::vector<int64_t> commitOfPurchase;  // the commit each reported purchase went in
    int64_t lastFinished = 0;               // the newest commit known to be on disk
    bool reaped = false;
    // The purchases whose commit is on disk: the next start must show each of them.
    int64_t durable() const {
        return std::count_if(commitOfPurchase.begin(), commitOfPurchase.end(),
                             [&](int64_t commit) { return commit <= lastFinished; });
    }
};

// Reads a buyer's report lines into its report.
CrashTesting::CrashChild::Take Into(BuyerReport& report) {
    return [&report](char kind, int64_t value) {
        switch (kind) {
            case 'P':
                report.pid = value;
                break;
            case 'L':
                report.loaded = value;
                break;
            case 'B':
                ++report.bought;
                break;
            case 'W':
                ++report.writesStarted;
                break;
            case 'D':
                ++report.writesFinished;
                report.lastFinished = value;
                break;
            case 'C':
                report.commitOfPurchase.push_back(value);
                break;
            case 'X':
                report.reaped = true;
                break;
            default:
                break;
        }
    };
}

TEST(PurchaseCrash, AKilledBuyerLeavesEveryAttemptPaidAndGrantedOrNeither) {
    Engine::Testing::TempDirectory folder;
    std::filesystem::create_directories(DataIn(folder.path()));
    WriteSettings(AssetsIn(folder.path()));
    std::mt19937 random(kSeed);
    std::optional<int64_t> expectedLoad;  // what the last check left: the next buyer must load it
    int recoveries = 0;
    int killsBeforeAnyWrite = 0;

    CrashTesting::CrashChild child(folder.path(), kChildDirVariable,
                                   "PurchaseCrashChild.ForksBuyersOnRequest");
    ASSERT_TRUE(child.started());
    for (int kill = 0; kill < kKills; ++kill) {
        BuyerReport report;
        // Kill after a random number of purchases, started writes or finished writes.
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
        if (report.writesFinished == 0) ++killsBeforeAnyWrite;

        // The next start, with the completion it runs.
        Engine::LogCapture capture;
        Engine::Log::SetConsoleEnabled(false);
        {
            PurchaseWorld check(DataIn(folder.path()), AssetsIn(folder.path()));
            ASSERT_TRUE(check.Start()) << "kill " << kill;
            Engine::Log::SetConsoleEnabled(true);
            ASSERT_EQ(capture.Count(Engine::LogLevel::Error), 0u) << "kill " << kill;
            const int64_t arrows = check.goods().arrows;
            const int64_t before = *report.loaded;
            ASSERT_EQ(check.item().BoughtCount(), arrows) << "kill " << kill;
            ASSERT_EQ(check.paidPurchases(), arrows) << "kill " << kill;
            ASSERT_EQ((kStartGems - check.gems()) % kPrice, 0) << "kill " << kill;
            // Every purchase whose commit finished is there, paid and granted; one whose commit
            // was being written may be; one not yet committed is not (a purchase is one commit).
            ASSERT_GE(arrows, before + report.durable()) << "kill " << kill;
            ASSERT_LE(arrows, before + report.bought) << "kill " << kill;
            recoveries += check.book().recoveredCount();
            expectedLoad = arrows;
        }
    }
    // The payment, the goods, the record and its receipt go in one commit, so no start ever
    // finds a record without its receipt to complete.
    EXPECT_EQ(recoveries, 0);
    EXPECT_GT(killsBeforeAnyWrite, 0);
}

}  // namespace
