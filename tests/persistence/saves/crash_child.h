#pragma once
// The crash tests' child process: this test binary run again with a gtest filter and an
// environment variable naming the test's folder (CMake globs every test source into one
// executable, so there is no separate helper program). The child stays single-threaded and forks
// one worker per command from the test, so hundreds of kills do not pay hundreds of program
// starts; workers report one line per event ("K value") on a pipe the test reads.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace CrashTesting {

// Where a worker that acts and writes is killed: once it has done 1 to 4 of its actions, started
// writes or finished writes, the kind and the count drawn in that order from the test's generator.
struct KillPoint {
    int kind = 0;
    int events = 1;

    static KillPoint Draw(std::mt19937& random) {
        KillPoint point;
        point.kind = static_cast<int>(random() % 3);
        point.events = 1 + static_cast<int>(random() % 4);
        return point;
    }
    bool Reached(int actions, int writesStarted, int writesFinished) const {
        const int seen = kind == 0 ? actions : kind == 1 ? writesStarted : writesFinished;
        return seen >= events;
    }
};

constexpr int kChildReportFd = 3;
constexpr int kChildCommandFd = 4;

// One report line from a worker or the child. One small write: it reaches the pipe whole or not
// at all, even if the process dies next.
inline void Report(const std::string& line) {
    const std::string text = line + "\n";
    (void)!::write(kChildReportFd, text.data(), text.size());
}

// The child's loop: forks a worker per command ("F") and reports its id ("P pid"), then that it
// has been reaped ("X 0"). Forking from here, not from the test process, keeps the fork free of
// other threads. `work` never returns: it runs until killed, then leaves with _exit.
inline void ServeWorkers(const std::filesystem::path& folder,
                         const std::function<void(const std::filesystem::path&)>& work) {
    char command = 0;
    while (::read(kChildCommandFd, &command, 1) == 1 && command == 'F') {
        const pid_t pid = ::fork();
        if (pid == 0) {
            work(folder);
            ::_exit(3);  // never back into the test runner, which would run the other tests
        }
        Report("P " + std::to_string(pid));
        int status = 0;
        if (pid > 0) ::waitpid(pid, &status, 0);
        Report("X 0");
    }
}

// The test's side: the child process and its two pipes. Every line read goes to `take`.
class CrashChild {
public:
    using Take = std::function<void(char kind, int64_t value)>;

    CrashChild(const std::filesystem::path& dir, const char* dirVariable, const std::string& childTest) {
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
        std::string filter = "--gtest_filter=" + childTest;
        std::string exe = "/proc/self/exe";
        char* argv[] = {exe.data(), filter.data(), nullptr};
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::string_view(*e).rfind(dirVariable, 0) != 0) env.emplace_back(*e);
        env.push_back(std::string(dirVariable) + "=" + dir.string());
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(reports[1]);
        ::close(commands[0]);
    }
    ~CrashChild() {
        // Whatever state a failed check left: no process outlives the test.
        if (workerPid_ > 0) ::kill(workerPid_, SIGKILL);
        if (commandFd_ >= 0) ::close(commandFd_);
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        if (reportFd_ >= 0) ::close(reportFd_);
    }
    CrashChild(const CrashChild&) = delete;
    CrashChild& operator=(const CrashChild&) = delete;

    bool started() const { return pid_ > 0; }

    // Starts a worker and reads its reports until `stop` says so (false if it goes quiet for 20 s).
    bool StartWorker(const Take& take, const std::function<bool()>& stop) {
        if (::write(commandFd_, "F", 1) != 1) return false;
        return ReadUntil(take, [&] { return workerPid_ > 0 && stop(); });
    }

    // Kills the worker and reads the rest of what it reported, up to its reaping.
    bool KillWorker(const Take& take) {
        if (workerPid_ <= 0) return false;
        ::kill(workerPid_, SIGKILL);
        reaped_ = false;
        return ReadUntil(take, [&] { return reaped_; });
    }

private:
    bool ReadUntil(const Take& take, const std::function<bool()>& stop) {
        while (!stop()) {
            pollfd p{reportFd_, POLLIN, 0};
            if (::poll(&p, 1, 20'000) <= 0) return false;
            char chunk[4096];
            const ssize_t n = ::read(reportFd_, chunk, sizeof chunk);
            if (n <= 0) return false;
            Feed(take, std::string_view(chunk, static_cast<size_t>(n)));
        }
        return true;
    }

    void Feed(const Take& take, std::string_view text) {
        pending_.append(text);
        size_t end;
        while ((end = pending_.find('\n')) != std::string::npos) {
            std::istringstream line(pending_.substr(0, end));
            pending_.erase(0, end + 1);
            char kind = 0;
            int64_t value = 0;
            line >> kind >> value;
            if (kind == 'P') workerPid_ = static_cast<pid_t>(value);
            if (kind == 'X') {
                workerPid_ = -1;
                reaped_ = true;
            }
            take(kind, value);
        }
    }

    pid_t pid_ = -1;
    pid_t workerPid_ = -1;
    bool reaped_ = false;
    int reportFd_ = -1;
    int commandFd_ = -1;
    std::string pending_;
};

}  // namespace CrashTesting
