/*
 * Checks how a time zone finds its offset from UTC, in seconds, both for UTC instants and for
 * local times. The zones come from a clock, a fixed number, the device or a function. The last
 * test's function jumps forward once and back once, so its answers can be worked out by hand.
 */
#include "engine/datetime/time_zone.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/datetime/date_time.h"

namespace Engine {
namespace {

TEST(TimeZoneOffsets, ClockAndFixedZones) {
    VirtualClock clock(kUnixEpochTicks, -5 * 3600);
    const TimeZone fromClock = clock;
    EXPECT_EQ(fromClock.OffsetSecondsAtUtc(kUnixEpochTicks), -5 * 3600);
    clock.SetZoneOffsetSeconds(3600);  // the zone follows the clock
    EXPECT_EQ(fromClock.OffsetSecondsAtUtc(kUnixEpochTicks), 3600);
    EXPECT_EQ(TimeZone::Fixed(1800).OffsetSecondsAtLocal(kUnixEpochTicks), 1800);
    EXPECT_EQ(TimeZone::Utc().OffsetSecondsAtUtc(0), 0);
    // An empty function is accepted and answers 0, as UTC does.
    EXPECT_EQ(TimeZone(TimeZone::OffsetFunction{}).OffsetSecondsAtUtc(0), 0);
}

TEST(TimeZoneOffsets, DeviceZoneMatchesTheRealClock) {
    const RealClock clock;
    const TimeZone device = TimeZone::Device();
    for (const int64_t ticks :
         {kUnixEpochTicks, DateTime(2024, 7, 1).Ticks(), DateTime(2024, 1, 1).Ticks()}) {
        EXPECT_EQ(device.OffsetSecondsAtUtc(ticks), clock.UtcOffsetSeconds(ticks));
    }
    // Instants far from 1970 still get an answer.
    const int64_t early = TimeZone::Device().OffsetSecondsAtUtc(DateTime(1, 1, 1).Ticks());
    EXPECT_LE(early < 0 ? -early : early, 24 * 3600);
}

TEST(TimeZoneOffsets, LocalTimesAroundTransitions) {
    // +1 h, with +2 h between two instants: a skipped hour in spring, a repeated one in autumn.
    const int64_t start = DateTime(2024, 3, 31, 1, 0, 0).Ticks();
    const int64_t end = DateTime(2024, 10, 27, 1, 0, 0).Ticks();
    const TimeZone zone([=](int64_t utc) -> int64_t { return utc >= start && utc < end ? 7200 : 3600; });
    EXPECT_EQ(zone.OffsetSecondsAtLocal(DateTime(2024, 3, 31, 1, 59, 0).Ticks()), 3600);
    // No offset fits 02:30: taking off 1 h gives 01:30 UTC, already in the +2 h span, and taking
    // off 2 h gives 00:30 UTC, before it. The offset from before the jump is expected.
    EXPECT_EQ(zone.OffsetSecondsAtLocal(DateTime(2024, 3, 31, 2, 30, 0).Ticks()), 3600);  // skipped
    EXPECT_EQ(zone.OffsetSecondsAtLocal(DateTime(2024, 3, 31, 3, 0, 0).Ticks()), 7200);
    EXPECT_EQ(zone.OffsetSecondsAtLocal(DateTime(2024, 10, 27, 1, 59, 0).Ticks()), 7200);
    // Both offsets fit here: 01:30 UTC at +1 h and 00:30 UTC at +2 h. Without the flag the later
    // instant counts.
    EXPECT_EQ(zone.OffsetSecondsAtLocal(DateTime(2024, 10, 27, 2, 30, 0).Ticks()), 3600);  // repeated
    EXPECT_EQ(zone.OffsetSecondsAtLocal(DateTime(2024, 10, 27, 2, 30, 0).Ticks(), true), 7200);
    EXPECT_EQ(zone.OffsetSecondsAtLocal(DateTime(2024, 10, 27, 3, 0, 0).Ticks()), 3600);
    // These take UTC instants: 00:30 UTC is the first 02:30 and 01:30 UTC the second.
    EXPECT_TRUE(zone.IsDaylightOccurrenceOfRepeatedTime(DateTime(2024, 10, 27, 0, 30, 0).Ticks()));
    EXPECT_FALSE(zone.IsDaylightOccurrenceOfRepeatedTime(DateTime(2024, 10, 27, 1, 30, 0).Ticks()));
    EXPECT_FALSE(zone.IsDaylightOccurrenceOfRepeatedTime(DateTime(2024, 7, 1).Ticks()));
}

}  // namespace
}  // namespace Engine
