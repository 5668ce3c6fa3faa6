/*
 * Checks DateTime itself: the calendar built on a count of 100 ns ticks from year 1, arithmetic,
 * the clock, time zone conversion and the packed 64-bit form. Many operations come in two styles,
 * one that clamps to the valid range and a Try form that returns an empty optional, and the tests
 * hold both to the same limits. Conversions take the zone as an argument, and the packed form
 * depends on it for Local values. Equality looks at ticks and not at the kind, so kinds are
 * checked on their own.
 */
#include "engine/datetime/date_time.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "engine/core/clock.h"
#include "engine/log/log.h"

namespace Engine {
namespace {

constexpr int64_t kHour = TimeSpan::kTicksPerHour;
constexpr int64_t kMs = TimeSpan::kTicksPerMillisecond;
// Midnight on 7 March 2024, that is 738,951 days of 864,000,000,000 ticks each.
constexpr int64_t kTicks20240307 = 638'453'664'000'000'000;
// The largest valid tick count is below 2^62, which leaves the top two bits of the packed value
// free to hold the kind.
constexpr uint64_t kUtcBit = 1ULL << 62;
constexpr uint64_t kLocalBit = 1ULL << 63;

// Central European time in 2024: +1 h, +2 h from 31 March 01:00 UTC to 27 October 01:00 UTC.
TimeZone EuropeanZone2024() {
    // Both switch points are UTC ticks, matching the UTC argument the zone's function receives.
    const int64_t summerStart = DateTime(2024, 3, 31, 1, 0, 0).Ticks();
    const int64_t summerEnd = DateTime(2024, 10, 27, 1, 0, 0).Ticks();
    // The bounds are captured by value, so the function stays valid after this helper returns. It
    // answers in seconds, and the end is exclusive: at exactly 01:00 UTC on 27 October the offset
    // is already 3600.
    return TimeZone(
        [=](int64_t utc) -> int64_t { return utc >= summerStart && utc < summerEnd ? 7200 : 3600; });
}

TEST(DateTimeCalendar, ComponentsFromTicks) {
    const DateTime value(2024, 3, 7, 21, 5, 9, 250);
    EXPECT_EQ(value.Ticks(), kTicks20240307 + 21 * kHour + 5 * TimeSpan::kTicksPerMinute +
                                 9 * TimeSpan::kTicksPerSecond + 250 * kMs);
    EXPECT_EQ(value.Year(), 2024);
    EXPECT_EQ(value.Month(), 3);
    EXPECT_EQ(value.Day(), 7);
    EXPECT_EQ(value.Hour(), 21);
    EXPECT_EQ(value.Minute(), 5);
    EXPECT_EQ(value.Second(), 9);
    EXPECT_EQ(value.Millisecond(), 250);
    // January and the leap-year February come first: 31 + 29 + 7 = 67.
    EXPECT_EQ(value.DayOfYear(), 67);
    EXPECT_EQ(value.DayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(value.Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(value.Date(), DateTime(2024, 3, 7));
    EXPECT_EQ(value.TimeOfDay(), TimeSpan(0, 21, 5, 9, 250));
    EXPECT_EQ(DateTime(2000, 1, 1).Ticks(), 630'822'816'000'000'000);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), kUnixEpochTicks);
    EXPECT_EQ(DateTime::MinValue.DayOfWeek(), DayOfWeek::Monday);
}

TEST(DateTimeCalendar, RangeEndsAndLeapYears) {
    EXPECT_EQ(DateTime::MinValue.Ticks(), 0);
    EXPECT_EQ(DateTime::MinValue.Year(), 1);
    const DateTime max = DateTime::MaxValue;
    // One tick short of the start of year 10000.
    EXPECT_EQ(max.Ticks(), 3'155'378'975'999'999'999);
    EXPECT_EQ(max.Year(), 9999);
    EXPECT_EQ(max.Month(), 12);
    EXPECT_EQ(max.Day(), 31);
    EXPECT_EQ(max.Hour(), 23);
    EXPECT_EQ(max.Millisecond(), 999);
    EXPECT_EQ(max.DayOfYear(), 365);
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    // A century year is a leap year when 400 divides it, so 2000 is one and 1900 is not.
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    // A month that does not exist gives 0 days instead of an error.
    EXPECT_EQ(DateTime::DaysInMonth(2023, 13), 0);
    EXPECT_EQ(DateTime(2000, 2, 29).Day(), 29);
}

TEST(DateTimeCalendar, ImpossibleDatesAreReportedNotWrapped) {
    LogCapture capture;
    // The constructor cannot return an empty result, so it logs the bad date and yields MinValue.
    // Callers that must tell a failure from a real MinValue need TryCreate, which gives an empty
    // optional for the same input.
    EXPECT_EQ(DateTime(2023, 2, 29), DateTime::MinValue);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "[DateTime] Invalid date 2023-02-29 00:00:00.000"));
    EXPECT_FALSE(DateTime::TryCreate(2023, 2, 29).has_value());
    EXPECT_FALSE(DateTime::TryCreate(2024, 1, 1, 24, 0, 0).has_value());
    EXPECT_FALSE(DateTime::TryCreate(10000, 1, 1).has_value());
    EXPECT_FALSE(DateTime::TryCreate(2024, 1, 1, 0, 0, 0, 1000).has_value());
    EXPECT_FALSE(DateTime::FromTicks(-1).has_value());
    EXPECT_FALSE(DateTime::FromTicks(DateTime::kMaxTicks + 1).has_value());
    // The explicit int64_t picks the constructor that takes ticks. It clamps a negative count to
    // MinValue, whereas FromTicks refuses it.
    EXPECT_EQ(DateTime(int64_t{-5}), DateTime::MinValue);  // clamped
    EXPECT_EQ(DateTime::TryCreate(2024, 3, 7, 1, 2, 3, 4, DateTimeKind::Utc)->Kind(), DateTimeKind::Utc);
}

TEST(DateTimeArithmetic, DoubleAmountsRoundToWholeMilliseconds) {
    const DateTime start(2024, 3, 7, 12, 0, 0, DateTimeKind::Utc);
    // 0.0005 s is half a millisecond and rounds away from zero to 1 ms, just as -0.5 ms becomes -1
    // ms below. Anything smaller vanishes, so adding tiny steps repeatedly would never move the
    // value; AddTicks does not round.
    EXPECT_EQ((start.AddSeconds(0.0005) - start).Ticks(), 1 * kMs);
    EXPECT_EQ((start.AddSeconds(0.0004) - start).Ticks(), 0);
    EXPECT_EQ((start.AddMilliseconds(-0.5) - start).Ticks(), -1 * kMs);
    EXPECT_EQ((start.AddMilliseconds(1e-5) - start).Ticks(), 0);
    EXPECT_EQ(start.AddDays(1.5), DateTime(2024, 3, 9, 0, 0, 0));
    EXPECT_EQ(start.AddHours(-0.5), DateTime(2024, 3, 7, 11, 30, 0));
    EXPECT_EQ(start.AddMinutes(90), DateTime(2024, 3, 7, 13, 30, 0));
    EXPECT_EQ(start.AddTicks(7).Ticks(), start.Ticks() + 7);
    EXPECT_EQ(start.AddDays(1).Kind(), DateTimeKind::Utc);
    // NaN has no nearest millisecond, so the plain form leaves the value unchanged and the Try
    // form returns nothing.
    EXPECT_EQ(start.AddDays(std::numeric_limits<double>::quiet_NaN()), start);
    EXPECT_FALSE(start.TryAddDays(std::numeric_limits<double>::quiet_NaN()).has_value());
}

TEST(DateTimeArithmetic, MonthsAndYearsClampTheDay) {
    EXPECT_EQ(DateTime(2024, 1, 31, 8, 0, 0).AddMonths(1), DateTime(2024, 2, 29, 8, 0, 0));
    // The month is worked out first and the day is then cut to fit: 13 months after January 2024
    // is February 2025, where day 31 becomes 28. The time of day is kept.
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(13), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 3, 31).AddMonths(-1), DateTime(2024, 2, 29));
    // Going back 13 months from January 2024 crosses two year ends and lands in December 2022.
    EXPECT_EQ(DateTime(2024, 1, 15).AddMonths(-13), DateTime(2022, 12, 15));
    EXPECT_EQ(DateTime(2024, 12, 15).AddMonths(1), DateTime(2025, 1, 15));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(-4), DateTime(2020, 2, 29));
}

