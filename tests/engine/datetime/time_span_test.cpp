/*
 * Checks TimeSpan, a signed 64-bit count of 100 ns ticks: building it from fractional units,
 * splitting it into parts, arithmetic at the limits, and its text form. As with dates, plain
 * operations stop at MinValue or MaxValue while Try forms and Parse return an empty optional.
 * ToString output must parse back to the same ticks, the two extremes included, though the parser
 * also takes shorter forms.
 */
#include "engine/datetime/time_span.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Engine {
namespace {

constexpr int64_t kMs = TimeSpan::kTicksPerMillisecond;

TEST(TimeSpanFactories, RoundToWholeMillisecondsHalvesAwayFromZero) {
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.5).Ticks(), 1 * kMs);
    EXPECT_EQ(TimeSpan::FromMilliseconds(-0.5).Ticks(), -1 * kMs);
    EXPECT_EQ(TimeSpan::FromMilliseconds(1.4).Ticks(), 1 * kMs);
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.0001).Ticks(), 0);
    // 62.5 ms is an exact midpoint and goes to 63, and the negative case mirrors it to -63.
    // Rounding happens in milliseconds, so finer detail is lost; use ticks where it matters.
    EXPECT_EQ(TimeSpan::FromSeconds(0.0625).Ticks(), 63 * kMs);
    EXPECT_EQ(TimeSpan::FromSeconds(-0.0625).Ticks(), -63 * kMs);
    EXPECT_EQ(TimeSpan::FromSeconds(1.0005).Ticks(),
              1001 * kMs);  // the product rounds to the midpoint 1000.5
    EXPECT_EQ(TimeSpan::FromSeconds(2.0000004).Ticks(), 2000 * kMs);
    EXPECT_EQ(TimeSpan::FromMinutes(1.5).Ticks(), 90'000 * kMs);
    EXPECT_EQ(TimeSpan::FromHours(1.5), TimeSpan(1, 30, 0));
    EXPECT_EQ(TimeSpan::FromDays(-0.5), TimeSpan(-12, 0, 0));
}

TEST(TimeSpanFactories, OutOfRangeSaturatesOrFails) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN is neither too large nor too small, so it becomes Zero instead of a limit. Infinity, by
    // contrast, saturates like any oversized amount.
    EXPECT_EQ(TimeSpan::FromDays(nan), TimeSpan::Zero);
    EXPECT_FALSE(TimeSpan::TryFromDays(nan).has_value());
    EXPECT_EQ(TimeSpan::FromDays(1e20), TimeSpan::MaxValue);
    EXPECT_FALSE(TimeSpan::TryFromDays(1e20).has_value());
    EXPECT_EQ(TimeSpan::FromMinutes(-1e20), TimeSpan::MinValue);
    EXPECT_EQ(TimeSpan::FromSeconds(std::numeric_limits<double>::infinity()), TimeSpan::MaxValue);
    EXPECT_EQ(TimeSpan::TryFromSeconds(2.5)->Ticks(), 2500 * kMs);
    // About two billion days is far above the limit of 10,675,199, so the constructor that takes
    // parts must saturate instead of letting the product overflow.
    EXPECT_EQ(TimeSpan(INT32_MAX, INT32_MAX, 0, 0, 0), TimeSpan::MaxValue);
}

TEST(TimeSpanParts, ComponentsTruncateAndCarryTheSign) {
    const TimeSpan span(1, 2, 3, 4, 5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    // The sign applies to each part, so the parts of a negative span still add up to the whole: -1
    // day, -2 hours and so on.
    const TimeSpan negative = -span;
    EXPECT_EQ(negative.Days(), -1);
    EXPECT_EQ(negative.Hours(), -2);
    EXPECT_EQ(negative.Minutes(), -3);
    EXPECT_EQ(negative.Seconds(), -4);
    EXPECT_EQ(negative.Milliseconds(), -5);
    EXPECT_DOUBLE_EQ(TimeSpan(1, 30, 0).TotalHours(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 15, 0).TotalSeconds(), 900.0);
    EXPECT_DOUBLE_EQ(TimeSpan(36, 0, 0).TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 0, 90).TotalMinutes(), 1.5);
    // Dividing the ticks by 10,000 would give 922337203685477.5807, but the result at the extremes
    // stops at a whole number of milliseconds.
    EXPECT_EQ(TimeSpan::MaxValue.TotalMilliseconds(), 922337203685477.0);
    EXPECT_EQ(TimeSpan::MinValue.TotalMilliseconds(), -922337203685477.0);
}

