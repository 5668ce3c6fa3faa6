/*
 * Checks how DateTime values turn into text and back: the tick-exact "o" form, ISO text, custom
 * and standard patterns, strict parsing against a pattern, and a looser general parse. The tests
 * share one fixed evening value and pass zones explicitly where an offset matters, so the
 * machine's own time zone does not decide those results. Parsers return an optional, and comparing
 * it directly with a DateTime also fails when it is empty. Equality ignores the kind, so tests
 * that care about the kind check it separately.
 */
#include "engine/datetime/date_time_format.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"

namespace Engine {
namespace {

// Hour 21 tells 12-hour from 24-hour output, and the one-digit month, day, minute and second show
// whether a pattern pads with zeros. The kind is left unspecified, so no offset is printed for it.
const DateTime kEvening(2024, 3, 7, 21, 5, 9);

TEST(DateTimeFormatRoundTrip, OFormatAtTheTickForEveryKind) {
    // The offset is in seconds: 5 * 3600 + 1800 = 19800, which prints as +05:30. The half hour
    // makes sure minutes in the offset are not dropped.
    const TimeZone zone = TimeZone::Fixed(5 * 3600 + 1800);
    // The rows cover the three kinds and both range ends. Utc ends in Z, Local ends in the zone's
    // offset, and unspecified has no suffix. The fraction keeps its seven digits even when it is
    // zero, since one tick is the seventh decimal place.
    const struct {
        DateTime value;
        const char* text;
    } cases[] = {
        {DateTime(2024, 3, 7, 9, 5, 0, DateTimeKind::Utc).AddTicks(1'234'567),
         "2024-03-07T09:05:00.1234567Z"},
        {DateTime(2024, 3, 7, 9, 5, 0).AddTicks(1), "2024-03-07T09:05:00.0000001"},
        {DateTime(2024, 3, 7, 9, 5, 0, DateTimeKind::Local), "2024-03-07T09:05:00.0000000+05:30"},
        {DateTime::MinValue, "0001-01-01T00:00:00.0000000"},
        {DateTime::MaxValue.WithKind(DateTimeKind::Utc), "9999-12-31T23:59:59.9999999Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToRoundTripString(zone), c.text);
        EXPECT_EQ(c.value.ToString("o", zone), c.text);
        const auto back = DateTime::ParseIso(c.text, zone);
        ASSERT_TRUE(back.has_value()) << c.text;
        // Ticks and kind are compared apart because == on DateTime would accept a value that came
        // back with the wrong kind.
        EXPECT_EQ(back->Ticks(), c.value.Ticks()) << c.text;
        EXPECT_EQ(back->Kind(), c.value.Kind()) << c.text;
        const auto exact = DateTime::ParseExact(c.text, "o", zone);
        ASSERT_TRUE(exact.has_value()) << c.text;
        EXPECT_EQ(exact->Ticks(), c.value.Ticks());
    }
    EXPECT_EQ(
        DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Local).ToRoundTripString(TimeZone::Fixed(-8 * 3600)),
        "2024-01-01T00:00:00.0000000-08:00");
}

TEST(DateTimeFormatRoundTrip, IsoTextDropsTrailingFractionZeros) {
    const TimeZone zone = TimeZone::Utc();
    EXPECT_EQ(DateTime::MinValue.ToIsoString(zone), "0001-01-01T00:00:00");
    // 500 ms is the fraction .5000000, cut to .5. A whole second loses the point as well, while a
    // single tick still needs seven digits.
    EXPECT_EQ(DateTime(2024, 3, 7, 9, 5, 0, 500, DateTimeKind::Utc).ToIsoString(zone),
              "2024-03-07T09:05:00.5Z");
    EXPECT_EQ(DateTime(2024, 3, 7, 9, 5, 0).AddTicks(1).ToIsoString(zone), "2024-03-07T09:05:00.0000001");
    EXPECT_EQ(DateTime(2024, 3, 7, 9, 5, 0).AddTicks(1'200'000).ToIsoString(zone), "2024-03-07T09:05:00.12");
}

TEST(DateTimeFormatRoundTrip, OffsetsNameAnInstantShownInTheReadersZone) {
    // 09:05 at +05:30 is 03:35 UTC, and the reader's zone is one hour ahead, so the result is
    // 04:35 marked Local. The offset in the text fixes the instant; the zone argument fixes the
    // clock time shown.
    const auto value = DateTime::ParseIso("2024-03-07T09:05:00+05:30", TimeZone::Fixed(3600));
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->Kind(), DateTimeKind::Local);
    EXPECT_EQ(*value, DateTime(2024, 3, 7, 4, 35, 0));
    // The offset may be written without a colon or as hours alone. A negative offset is added back
    // to reach UTC: 09:05 at -0100 is 10:05.
    EXPECT_EQ(DateTime::ParseIso("2024-03-07T09:05:00-0100", TimeZone::Utc()),
              DateTime(2024, 3, 7, 10, 5, 0));
    EXPECT_EQ(DateTime::ParseIso("2024-03-07T09:05:00+01", TimeZone::Utc()), DateTime(2024, 3, 7, 8, 5, 0));
    // Seconds, or the entire time, may be left out. Without an offset the clock time is taken as
    // written.
    EXPECT_EQ(DateTime::ParseIso("2024-03-07T09:05", TimeZone::Utc()), DateTime(2024, 3, 7, 9, 5, 0));
    EXPECT_EQ(DateTime::ParseIso("2024-03-07", TimeZone::Utc()), DateTime(2024, 3, 7));
    EXPECT_EQ(DateTime::ParseIso("2024-03-07T09:05:00.5Z", TimeZone::Utc())->Millisecond(), 500);
    // An instant before year 1 in the reader's zone cannot be shown.
    EXPECT_FALSE(DateTime::ParseIso("0001-01-01T00:30:00+00:00", TimeZone::Fixed(-3600)).has_value());
}

TEST(DateTimeFormatRoundTrip, MalformedIsoTextsFail) {
    const TimeZone zone = TimeZone::Utc();
    // Among the rejected shapes are a one-digit month, a day that February lacks, eight fraction
    // digits, a point with no digits after it, an hour without minutes, a 15-hour offset and text
    // left over after a complete value. A leading space fails too, as nothing is trimmed here.
    for (const char* text :
         {"", "2024", "2024-3-07T00:00:00", "2024-03-07T25:00:00", "2024-02-30T00:00:00",
          "2024-03-07T00:00:00.12345678", "2024-03-07T00:00:00.", "2024-03-07T00:00:00+15:00",
          "2024-03-07T00:00:00ZZ", "2024-03-07 00:00:00", "2024-03-07T00", "2024-03-07T00:00:0",
          " 2024-03-07", "2024-03-07T00:60:00", "2024-03-07T00:00:00+05:3", "20240307", "2024-03-07x"}) {
        EXPECT_FALSE(DateTime::ParseIso(text, zone).has_value()) << '"' << text << '"';
    }
}

TEST(DateTimeFormatFixed, FormatsTheGameUses) {
    EXPECT_EQ(kEvening.ToString("yyyy-MM-dd HH:mm:ss"), "2024-03-07 21:05:09");
    EXPECT_EQ(kEvening.ToString("M/d/yyyy hh:mm"),
              "3/7/2024 09:05");  // the afternoon is lost, as in the game
    // Hour 0 prints as 12 under "hh", and "M" and "d" widen to two digits when the number needs
    // them.
    EXPECT_EQ(DateTime(2024, 11, 17, 0, 30, 0).ToString("M/d/yyyy hh:mm"), "11/17/2024 12:30");
    EXPECT_EQ(kEvening.ToString("MM/dd/yyyy HH:mm:ss"), "03/07/2024 21:05:09");
    // With no pattern the output matches "MM/dd/yyyy HH:mm:ss", which is also the fallback for
    // invalid patterns tested below.
    EXPECT_EQ(kEvening.ToString(), "03/07/2024 21:05:09");
    EXPECT_EQ(kEvening.ToString("yyyy-MM-dd"), "2024-03-07");
    EXPECT_EQ(DateTime(5, 1, 2).ToString("yyyy-MM-dd"), "0005-01-02");
}

TEST(DateTimeFormatFixed, StandardLettersAndSpecifiers) {
    // Half a second is added so that the fraction specifiers have something to print.
    const DateTime value = kEvening.AddTicks(5'000'000);
    EXPECT_EQ(value.ToString("D"), "Thursday, 07 March 2024");
    EXPECT_EQ(value.ToString("d"), "03/07/2024");
    EXPECT_EQ(value.ToString("g"), "03/07/2024 21:05");
    EXPECT_EQ(value.ToString("s"), "2024-03-07T21:05:09");
    // The Z here is a fixed part of the "u" form: the value is unmarked and its hours are not
    // shifted.
    EXPECT_EQ(value.ToString("u"), "2024-03-07 21:05:09Z");
    EXPECT_EQ(value.ToString("t"), "21:05");
    EXPECT_EQ(value.ToString("M"), "March 07");
    EXPECT_EQ(value.ToString("y"), "2024 March");
    EXPECT_EQ(value.ToString("ddd d MMM yy"), "Thu 7 Mar 24");
    EXPECT_EQ(value.ToString("h:m:s tt"), "9:5:9 PM");
    // A lone letter is read as a standard format, so "d" gives the full short date. The percent
    // sign makes it a custom specifier, here the day number without padding.
    EXPECT_EQ(value.ToString("%d"), "7");
    EXPECT_EQ(value.ToString("%h"), "9");
    EXPECT_EQ(value.ToString("HH:mm:ss.fff"), "21:05:09.500");
    // "FFF" drops trailing zeros where "fff" keeps three digits. When the fraction is zero, as in
    // the next check, the point before it disappears too.
    EXPECT_EQ(value.ToString("HH:mm:ss.FFF"), "21:05:09.5");
    EXPECT_EQ(kEvening.ToString("HH:mm:ss.FFF"), "21:05:09");
    // Text in single or double quotes and a character after a backslash are copied as they are;
    // without the backslash, y would be read as a year specifier.
    EXPECT_EQ(value.ToString("'Day' dd \\y\"!\""), "Day 07 y!");
    EXPECT_EQ(value.ToString("t", TimeZone::Utc()), "21:05");
    // The offset is -12600 seconds. "zzz" writes hours and minutes, "z" the hours without padding,
    // and "K" the full offset for a Local value.
    EXPECT_EQ(value.WithKind(DateTimeKind::Local).ToString("zzz z K", TimeZone::Fixed(-(3 * 3600 + 1800))),
              "-03:30 -3 -03:30");
    // A Utc value ignores the zone passed in, so the offset is +00 and not +01.
    EXPECT_EQ(value.WithKind(DateTimeKind::Utc).ToString("zz K", TimeZone::Fixed(3600)), "+00 Z");
    EXPECT_EQ(value.ToString("%K", TimeZone::Fixed(3600)), "");  // unmarked: no offset
}

TEST(DateTimeFormatFixed, InvalidPatternsLogAndFallBack) {
    // The capture must exist before the ToString calls, because their error messages are what it
    // is searched for. Eight f letters ask for more digits than the seven a tick can give, "q" is
    // no standard letter, and the last pattern never closes its quote.
    LogCapture capture;
    EXPECT_EQ(kEvening.ToString("ffffffff"), "03/07/2024 21:05:09");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "[DateTimeFormat] Invalid date format \"ffffffff\""));
    EXPECT_EQ(kEvening.ToString("q"), "03/07/2024 21:05:09");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "[DateTimeFormat] Unsupported date format \"q\""));
    EXPECT_EQ(kEvening.ToString("'open"), "03/07/2024 21:05:09");
}