TEST(DateTimeArithmetic, OutOfRangeSaturatesOrFails) {
    const DateTime early(1, 1, 15, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_FALSE(early.TryAddMonths(-1).has_value());
    // The month before January of year 1 does not exist, so the result is MinValue, not 15 January
    // or an earlier day. The kind survives the clamping.
    EXPECT_EQ(early.AddMonths(-1), DateTime::MinValue);
    EXPECT_EQ(early.AddMonths(-1).Kind(), DateTimeKind::Utc);
    EXPECT_FALSE(DateTime::MaxValue.TryAddTicks(1).has_value());
    EXPECT_EQ(DateTime::MaxValue.AddTicks(1), DateTime::MaxValue);
    EXPECT_EQ(DateTime::MinValue.AddDays(-1), DateTime::MinValue);
    // 1e300 days fits neither the date range nor a 64-bit integer, so the size has to be checked
    // before the amount is turned into ticks.
    EXPECT_EQ(DateTime::MinValue.AddDays(1e300), DateTime::MaxValue);
    EXPECT_FALSE(DateTime::MinValue.TryAddSeconds(1e300).has_value());
    EXPECT_FALSE(DateTime::MinValue.TryAddYears(10'001).has_value());
    EXPECT_FALSE(DateTime::MinValue.TryAdd(TimeSpan::MinValue).has_value());
    // The negative of TimeSpan::MinValue does not fit in 64 bits, so subtracting it cannot be done
    // by plainly negating and adding. The result must still clamp at the upper end.
    EXPECT_EQ(DateTime::MaxValue - TimeSpan::MinValue, DateTime::MaxValue);
    EXPECT_EQ(DateTime::MinValue + TimeSpan::MaxValue, DateTime::MaxValue);
    EXPECT_EQ(DateTime::MaxValue - DateTime::MinValue, TimeSpan(DateTime::kMaxTicks));
}

TEST(DateTimeArithmetic, ComparisonIgnoresTheKind) {
    const DateTime utc(2024, 3, 7, 0, 0, 0, DateTimeKind::Utc);
    const DateTime local = utc.WithKind(DateTimeKind::Local);
    // The same ticks count as equal even though the two kinds may name different instants. Convert
    // both to one kind before comparing when the instant matters.
    EXPECT_EQ(utc, local);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_LT(utc, utc.AddTicks(1));
    EXPECT_GT(utc, DateTime::MinValue);
    EXPECT_EQ(utc - utc.AddHours(2), TimeSpan(-2, 0, 0));
    EXPECT_EQ(utc + TimeSpan(1, 0, 0), utc.AddHours(1));
    EXPECT_EQ(utc - TimeSpan(1, 0, 0), utc.AddHours(-1));
}

TEST(DateTimeArithmetic, PrintsTicksAndKind) {
    std::ostringstream out;
    // The stream form prints the ticks as they stand, followed by the name of the kind, with no
    // zone conversion. GoogleTest uses this operator to show values when a check fails.
    out << DateTime(2024, 3, 7, 9, 5, 0, DateTimeKind::Local).AddTicks(1) << " / " << TimeSpan(0, 0, -90);
    EXPECT_EQ(out.str(), "2024-03-07T09:05:00.0000001 Local / -00:01:30");
}

TEST(DateTimeClock, NowComesFromTheInjectedClock) {
    // The clock holds 22:30 UTC and a local offset of 3600 seconds, so local time is 23:30 on the
    // same day.
    VirtualClock clock(DateTime(2024, 3, 7, 22, 30, 0).Ticks(), 3600);
    const DateTime utc = DateTime::UtcNow(clock);
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc, DateTime(2024, 3, 7, 22, 30, 0));
    const DateTime local = DateTime::Now(clock);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local, DateTime(2024, 3, 7, 23, 30, 0));
    // Another 3600 seconds bring UTC to 23:30 on 7 March but local time to 00:30 on 8 March. Today
    // must follow the local date.
    clock.Advance(3600.0);
    EXPECT_EQ(DateTime::Today(clock), DateTime(2024, 3, 8));
    EXPECT_EQ(DateTime::Today(clock).Kind(), DateTimeKind::Local);
}

TEST(DateTimeZone, ConversionsThroughAFixedZone) {
    const TimeZone plusTwo = TimeZone::Fixed(2 * 3600);
    const DateTime utc(2024, 3, 7, 9, 0, 0, DateTimeKind::Utc);
    const DateTime local = utc.ToLocalTime(plusTwo);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local, DateTime(2024, 3, 7, 11, 0, 0));
    EXPECT_EQ(local.ToUniversalTime(plusTwo), utc);
    EXPECT_EQ(local.ToUniversalTime(plusTwo).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc.ToUniversalTime(plusTwo).Ticks(), utc.Ticks());
    // A value that is already Local is returned unchanged, even when the zone passed differs from
    // the one it was made with.
    EXPECT_EQ(local.ToLocalTime(TimeZone::Fixed(0)), local);
    // Unmarked values read as local time when made UTC, as UTC when made local.
    const DateTime unmarked(2024, 3, 7, 9, 0, 0);
    // 09:00 read as local time at +2 is 07:00 UTC; read as UTC it is 11:00 local. The direction of
    // the call decides the meaning, so converting an unmarked value by mistake shifts it silently.
    EXPECT_EQ(unmarked.ToUniversalTime(plusTwo), DateTime(2024, 3, 7, 7, 0, 0));
    EXPECT_EQ(unmarked.ToLocalTime(plusTwo), DateTime(2024, 3, 7, 11, 0, 0));
    // Beyond the range the result clamps.
    EXPECT_EQ(DateTime::MinValue.ToUniversalTime(plusTwo), DateTime::MinValue);
    // Two hours before MinValue is out of range, so the ticks stay at zero, but the kind still
    // changes to Utc.
    EXPECT_EQ(DateTime::MinValue.ToUniversalTime(plusTwo).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::MaxValue.WithKind(DateTimeKind::Utc).ToLocalTime(plusTwo), DateTime::MaxValue);
}

