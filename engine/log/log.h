#pragma once
#include <fmt/core.h>

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

// One line that reached the log, as a capture sees it.
struct LogEntry {
    LogLevel level;
    std::string text;
};

// How large the log file may grow before it is rotated, and how many rotated files are kept
// ("bowfolk.1.log" the newest, up to "bowfolk.<keptFiles>.log").
struct LogFileLimits {
    std::size_t maxBytes = 4u * 1024u * 1024u;
    std::size_t keptFiles = 3;
};

// The game's log: information, warning and error lines with their exact texts,
// to the console, a log file in the data directory and any active captures.
class Log {
public:
    static void Write(LogLevel level, std::string_view text);
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <typename... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    // Lines below this level are dropped from the console and file (captures see everything).
    static void SetMinimumLevel(LogLevel level);
    static bool ParseLevel(std::string_view text, LogLevel& out);
    // Adds a log file (appending, private to the user); returns false and logs when it cannot be
    // opened, which includes a path that holds a link, a pipe or anything else but a regular file.
    static bool OpenFile(const std::string& path, const LogFileLimits& limits = {});
    static void CloseFile();
    // Console output can be silenced (tests keep their output short).
    static void SetConsoleEnabled(bool enabled);
};

// Records every line logged while it lives; tests assert exact lines through it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Lines(LogLevel level) const;
    bool Contains(LogLevel level, std::string_view text) const;
    // True when some line of the level contains the fragment.
    bool ContainsFragment(LogLevel level, std::string_view fragment) const;
    size_t Count(LogLevel level) const;
    void Clear();

private:
    friend class Log;
    void Add(LogLevel level, std::string_view text);
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

}  // namespace Engine
