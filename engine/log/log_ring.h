#pragma once
#include <cstddef>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/log/log.h"

namespace Engine {

// The newest lines of the log, at most `capacity` of them, recorded from whichever thread logs
// while the ring lives: what an in-game console shows. Older lines make room for newer ones.
class LogRing {
public:
    explicit LogRing(std::size_t capacity);
    ~LogRing();
    LogRing(const LogRing&) = delete;
    LogRing& operator=(const LogRing&) = delete;

    // Oldest first.
    std::vector<LogEntry> Entries() const;
    // Lines recorded since the ring was made, those that made room included: a reader that saw
    // this number before knows whether anything came since.
    std::size_t Recorded() const;
    std::size_t capacity() const { return capacity_; }

private:
    friend class Log;
    void Add(LogLevel level, std::string_view text);

    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::vector<LogEntry> slots_;
    std::size_t next_ = 0;  // the slot the next line goes to once the ring is full
    std::size_t recorded_ = 0;
};

}  // namespace Engine