TEST(DateTimeZone, RepeatedHourKeepsItsInstant) {
    const TimeZone zone = EuropeanZone2024();
    // 02:30 local on 27 October happens at 00:30 UTC (summer time) and again at 01:30 UTC.
    const DateTime first = DateTime(2024, 10, 27, 0, 30, 0, DateTimeKind::Utc).ToLocalTime(zone);
    const DateTime second = DateTime(2024, 10, 27, 1, 30, 0, DateTimeKind::Utc).ToLocalTime(zone);
    EXPECT_EQ(first, DateTime(2024, 10, 27, 2, 30, 0));
    // 00:30 UTC plus two hours and 01:30 UTC plus one hour show the same clock time, so the two
    // values compare equal.
    EXPECT_EQ(second, first);
    // The equal values still go back to different instants. ToLocalTime must therefore leave a
    // mark in the value beyond its ticks and visible kind, and == does not look at it.
    EXPECT_EQ(first.ToUniversalTime(zone), DateTime(2024, 10, 27, 0, 30, 0));
    EXPECT_EQ(second.ToUniversalTime(zone), DateTime(2024, 10, 27, 1, 30, 0));
    // A typed-in repeated time reads as standard time; a skipped one takes the smaller offset.
    EXPECT_EQ(DateTime(2024, 10, 27, 2, 30, 0, DateTimeKind::Local).ToUniversalTime(zone),
              DateTime(2024, 10, 27, 1, 30, 0));
    // 02:30 was skipped on 31 March, when clocks went from 02:00 to 03:00. Taking the smaller
    // offset of one hour gives 01:30 UTC.
    EXPECT_EQ(DateTime(2024, 3, 31, 2, 30, 0, DateTimeKind::Local).ToUniversalTime(zone),
              DateTime(2024, 3, 31, 1, 30, 0));
    EXPECT_EQ(DateTime(2024, 7, 1, 12, 0, 0, DateTimeKind::Local).ToUniversalTime(zone),
              DateTime(2024, 7, 1, 10, 0, 0));
}

