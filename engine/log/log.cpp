/*
 * Sends each line to the captures and rings alive at that moment, then, if its level reaches the
 * minimum, to the console and the open file. One shared LogState holds these outputs, and Write
 * keeps its mutex throughout, so every output sees the lines in the same order. A capture or ring
 * registers itself when built and leaves when destroyed, and guards its stored lines with a mutex
 * of its own. Where both locks are needed, the state's is taken first.
 */
#include "engine/log/log.h"

#include "engine/log/log_ring.h"

#include <fcntl.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Engine {
namespace {

// The mutex guards every other field. It is not recursive, so code that holds it must not log.
// Captures and rings are borrowed pointers, valid because their destructors remove them under this
// same mutex.
struct LogState {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    LogLevel minimum = LogLevel::Info;
    bool consoleEnabled = true;
    std::vector<LogCapture*> captures;
    std::vector<LogRing*> rings;
};

// The one global the engine keeps: the log sink every layer writes to.
LogState& State() {
    // Built on first use, so even a line logged while other globals are being constructed finds it
    // ready.
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    // Reached only by a value outside the enum, which is then treated as information.
    return spdlog::level::info;
}

// Runs before the file sink opens (or reopens after a rotation) a log file. The sink's own open would
// wait forever on a named pipe and follow a planted link, so the file is made here first: created
// private to the user, or checked to be a regular file of ours and made private.
void PrepareLogFile(const spdlog::filename_t& path) {
    // The 0600 mode applies only when this call creates the file; one that already exists is
    // tightened further down.
    const int fd = ::open(
        path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) {
        // Copied at once, before later calls can change errno.
        const int error = errno;
        // A pipe without a reader answers a non-blocking open with ENXIO.
        if (error == ELOOP) throw spdlog::spdlog_ex("it is a symbolic link");
        if (error == ENXIO) throw spdlog::spdlog_ex("it is not a regular file");
        throw spdlog::spdlog_ex(std::strerror(error));
    }
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // Keeps just the owner's bits: 0640 becomes 0600.
    if (regular && (info.st_mode & 077) != 0) (void)::fchmod(fd, info.st_mode & 0700);
    ::close(fd);
    // Thrown after the close so the descriptor does not leak. A failed fstat ends here too.
    if (!regular) throw spdlog::spdlog_ex("it is not a regular file");
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Captures and rings come before the level check, so they also receive lines the console and
    // file drop.
    for (LogCapture* capture : s.captures) capture->Add(level, text);
    for (LogRing* ring : s.rings) ring->Add(level, text);
    if (level < s.minimum) return;
    if (s.consoleEnabled) {
        // Made once, at the first line that needs it: spdlog registers the logger under its name
        // and throws if that name is created twice.
        if (!s.console) {
            s.console = spdlog::stderr_color_mt("bowfolk-console");
            s.console->set_pattern("%^[%L]%$ %v");
        }
        // The text goes in as an argument, not as the format, so braces in it are printed as they
        // are.
        s.console->log(ToSpd(level), "{}", text);
    }
    if (s.file) {
        s.file->log(ToSpd(level), "{}", text);
        // Warnings and errors reach the file at once, together with any information lines buffered
        // before them.
        if (level >= LogLevel::Warning) s.file->flush();
    }
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minimum = level;
}

// Matches exact lower-case names, so "Error" is refused. On false, out keeps its old value.
bool Log::ParseLevel(std::string_view text, LogLevel& out) {
    if (text == "info" || text == "information")
        out = LogLevel::Info;
    else if (text == "warning" || text == "warn")
        out = LogLevel::Warning;
    else if (text == "error")
        out = LogLevel::Error;
    else
        return false;
    return true;
}

// Builds the whole logger before taking the lock and swaps it in only on success, so a failure
// leaves a file opened earlier in use. The failure must be logged outside the lock, since Error
// goes through Write, which takes it.
bool Log::OpenFile(const std::string& path, const LogFileLimits& limits) {
    std::shared_ptr<spdlog::logger> logger;
    try {
        spdlog::file_event_handlers handlers;
        handlers.before_open = PrepareLogFile;
        // A zero limit is raised to 1 because spdlog refuses a maximum size of zero. The false
        // means no rotation on opening, so a new run appends.
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
            path, std::max<std::size_t>(limits.maxBytes, 1), limits.keptFiles, false, handlers);
        logger = std::make_shared<spdlog::logger>("bowfolk-file", sink);
        logger->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        // Lets everything through here; the minimum level is applied in Write alone.
        logger->set_level(spdlog::level::trace);
    } catch (const std::exception& e) {
        Error(fmt::format("[Log] Cannot open log file {}: {}", path, e.what()));
        return false;
    }
    std::lock_guard lock(State().mutex);
    State().file = logger;
    return true;
}

void Log::CloseFile() {
    std::lock_guard lock(State().mutex);
    if (State().file) State().file->flush();
    State().file.reset();
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().consoleEnabled = enabled;
}

LogCapture::LogCapture() {
    std::lock_guard lock(State().mutex);
    State().captures.push_back(this);
}

// Waits for a Write in progress, so no line can arrive once the entries start to be destroyed.
LogCapture::~LogCapture() {
    std::lock_guard lock(State().mutex);
    auto& v = State().captures;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void LogCapture::Add(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    entries_.push_back({level, std::string(text)});
}

LogRing::LogRing(std::size_t capacity) : capacity_(capacity) {
    // Done before registering, so lines are added without the slots having to grow.
    slots_.reserve(capacity_);
    std::lock_guard lock(State().mutex);
    State().rings.push_back(this);
}

LogRing::~LogRing() {
    std::lock_guard lock(State().mutex);
    auto& v = State().rings;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

// Fills the slots in order, then overwrites the oldest. With capacity 3, a fourth line lands in
// slot 0 and next_ becomes 1, which is now the oldest. The count rises for overwritten lines too,
// and even at capacity 0, where nothing is stored.
void LogRing::Add(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    ++recorded_;
    if (capacity_ == 0) return;
    if (slots_.size() < capacity_) {
        slots_.push_back({level, std::string(text)});
        return;
    }
    slots_[next_] = {level, std::string(text)};
    next_ = (next_ + 1) % capacity_;
}

std::vector<LogEntry> LogRing::Entries() const {
    std::lock_guard lock(mutex_);
    std::vector<LogEntry> out;
    out.reserve(slots_.size());
    // Reads from the oldest on: after four lines in three slots it visits 1, 2, 0. Until the ring
    // is full next_ is 0, so this is plain order; when empty, the loop never reaches the modulo.
    for (std::size_t i = 0; i < slots_.size(); ++i) out.push_back(slots_[(next_ + i) % slots_.size()]);
    return out;
}

std::size_t LogRing::Recorded() const {
    std::lock_guard lock(mutex_);
    return recorded_;
}

// Returns a copy, so the caller can walk it while other threads go on logging.
std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> LogCapture::Lines(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.level == level) out.push_back(e.text);
    return out;
}

// The whole text must be equal; ContainsFragment accepts a part, and an empty fragment matches any
// line of the level.
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.level == level && e.text == text; });
}

bool LogCapture::ContainsFragment(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.text.find(fragment) != std::string::npos;
    });
}

size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace Engine