TEST(DateTimeFormatExact, ParsesTheFixedFormats) {
    EXPECT_EQ(DateTime::ParseExact("2024-03-07 21:05:09", "yyyy-MM-dd HH:mm:ss"), kEvening);
    EXPECT_EQ(DateTime::ParseExact("03/07/2024 21:05:09", "MM/dd/yyyy HH:mm:ss"), kEvening);
    EXPECT_EQ(DateTime::ParseExact("2024-03-07", "yyyy-MM-dd"), DateTime(2024, 3, 7));
    // When parsing, "M" and "d" take one or two digits, so 3/7 and 03/07 both match.
    EXPECT_EQ(DateTime::ParseExact("3/7/2024 09:05", "M/d/yyyy hh:mm"), DateTime(2024, 3, 7, 9, 5, 0));
    EXPECT_EQ(DateTime::ParseExact("03/07/2024 09:05", "M/d/yyyy hh:mm"), DateTime(2024, 3, 7, 9, 5, 0));
    // Without an AM/PM mark, "hh" reads 12 as hour 0, the reverse of how midnight is printed. Text
    // made from an afternoon time with this pattern therefore comes back as morning.
    EXPECT_EQ(DateTime::ParseExact("3/7/2024 12:30", "M/d/yyyy hh:mm"), DateTime(2024, 3, 7, 0, 30, 0));
    EXPECT_EQ(DateTime::ParseExact("3/7/2024 00:30", "M/d/yyyy hh:mm"), DateTime(2024, 3, 7, 0, 30, 0));
    EXPECT_EQ(DateTime::ParseExact("03/07/2024 21:05:09", "G"), kEvening);
    EXPECT_EQ(DateTime::ParseExact("2024-03-07 21:05:09", "yyyy-MM-dd HH:mm:ss")->Kind(),
              DateTimeKind::Unspecified);
    EXPECT_EQ(DateTime::ParseExact("09:05 PM 7 Mar 24", "hh:mm tt d MMM yy"), DateTime(2024, 3, 7, 21, 5, 0));
    EXPECT_EQ(DateTime::ParseExact("12:00 am 1/1/2024", "hh:mm tt M/d/yyyy"), DateTime(2024, 1, 1));
    EXPECT_EQ(DateTime::ParseExact("Thursday, 07 March 2024", "dddd, dd MMMM yyyy"), DateTime(2024, 3, 7));
    // A pattern with no date fields gives 1 January of year 1 as the date.
    EXPECT_EQ(DateTime::ParseExact("21:05:09.5", "HH:mm:ss.FFF"), DateTime(1, 1, 1, 21, 5, 9, 500));
    EXPECT_EQ(DateTime::ParseExact("21:05:09", "HH:mm:ss.FFF"), DateTime(1, 1, 1, 21, 5, 9));
    // Two-digit years are spread over two centuries: 99 becomes 1999 but 29 becomes 2029.
    EXPECT_EQ(DateTime::ParseExact("1/2/99", "M/d/yy"), DateTime(1999, 1, 2));
    EXPECT_EQ(DateTime::ParseExact("1/2/29", "M/d/yy"), DateTime(2029, 1, 2));
    // The zone is one hour ahead, yet the hour stays 21: "u" takes the clock time as written, with
    // no conversion.
    const auto utc = DateTime::ParseExact("2024-03-07 21:05:09Z", "u", TimeZone::Fixed(3600));
    ASSERT_TRUE(utc.has_value());
    EXPECT_EQ(*utc, kEvening);
}

