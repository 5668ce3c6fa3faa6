/*
 * Checks that a LogRing picks up lines written through the global Log, keeps the newest up to its
 * capacity, and counts also those it has dropped. One test goes through small capacities on one
 * thread, and the other writes from four threads at once.
 */
#include "engine/log/log_ring.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using Engine::Log;
using Engine::LogLevel;
using Engine::LogRing;

// The console switch is global to Log, so the destructor turns it back on for the tests that
// follow.
struct LogRingTest : ::testing::Test {
    LogRingTest() { Log::SetConsoleEnabled(false); }
    ~LogRingTest() override { Log::SetConsoleEnabled(true); }
};

TEST_F(LogRingTest, KeepsTheNewestLinesOldestFirstAndCountsEveryLine) {
    struct Case {
        size_t capacity;
        int lines;
        std::vector<std::string> kept;
    };
    // With capacity 3 and 7 lines, "0" to "3" are pushed out and "4" to "6" stay, while Recorded()
    // is still 7. Capacity 0 keeps nothing but counts both lines.
    const Case cases[] = {
        {3, 2, {"0", "1"}},
        {3, 3, {"0", "1", "2"}},
        {3, 7, {"4", "5", "6"}},
        {0, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capacity);
        LogRing ring(c.capacity);
        for (int i = 0; i < c.lines; ++i)
            Log::Write(i % 2 ? LogLevel::Warning : LogLevel::Info, std::to_string(i));
        std::vector<std::string> kept;
        for (const Engine::LogEntry& e : ring.Entries()) kept.push_back(e.text);
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(ring.Recorded(), static_cast<size_t>(c.lines));
    }
}

TEST_F(LogRingTest, LinesFromFourThreadsAreAllCountedAndTheNewestKeptWholeAndInOrder) {
    LogRing ring(500);
    constexpr int kThreads = 4, kLines = 400;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                Log::Info("[Thread] " + std::to_string(t) + ":" + std::to_string(i));
        });
    // All writers must have finished before the ring is read, or the total of 1600 would not be
    // settled.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(ring.Recorded(), static_cast<size_t>(kThreads * kLines));
    const std::vector<Engine::LogEntry> kept = ring.Entries();
    ASSERT_EQ(kept.size(), 500u);
    std::set<std::string> distinct;
    std::vector<int> lastOfThread(kThreads, -1);
    for (const Engine::LogEntry& e : kept) {
        ASSERT_EQ(e.text.rfind("[Thread] ", 0), 0u) << e.text;
        distinct.insert(e.text);
        // The prefix is 9 characters long, and stoi stops at the colon, so this reads just the
        // thread number.
        const int t = std::stoi(e.text.substr(9));
        const int i = std::stoi(e.text.substr(e.text.find(':') + 1));
        EXPECT_GT(i, lastOfThread[static_cast<size_t>(t)]) << "each thread's lines keep their order";
        lastOfThread[static_cast<size_t>(t)] = i;
    }
    EXPECT_EQ(distinct.size(), 500u);
}

}  // namespace