TEST(TimeSpanArithmetic, SaturatesWhereTheRuntimeWouldThrow) {
    EXPECT_EQ(TimeSpan(0, 0, 5) + TimeSpan(0, 0, -7), TimeSpan(0, 0, -2));
    EXPECT_EQ(TimeSpan(0, 0, 5) - TimeSpan(0, 0, 7), TimeSpan(0, 0, -2));
    EXPECT_EQ(TimeSpan::MaxValue + TimeSpan(1), TimeSpan::MaxValue);
    EXPECT_EQ(TimeSpan::MinValue - TimeSpan(1), TimeSpan::MinValue);
    EXPECT_FALSE(TimeSpan::MaxValue.TryAdd(TimeSpan(1)).has_value());
    EXPECT_FALSE(TimeSpan::MinValue.TrySubtract(TimeSpan(1)).has_value());
    // MinValue reaches one tick further from zero than MaxValue, so its exact negative does not
    // exist and the result saturates. Duration meets the same limit.
    EXPECT_EQ(-TimeSpan::MinValue, TimeSpan::MaxValue);
    EXPECT_EQ(TimeSpan::MinValue.Duration(), TimeSpan::MaxValue);
    EXPECT_EQ(TimeSpan(-5).Duration(), TimeSpan(5));
    EXPECT_LT(TimeSpan(-1), TimeSpan::Zero);
    // A default span is zero, so the running sum ends at 1.5 - 0.25 = 1.25 s.
    TimeSpan total;
    total += TimeSpan::FromSeconds(1.5);
    total -= TimeSpan::FromSeconds(0.25);
    EXPECT_EQ(total, TimeSpan::FromMilliseconds(1250));
}

TEST(TimeSpanText, ConstantFormatAndParseRoundTrip) {
    // Days and the fraction are printed when they are not zero, and a printed fraction has seven
    // digits. One minus sign covers the entire span. MinValue ends in 808, one more than MaxValue,
    // so a parser cannot build the positive amount in a signed 64-bit value and then negate it.
    const std::pair<TimeSpan, const char*> cases[] = {
        {TimeSpan::Zero, "00:00:00"},
        {TimeSpan::FromSeconds(1.5), "00:00:01.5000000"},
        {TimeSpan(0, 0, -1), "-00:00:01"},
        {TimeSpan(1, 2, 3, 4, 500), "1.02:03:04.5000000"},
        {TimeSpan(1), "00:00:00.0000001"},
        {-(TimeSpan(1, 0, 0, 0) + TimeSpan(1)), "-1.00:00:00.0000001"},
        {TimeSpan(23, 59, 59), "23:59:59"},
        {TimeSpan(-400, 0, 0, 0), "-400.00:00:00"},
        {TimeSpan::MaxValue, "10675199.02:48:05.4775807"},
        {TimeSpan::MinValue, "-10675199.02:48:05.4775808"},
    };
    for (const auto& [span, text] : cases) {
        EXPECT_EQ(span.ToString(), text);
        EXPECT_EQ(TimeSpan::Parse(text), span) << text;
    }
}

TEST(TimeSpanText, ParseAcceptsTheGeneralForms) {
    EXPECT_EQ(TimeSpan::Parse("1:2"), TimeSpan(1, 2, 0));
    // A lone number counts days, while two parts are hours and minutes. With four parts the first
    // is days, whether a point or a colon follows it.
    EXPECT_EQ(TimeSpan::Parse("5"), TimeSpan(5, 0, 0, 0));
    EXPECT_EQ(TimeSpan::Parse("1:02:03:04"), TimeSpan(1, 2, 3, 4));
    EXPECT_EQ(TimeSpan::Parse("1.02:03"), TimeSpan(1, 2, 3, 0));
    EXPECT_EQ(TimeSpan::Parse(" -0:0:1 "), TimeSpan(0, 0, -1));
    // The digits after the point fill tick places from the left: .1234567 is 1,234,567 ticks,
    // while .5 is 5,000,000.
    EXPECT_EQ(TimeSpan::Parse("00:00:00.1234567"), TimeSpan(1'234'567));
    EXPECT_EQ(TimeSpan::Parse("00:00:00.5"), TimeSpan::FromMilliseconds(500));
}

TEST(TimeSpanText, MalformedTextsFail) {
    // Parts out of range are not carried over, so 24:00:00 does not become a day. A fraction needs
    // seconds before it, which rules out 00:00.5. The text ending in 4775808 is one tick above
    // MaxValue and fails here, although the same digits with a minus sign are valid.
    for (const char* text : {"",
                             " ",
                             "-",
                             "24:00:00",
                             "00:60:00",
                             "00:00:60",
                             "1.5",
                             "00:00:00.12345678",
                             "00:00:00.",
                             "abc",
                             "1:",
                             ":1",
                             "1::2",
                             "--1:00",
                             "1:2:3:4:5",
                             "1.2:3:4:5",
                             "10675200.00:00:00",
                             "10675199.02:48:05.4775808",
                             "1:00 x",
                             "00:00.5"}) {
        EXPECT_FALSE(TimeSpan::Parse(text).has_value()) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace Engine