TEST(DateTimeFormatExact, MismatchesFail) {
    // Each row pairs a text with a pattern it must not match. Spaces are not trimmed, "yyyy"
    // refuses two digits, "fff" needs exactly three, and a weekday name must agree with the date.
    // An unsupported letter gives no value here, unlike ToString, which falls back.
    const std::pair<const char*, const char*> cases[] = {
        {"3/7/2024 21:05", "M/d/yyyy hh:mm"},  // above 12 with no AM/PM
        {"3/7/2024 9:05", "M/d/yyyy hh:mm"},   // "hh" takes two digits
        {"3/7/24 09:05", "M/d/yyyy hh:mm"},
        {"3/7/2024 09:05 ", "M/d/yyyy hh:mm"},
        {" 3/7/2024 09:05", "M/d/yyyy hh:mm"},
        {"", "M/d/yyyy hh:mm"},
        {"2024-02-30", "yyyy-MM-dd"},
        {"2024-3-7", "yyyy-MM-dd"},
        {"2024-03-07 21:05", "yyyy-MM-dd HH:mm:ss"},
        {"2024-03-07T21:05:09", "yyyy-MM-dd HH:mm:ss"},
        {"Friday, 07 March 2024", "dddd, dd MMMM yyyy"},  // wrong weekday
        {"13:00 AM", "hh:mm tt"},
        {"21:05:09.5", "HH:mm:ss.fff"},
        {"2024-03-07", "q"},
        {"2024-03-07", ""},
    };
    for (const auto& [text, format] : cases) {
        EXPECT_FALSE(DateTime::ParseExact(text, format).has_value())
            << '"' << text << "\" as \"" << format << '"';
    }
}

