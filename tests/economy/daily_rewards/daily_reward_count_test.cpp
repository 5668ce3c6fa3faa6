/*
 * Checks the daily count, which is drawn from a range and cut down to a multiple, with the day
 * number and a reward id as further inputs. One test walks through a year of days, and the other
 * fixes the results for unusual bounds and multiplicities.
 */
#include "economy/daily_rewards/daily_reward_count.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/log/log.h"

namespace {

using Bowfolk::DailyRewardCount;

TEST(DailyRewardCount, IsAMultipleInsideTheRangeAndTheSameAllDay) {
    std::set<int32_t> seen;
    // 366 covers the last day of a leap year.
    for (int32_t day = 1; day <= 366; ++day) {
        const int32_t count = DailyRewardCount(10.0f, 50.0f, 5, day, "daily_gold");
        EXPECT_EQ(count, DailyRewardCount(10.0f, 50.0f, 5, day, "daily_gold")) << "day " << day;
        EXPECT_GE(count, 10);
        // From 10 to 50 in steps of 5 the possible counts are 10, 15 and so on up to 45.
        EXPECT_LE(count, 45) << "the upper bound is never drawn";
        EXPECT_EQ(count % 5, 0);
        seen.insert(count);
    }
    EXPECT_GT(seen.size(), 4u) << "the days differ";
}

TEST(DailyRewardCount, EdgeRangesAndMultiplicities) {
    struct Case {
        const char* what;
        float lower, upper;
        int32_t multiplicity;
        int32_t expected;
        bool error;
    };
    // Rounding goes down, so 23 with multiplicity 5 gives 20. A reversed range logs an error and
    // uses the lower bound, so 42 with multiplicity 10 gives 40. Multiplicity 0 gives 0 and does
    // not divide.
    const Case cases[] = {
        {"equal bounds", 20.0f, 20.0f, 1, 20, false},
        {"equal bounds, rounded down", 23.0f, 23.0f, 5, 20, false},
        {"bounds truncated toward zero", 7.9f, 8.4f, 1, 7, false},
        {"multiplicity 0", 10.0f, 50.0f, 0, 0, false},
        {"reversed range", 40.0f, 10.0f, 1, 40, true},
        {"reversed range, rounded down", 42.0f, 10.0f, 10, 40, true},
    };
    for (const Case& c : cases) {
        Engine::LogCapture log;
        EXPECT_EQ(DailyRewardCount(c.lower, c.upper, c.multiplicity, 66, "daily_bombs"), c.expected)
            << c.what;
        // Compared in both directions, so a valid range must also stay silent. The message has to
        // contain the reward's id.
        EXPECT_EQ(log.ContainsFragment(Engine::LogLevel::Error, "daily_bombs"), c.error) << c.what;
    }
}

}  // namespace
