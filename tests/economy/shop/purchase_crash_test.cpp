// A paid purchase survives a process killed at any moment: a child process keeps buying an item
// priced in gems whose goods live in the save document, the test kills it with SIGKILL, and the
// next start must show, for every attempt, both the payment and the goods or neither.
//
// As in the save crash test, the child is this test binary run again with a filter and an
// environment variable; it stays single-threaded and forks one buyer process per kill, so 200
// kills do not pay 200 program starts. The payment is the gem balance and the item's bought count
// (both in the preferences), the goods the arrows in the save: after each start, arrows, bought
// count and gems paid agree, and they count every purchase the buyer reported as done, plus at
// most the one it was making when it died.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "persistence/saves/save_worker.h"
#include "tests/economy/shop/purchase_world.h"
#include "tests/engine/io/temp_directory.h"

extern char** environ;

namespace {

using namespace PurchaseTesting;

constexpr const char* kChildDirVariable = "BOWFOLK_PURCHASE_CRASH_CHILD";
constexpr int kChildReportFd = 3;
constexpr int kChildCommandFd = 4;
constexpr int kKills = 200;
constexpr uint32_t kSeed = 20261229;

void Report(const std::string& line) {
    const std::string text = line + "\n";
    // One small write: it reaches the pipe whole or not at all, even if the process dies next.
    (void)!::write(kChildReportFd, text.data(), text.size());
}

std::filesystem::path DataIn(const std::filesystem::path& folder) {
    return folder / "data";
}
std::filesystem::path AssetsIn(const std::filesystem::path& folder) {
    return folder / "assets";
}

// A buyer process: starts (completing what the last one left), reports what it loaded, then buys
// one pack per frame, reporting each purchase and each save write, until killed.
[[noreturn]] void KeepBuying(const std::filesystem::path& folder) {
    {
        PurchaseWorld game(DataIn(folder), AssetsIn(folder));
        if (!game.Start()) ::_exit(4);
        Report("L " + std::to_string(game.goods().arrows));
        auto worker = std::dynamic_pointer_cast<Thornvale::Saves::SaveWorker>(
            game.container().Resolve<Thornvale::Saves::ISaveWorker>());
        worker->SetWriteObserver([](uint64_t, bool finished) { Report(finished ? "D 0" : "W 0"); });
        for (int i = 0; i < 1'000'000; ++i) {
            game.Buy();
            Report("B " + std::to_string(game.goods().arrows));
            game.world().Frame();
            if (worker->pendingCount() > 3) game.world().GetOrCreateSystem<Engine::WorkerPool>().WaitIdle();
        }
    }
    ::_exit(3);  // never back into the test runner, which would run the other tests
}

// The child: forks one buyer per command from the test and reports its id, then its reaping.
TEST(PurchaseCrashChild, ForksBuyersOnRequest) {
    const char* folder = std::getenv(kChildDirVariable);
    if (!folder) GTEST_SKIP() << "runs only as the purchase crash test's child process";
    Engine::Log::SetConsoleEnabled(false);
    char command = 0;
    while (::read(kChildCommandFd, &command, 1) == 1 && command == 'F') {
        const pid_t pid = ::fork();
        if (pid == 0) KeepBuying(folder);
        Report("P " + std::to_string(pid));
        int status = 0;
        if (pid > 0) ::waitpid(pid, &status, 0);
        Report("X 0");
    }
}

// What one buyer reported before it died.
struct BuyerReport {
    std::optional<int64_t> pid;
    std::optional<int64_t> loaded;
    int bought = 0;
    int writesStarted = 0;
    int writesFinished = 0;
    bool reaped = false;
};

// The child process and its two pipes.
class Child {
public:
    explicit Child(const std::filesystem::path& dir) {
        int reports[2];
        int commands[2];
        if (::pipe2(reports, O_CLOEXEC) != 0 || ::pipe2(commands, O_CLOEXEC) != 0) return;
        reportFd_ = reports[0];
        commandFd_ = commands[1];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, reports[1], kChildReportFd);
        posix_spawn_file_actions_adddup2(&actions, commands[0], kChildCommandFd);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::string filter = "--gtest_filter=PurchaseCrashChild.ForksBuyersOnRequest";
        std::string exe = "/proc/self/exe";
        char* argv[] = {exe.data(), filter.data(), nullptr};
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::string_view(*e).rfind(kChildDirVariable, 0) != 0) env.emplace_back(*e);
        env.push_back(std::string(kChildDirVariable) + "=" + dir.string());
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(reports[1]);
        ::close(commands[0]);
    }
    ~Child() {
        if (buyerPid_ > 0) ::kill(buyerPid_, SIGKILL);
        if (commandFd_ >= 0) ::close(commandFd_);
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        if (reportFd_ >= 0) ::close(reportFd_);
    }

    bool started() const { return pid_ > 0; }

    // Starts a buyer and reads its reports until `stop` says so (false if it goes quiet for 20 s).
    bool StartBuyer(BuyerReport& report, const std::function<bool(const BuyerReport&)>& stop) {
        if (::write(commandFd_, "F", 1) != 1) return false;
        return ReadUntil(report, [&](const BuyerReport& r) { return r.pid && stop(r); });
    }

    // Kills the buyer and reads the rest of what it reported, up to its reaping.
    bool KillBuyer(BuyerReport& report) {
        ::kill(static_cast<pid_t>(*report.pid), SIGKILL);
        return ReadUntil(report, [](const BuyerReport& r) { return r.reaped; });
    }