TEST(DateTimeBinary, KindBitsAsTheRuntimeWritesThem) {
    const TimeZone plusTwo = TimeZone::Fixed(2 * 3600);
    EXPECT_EQ(DateTime::MinValue.ToBinary(plusTwo), 0);
    // An unspecified value is stored as its bare ticks with no kind bit, and the zone plays no
    // part.
    EXPECT_EQ(DateTime(2024, 3, 7).ToBinary(plusTwo), kTicks20240307);
    // The ticks of 1 January 2000 plus 2^62: 630,822,816,000,000,000 + 4,611,686,018,427,387,904.
    // Utc values are not shifted by the zone.
    EXPECT_EQ(DateTime(2000, 1, 1, 0, 0, 0, DateTimeKind::Utc).ToBinary(plusTwo), 5'242'508'834'427'387'904);
    EXPECT_EQ(DateTime(2024, 3, 7, 0, 0, 0, DateTimeKind::Utc).ToBinary(plusTwo),
              static_cast<int64_t>(kUtcBit | kTicks20240307));
    // Local values store the UTC instant with bit 63.
    const DateTime local(2024, 3, 7, 2, 0, 0, DateTimeKind::Local);
    // 02:00 at +2 is midnight UTC, so the stored ticks equal the constant for 7 March. Bit 63 is
    // the sign bit, which makes packed Local values negative.
    EXPECT_EQ(local.ToBinary(plusTwo), static_cast<int64_t>(kLocalBit | kTicks20240307));
    EXPECT_LT(local.ToBinary(plusTwo), 0);
}