TEST(DateTimeFormatGeneral, ReadsCommonDateTexts) {
    const TimeZone zone = TimeZone::Utc();
    EXPECT_EQ(DateTime::Parse("03/07/2024 21:05:09", zone), kEvening);
    // A one-digit hour is accepted, and 9 PM becomes 21, while 12 AM on the next line becomes hour
    // 0. Outer spaces are ignored too, which the strict parser refuses.
    EXPECT_EQ(DateTime::Parse("3/7/2024 9:05:09 PM", zone), kEvening);
    EXPECT_EQ(DateTime::Parse("3/7/2024 12:05:09 AM", zone), DateTime(2024, 3, 7, 0, 5, 9));
    EXPECT_EQ(DateTime::Parse(" 3/7/2024 ", zone), DateTime(2024, 3, 7));
    EXPECT_EQ(DateTime::Parse("2024-03-07 21:05:09", zone), kEvening);
    EXPECT_EQ(DateTime::Parse("2024-03-07T21:05:09Z", zone)->Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Parse(kEvening.ToString(), zone), kEvening);
    // The month comes first, so 13/1 fails and is not retried as day first. An hour above 12
    // clashes with PM, and a bare hour without minutes is not a time.
    for (const char* text : {"", "garbage", "13/1/2024", "3/7/2024 25:00", "3/7/2024 13:00 PM",
                             "3/7/2024 9:05 XM", "3/7/2024 9"}) {
        EXPECT_FALSE(DateTime::Parse(text, zone).has_value()) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace Engine