private:
    bool ReadUntil(BuyerReport& report, const std::function<bool(const BuyerReport&)>& stop) {
        while (!stop(report)) {
            pollfd p{reportFd_, POLLIN, 0};
            if (::poll(&p, 1, 20'000) <= 0) return false;
            char chunk[4096];
            const ssize_t n = ::read(reportFd_, chunk, sizeof chunk);
            if (n <= 0) return false;
            Take(report, std::string_view(chunk, static_cast<size_t>(n)));
        }
        return true;
    }

    void Take(BuyerReport& report, std::string_view text) {
        pending_.append(text);
        size_t end;
        while ((end = pending_.find('\n')) != std::string::npos) {
            std::istringstream line(pending_.substr(0, end));
            pending_.erase(0, end + 1);
            char kind = 0;
            int64_t value = 0;
            line >> kind >> value;
            switch (kind) {
                case 'P':
                    report.pid = value;
                    buyerPid_ = static_cast<pid_t>(value);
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
                    break;
                case 'X':
                    report.reaped = true;
                    buyerPid_ = -1;
                    break;
                default:
                    break;
            }
        }
    }

    pid_t pid_ = -1;
    pid_t buyerPid_ = -1;
    int reportFd_ = -1;
    int commandFd_ = -1;
    std::string pending_;
};

TEST(PurchaseCrash, AKilledBuyerLeavesEveryAttemptPaidAndGrantedOrNeither) {
    Engine::Testing::TempDirectory folder;
    std::filesystem::create_directories(DataIn(folder.path()));
    WriteSettings(AssetsIn(folder.path()));
    std::mt19937 random(kSeed);
    std::optional<int64_t> expectedLoad;  // what the last check left: the next buyer must load it
    int recoveries = 0;
    int killsBeforeAnyWrite = 0;

    Child child(folder.path());
    ASSERT_TRUE(child.started());
    for (int kill = 0; kill < kKills; ++kill) {
        BuyerReport report;
        // Kill after a random number of purchases, started writes or finished writes.
        const int kind = static_cast<int>(random() % 3);
        const int events = 1 + static_cast<int>(random() % 4);
        ASSERT_TRUE(child.StartBuyer(report,
                                     [&](const BuyerReport& r) {
                                         if (!r.loaded) return false;
                                         const int seen = kind == 0   ? r.bought
                                                          : kind == 1 ? r.writesStarted
                                                                      : r.writesFinished;
                                         return seen >= events;
                                     }))
            << "the buyer stopped reporting at kill " << kill;
        ASSERT_TRUE(child.KillBuyer(report)) << "the buyer was not reaped at kill " << kill;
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
            // Every reported purchase was paid, so it has its goods; one more may have been paid
            // when the kill came.
            ASSERT_GE(arrows, before + report.bought) << "kill " << kill;
            ASSERT_LE(arrows, before + report.bought + 1) << "kill " << kill;
            recoveries += check.book().recoveredCount();
            expectedLoad = arrows;
        }
    }
    EXPECT_GT(recoveries, 0) << "some kills should land between a purchase and its save";
    EXPECT_GT(killsBeforeAnyWrite, 0);
}

}  // namespace