TEST(DateTimeBinary, RoundTripsEveryKind) {
    const TimeZone plusTwo = TimeZone::Fixed(2 * 3600);
    const DateTime values[] = {
        DateTime::MinValue,
        DateTime::MaxValue,
        DateTime(2024, 3, 7, 9, 5, 0, DateTimeKind::Utc).AddTicks(1234567),
        DateTime(2024, 3, 7, 9, 5, 0, DateTimeKind::Local).AddTicks(1),
        DateTime(1, 1, 1, 0, 30, 0, DateTimeKind::Local),  // its UTC instant lies before year 1
        DateTime::MaxValue.WithKind(DateTimeKind::Local),
    };
    // Each value is packed and unpacked with the same zone, which is what lets a Local value
    // return to the same ticks. Ticks and kind are checked separately because == would miss a
    // changed kind.
    for (const DateTime& value : values) {
        const auto back = DateTime::FromBinary(value.ToBinary(plusTwo), plusTwo);
        ASSERT_TRUE(back.has_value()) << value.Ticks();
        EXPECT_EQ(back->Ticks(), value.Ticks());
        EXPECT_EQ(back->Kind(), value.Kind());
    }
    // Before year 1 the stored instant wraps just below 2^62.
    const int64_t wrapped = DateTime(1, 1, 1, 0, 30, 0, DateTimeKind::Local).ToBinary(plusTwo);
    // 00:30 at +2 lies 90 minutes before the first tick. The negative count is kept in the low 62
    // bits, so it appears as 2^62 minus 90 minutes of ticks, and a reader has to undo this for
    // Local data before testing the range.
    EXPECT_EQ(static_cast<uint64_t>(wrapped), kLocalBit | ((1ULL << 62) - 90 * TimeSpan::kTicksPerMinute));
}

TEST(DateTimeBinary, LocalValuesMoveWithTheReadersZone) {
    const DateTime local(2024, 3, 7, 11, 0, 0, DateTimeKind::Local);
    // Packing stores 09:00 UTC. A reader at +05:30 gets 14:30: the instant is kept and the clock
    // time changes.
    const int64_t packed = local.ToBinary(TimeZone::Fixed(2 * 3600));
    const auto read = DateTime::FromBinary(packed, TimeZone::Fixed(5 * 3600 + 1800));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, DateTime(2024, 3, 7, 14, 30, 0));
    EXPECT_EQ(read->Kind(), DateTimeKind::Local);
    // Both kind bits set also reads as local.
    const auto both = DateTime::FromBinary(static_cast<int64_t>(0xC000'0000'0000'0000ULL | kTicks20240307),
                                           TimeZone::Utc());
    ASSERT_TRUE(both.has_value());
    EXPECT_EQ(both->Kind(), DateTimeKind::Local);
    EXPECT_EQ(both->Ticks(), kTicks20240307);
}

TEST(DateTimeBinary, RepeatedHourSurvivesPacking) {
    const TimeZone zone = EuropeanZone2024();
    const DateTime first = DateTime(2024, 10, 27, 0, 30, 0, DateTimeKind::Utc).ToLocalTime(zone);
    const auto back = DateTime::FromBinary(first.ToBinary(zone), zone);
    ASSERT_TRUE(back.has_value());
    // The shown time 02:30 is ambiguous, and without the mark for its first pass it would read as
    // standard time and give 01:30 UTC. Unpacking has to restore that mark as well as the ticks.
    EXPECT_EQ(back->ToUniversalTime(zone), DateTime(2024, 10, 27, 0, 30, 0));
    EXPECT_EQ(first.ToBinary(zone),
              static_cast<int64_t>(kLocalBit | DateTime(2024, 10, 27, 0, 30, 0).Ticks()));
}

TEST(DateTimeBinary, BadDataGivesNoValue) {
    const TimeZone zone = TimeZone::Utc();
    EXPECT_FALSE(DateTime::FromBinary(static_cast<int64_t>(DateTime::kMaxTicks + 1), zone).has_value());
    // The 62 tick bits are all set and no kind bit is. A count this close to 2^62 can stand for a
    // time before year 1 only in Local data, so here it is simply too large.
    EXPECT_FALSE(DateTime::FromBinary(0x3FFF'FFFF'FFFF'FFFFLL, zone).has_value());
    EXPECT_FALSE(
        DateTime::FromBinary(static_cast<int64_t>(kUtcBit | (DateTime::kMaxTicks + 1)), zone).has_value());
    // Adding the reader's one-hour offset moves this count even further past the end, so the zone
    // cannot bring it back into range.
    EXPECT_FALSE(DateTime::FromBinary(static_cast<int64_t>(kLocalBit | (DateTime::kMaxTicks + 1)),
                                      TimeZone::Fixed(3600))
                     .has_value());
}

}  // namespace
}  // namespace Engine
