/*
 * Checks one countdown without a real clock: its text, its time left worked out from a start and a
 * present moment, and its end. The constructor takes the length in minutes and both moments; after
 * that the tests move the countdown with TimerTick. The text rounds a part of a second down while
 * RemainingSeconds rounds it up, so the two can differ by one.
 */
#include "meta/game_timers/game_timer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/datetime/time_span.h"

namespace {

using Bowfolk::GameTimer;
using Bowfolk::TimerId;
using Engine::DateTime;
using Engine::TimeSpan;

const DateTime kTen(2026, 3, 7, 10, 0, 0, Engine::DateTimeKind::Utc);

TEST(GameTimer, WritesTheTimeLeftWithHoursOnlyFromOneHourOn) {
    struct Case {
        float seconds;
        const char* text;
    };
    // 3725 s is 1 hour (3600), 2 minutes (120) and 5 seconds. Half a second still gives 00:00, as
    // the empty text is kept for zero or less.
    const Case cases[] = {
        {65.0f, "TIME LEFT: 01:05"},
        {3725.0f, "TIME LEFT: 1:02:05"},
        {0.5f, "TIME LEFT: 00:00"},
        {599.0f, "TIME LEFT: 09:59"},
        {3599.0f, "TIME LEFT: 59:59"},
        {3600.0f, "TIME LEFT: 1:00:00"},
        {36005.0f, "TIME LEFT: 10:00:05"},
        {0.0f, ""},
        {-3.0f, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(GameTimer::FormatTimeLeft(c.seconds), c.text) << c.seconds << " s";
}

TEST(GameTimer, CountsFromItsStartAndNeverBeyondItsLength) {
    struct Case {
        const char* what;
        TimeSpan sinceStart;
        float left;
        int32_t remaining;
    };
    // With 120 minutes, 90 minutes in leaves 7200 - 5400 = 1800 s. 59.2 s left counts as 60 whole
    // seconds, so a running timer does not report 0.
    const Case cases[] = {
        {"just started", TimeSpan::FromSeconds(0), 7200.0f, 7200},
        {"an hour and a half in", TimeSpan::FromMinutes(90), 1800.0f, 1800},
        {"part of a second", TimeSpan::FromSeconds(7200 - 59.2), 59.2f, 60},
        {"over", TimeSpan::FromMinutes(121), 0.0f, 0},
        // The clock was set back: a start an hour ahead gives the full length, not three hours.
        {"start in the future", TimeSpan::FromMinutes(-60), 7200.0f, 7200},
    };
    for (const Case& c : cases) {
        const GameTimer timer(TimerId::TrollSale, 120, kTen, kTen + c.sinceStart);
        EXPECT_NEAR(timer.timerTime(), c.left, 0.01f) << c.what;
        EXPECT_EQ(timer.RemainingSeconds(), c.remaining) << c.what;
        EXPECT_EQ(timer.Active(), c.left > 0.0f) << c.what;
    }
}

TEST(GameTimer, EachTickUpdatesTheTextAndTheLastOneEndsIt) {
    // 58 s into one minute leaves 2 s, so the second tick is the last. It raises OnUpdate as well
    // as OnTimeOver, which is why updates ends at 2 and over at 1.
    GameTimer timer(TimerId::TrollSale, 1, kTen, kTen + TimeSpan::FromSeconds(58));
    EXPECT_EQ(timer.TimerText(), "TIME LEFT: 00:02");
    int updates = 0, over = 0;
    Engine::Connection u = timer.OnUpdate().Subscribe([&] { ++updates; });
    Engine::Connection o = timer.OnTimeOver().Subscribe([&] { ++over; });
    timer.TimerTick();
    EXPECT_EQ(timer.TimerText(), "TIME LEFT: 00:01");
    EXPECT_EQ(over, 0);
    timer.TimerTick();
    EXPECT_EQ(timer.TimerText(), "");
    EXPECT_FALSE(timer.Active());
    EXPECT_EQ(over, 1);
    EXPECT_EQ(updates, 2);
}

}  // namespace
