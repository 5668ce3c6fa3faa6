// The save survives a process killed at any moment: a child process keeps changing a component and
// saving, the test kills it with SIGKILL, and the next load must give the last completed save or the
// one that was being written, never a fresh start and never a mix.
//
// The child is this test binary run again with a filter and an environment variable (CMake globs
// every test source into one executable, so there is no separate helper program). It stays single-
// threaded and forks one writer process per kill, so 200 kills do not pay 200 program starts.
// Everything lives in the test's one temporary folder: the save files in "data", the settings the
// test writes once in "assets" (a killed writer removes nothing, so it must make nothing of its own).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "engine/log/log.h"
#include "persistence/saves/save_worker.h"
#include "tests/persistence/saves/save_test_support.h"

extern char** environ;

namespace {

using namespace Thornvale::Saves;

constexpr const char* kChildDirVariable = "BOWFOLK_SAVE_CRASH_CHILD";
constexpr int kChildReportFd = 3;
constexpr int kChildCommandFd = 4;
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

// A writer process: loads, reports what it loaded, then saves a new state every frame until killed.
[[noreturn]] void KeepSaving(const std::filesystem::path& folder) {
    {
        SaveTests::SaveWorld world(
            {.dataDir = DataIn(folder), .assetsDir = AssetsIn(folder), .withHeroes = false});
        world.RunStartupSaveSteps();
        const int32_t loaded = world.wallet().coins();
        Report("L " + std::to_string(loaded) + " " + std::to_string(world.wallet().trace.prepared));

        auto worker = std::dynamic_pointer_cast<SaveWorker>(world.container().Resolve<ISaveWorker>());
        // Every frame makes exactly one snapshot, so snapshot k holds loaded + k coins.
        worker->SetWriteObserver([loaded](uint64_t snapshot, bool finished) {
            Report(std::string(finished ? "D " : "W ") +
                   std::to_string(loaded + static_cast<int64_t>(snapshot)));
        });
        for (int32_t coins = loaded + 1; coins < loaded + 1'000'000; ++coins) {
            FillFrom(world.wallet().mutableState(), coins);
            world.wallet().SetCoins(coins);
            world.world().Frame();
            // Keep the backlog of conversions small; the file writes still overlap the frames.
            if (worker->pendingCount() > 3) world.workers().WaitIdle();
        }
    }
    ::_exit(3);  // never back into the test runner, which would run the other tests
}

// The child: a single-threaded process that forks one writer per command from the test and reports
// its id, then that it has been reaped. Forking from here, not from the test process, keeps the fork
// free of other threads, and spares each writer the start of a new executable.
TEST(SaveCrashChild, ForksWritersOnRequest) {
    const char* folder = std::getenv(kChildDirVariable);
    if (!folder) GTEST_SKIP() << "runs only as the crash test's child process";
    Engine::Log::SetConsoleEnabled(false);
    char command = 0;
    while (::read(kChildCommandFd, &command, 1) == 1 && command == 'F') {
        const pid_t pid = ::fork();
        if (pid == 0) KeepSaving(folder);
        Report("P " + std::to_string(pid));
        int status = 0;
        if (pid > 0) ::waitpid(pid, &status, 0);
        Report("X 0");
    }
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
        posix_spawn_file_actions_adddup2(&actions, reports[1], kChildReportFd);  // dup2 clears close-on-exec
        posix_spawn_file_actions_adddup2(&actions, commands[0], kChildCommandFd);
        // The child's own test output would only clutter this test's.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::string filter = "--gtest_filter=SaveCrashChild.ForksWritersOnRequest";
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
        // Whatever state a failed check left: no process outlives the test.
        if (writerPid_ > 0) ::kill(writerPid_, SIGKILL);
        if (commandFd_ >= 0) ::close(commandFd_);
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        if (reportFd_ >= 0) ::close(reportFd_);
    }

    bool started() const { return pid_ > 0; }

    // Starts a writer and reads its reports until `stop` says so (false if it goes quiet for 20 s).
    bool StartWriter(WriterReport& report, const std::function<bool(const WriterReport&)>& stop) {
        if (::write(commandFd_, "F", 1) != 1) return false;
        return ReadUntil(report, [&](const WriterReport& r) { return r.pid && stop(r); });
    }

    // Kills the writer and reads the rest of what it reported, up to its reaping.
    bool KillWriter(WriterReport& report) {
        ::kill(static_cast<pid_t>(*report.pid), SIGKILL);
        return ReadUntil(report, [](const WriterReport& r) { return r.reaped; });
    }

private:
    bool ReadUntil(WriterReport& report, const std::function<bool(const WriterReport&)>& stop) {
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

    void Take(WriterReport& report, std::string_view text) {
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
                    writerPid_ = static_cast<pid_t>(value);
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
                    writerPid_ = -1;
                    break;
                default:
                    break;
            }
        }
    }

    pid_t pid_ = -1;
    pid_t writerPid_ = -1;
    int reportFd_ = -1;
    int commandFd_ = -1;
    std::string pending_;
};

TEST(SaveCrash, AKilledWriterLeavesTheLastSaveOrTheOneBeingWritten) {
    SaveTests::TempDir folder;
    std::filesystem::create_directories(DataIn(folder.path()));
    SaveTests::SaveWorld::WriteSettings(AssetsIn(folder.path()));
    std::mt19937 random(kSeed);
    std::optional<int64_t> expectedLoad;  // what the last check loaded: the next child must load it too
    bool anySaveCompleted = false;
    int killsMidWrite = 0;

    Child child(folder.path());
    ASSERT_TRUE(child.started());
    for (int kill = 0; kill < kKills; ++kill) {
        WriterReport report;
        // Kill after a random number of started or finished writes.
        const bool afterStart = random() % 2 == 0;
        const int events = 1 + static_cast<int>(random() % 3);
        ASSERT_TRUE(child.StartWriter(report,
                                      [&](const WriterReport& r) {
                                          return r.loaded &&
                                                 (afterStart ? r.writesStarted : r.writesFinished) >= events;
                                      }))
            << "the writer stopped reporting at kill " << kill;
        ASSERT_TRUE(child.KillWriter(report)) << "the writer was not reaped at kill " << kill;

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
