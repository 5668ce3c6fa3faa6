/*
 * Pins the exact text of each formatting function, since the results depend on how many digits are
 * kept before rounding. FormatFixed and FormatNumber cut a double to fifteen significant digits
 * and a float to seven, then round halves away from zero. FormatRoundTrip writes the shortest text
 * that reads back as the same value, and FormatGeneral keeps the number of digits it is given.
 * FormatInvariant chooses among such forms by a format letter, and logs an error for a letter it
 * does not support.
 */
#include "engine/text/number_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "engine/log/log.h"

namespace Engine {
namespace {

struct DoubleCase {
    double value;
    int decimals;
    const char* expected;
};

// The value must stay a float up to the call, because its type selects the reduction to seven
// digits.
struct FloatCase {
    float value;
    int decimals;
    const char* expected;
};

TEST(NumberFormatFixed, DoubleReducesToFifteenDigitsThenRoundsHalfAwayFromZero) {
    // Rounding happens twice, and the first step can create a midpoint. 1.005 is stored slightly
    // below itself; fifteen digits make it 1.00500000000000, and two decimals then give 1.01,
    // where rounding the stored value directly would give 1.00. Places past the fifteenth digit
    // are filled with zeros, as in the last row.
    const DoubleCase cases[] = {
        {1.25, 1, "1.3"},
        {1.35, 1, "1.4"},
        {1.45, 1, "1.5"},  // stored as 1.4499999999999999556; 15 digits make it a midpoint
        {0.15, 1, "0.2"},
        {1.005, 2, "1.01"},
        {0.125, 2, "0.13"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.5, 0, "1"},
        {1.5, 0, "2"},
        {-0.05, 1, "-0.1"},
        {99.95, 1, "100.0"},
        {999.6, 0, "1000"},
        {5.257, 2, "5.26"},
        {0.004, 2, "0.00"},
        {-0.04, 1, "0.0"},  // rounds to zero: no minus sign
        {-0.0, 2, "0.00"},
        {0.0, 0, "0"},
        {1e-10, 2, "0.00"},
        {0.06, 1, "0.1"},
        {1.5, 5, "1.50000"},
        {123456789.125, 2, "123456789.13"},
        {1e20, 0, "100000000000000000000"},
        {1.2345678901234568e20, 0, "123456789012346000000"},
        {0.1 + 0.2, 17, "0.30000000000000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.expected) << c.value << " F" << c.decimals;
    }
}

TEST(NumberFormatFixed, FloatReducesToSevenDigits) {
    // 16777216 has eight digits, so it is rounded to 1677722 tens and printed as 16777220.
    const FloatCase cases[] = {
        {0.125f, 2, "0.13"},
        {1250.0f / 1000.0f, 1, "1.3"},  // the "1.3K" counter text
        {1.35f, 1, "1.4"},
        {1.45f, 1, "1.5"},
        {2.5f, 0, "3"},
        {-2.5f, 0, "-3"},
        {0.1f, 10, "0.1000000000"},    // not the double 0.10000000149
        {16777216.0f, 0, "16777220"},  // seven digits, then zeros
        {1234.0f / 1000.0f, 1, "1.2"},
        {1001.0f / 1000.0f, 1, "1.0"},
        {999.499f, 1, "999.5"},
        {0.9995f, 1, "1.0"},
        {2147.4836f / 1000.0f, 1, "2.1"},
        {5.25f, 1, "5.3"},
        {-0.01f, 1, "0.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.expected) << c.value << " F" << c.decimals;
    }
}

TEST(NumberFormatFixed, NonFiniteValuesUseTheRuntimeSymbols) {
    // The number of decimals has no effect on these values, and infinity keeps its sign.
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::quiet_NaN(), 2), "NaN");
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::infinity(), 2), "Infinity");
    EXPECT_EQ(FormatFixed(-std::numeric_limits<float>::infinity(), 1), "-Infinity");
}

TEST(NumberFormatNumber, GroupsThousands) {
    EXPECT_EQ(FormatNumber(1234.567, 2), "1,234.57");
    EXPECT_EQ(FormatNumber(-1234.5, 0), "-1,235");
    EXPECT_EQ(FormatNumber(1234567.0f, 0), "1,234,567");
    // Rounding comes before grouping: 999.996 becomes 1000.00 and only then needs a separator.
    EXPECT_EQ(FormatNumber(999.996, 2), "1,000.00");
    EXPECT_EQ(FormatNumber(0.5, 2), "0.50");
    EXPECT_EQ(FormatNumber(100.0, 0), "100");
}

TEST(NumberFormatRoundTrip, DoubleGivesTheShortestTextThatReadsBack) {
    // The exponent form starts when the integer part has more digits than both 15 and the digits
    // needed to read the value back. 1e15 has 16 integer digits and one significant digit, so it
    // becomes 1E+15, while 1234567890123456 needs all 16 and stays plain. On the small side 0.0001
    // is plain and 0.00001 is not. Negative zero keeps its sign here, unlike in FormatFixed.
    const std::pair<double, const char*> cases[] = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {0.567 * 100, "56.699999999999996"},
        {100.0, "100"},
        {-1.5, "-1.5"},
        {1e14, "100000000000000"},
        {1e15, "1E+15"},
        {1234567890123456.0, "1234567890123456"},
        {1e20, "1E+20"},
        {1.2345678901234568e20, "1.2345678901234568E+20"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1.5e-7, "1.5E-07"},
        {-0.0, "-0"},
        {0.0, "0"},
        {std::numeric_limits<double>::denorm_min(), "5E-324"},
        {DBL_MAX, "1.7976931348623157E+308"},
        {1.618033988749895, "1.618033988749895"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(FormatRoundTrip(value), expected);
}

TEST(NumberFormatRoundTrip, FloatGivesTheShortestTextThatReadsBack) {
    // The same switch happens at seven digits for floats: 1e7f uses an exponent, but 12345678
    // needs its eight digits and stays plain. The smallest float is about 1.4E-45, and 1E-45 is
    // already enough to read it back.
    const std::pair<float, const char*> cases[] = {
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {1.0000001f, "1.0000001"},
        {1234567.0f, "1234567"},
        {12345678.0f, "12345678"},
        {16777216.0f, "16777216"},
        {1e7f, "1E+07"},
        {1e-5f, "1E-05"},
        {FLT_MAX, "3.4028235E+38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {-2.75f, "-2.75"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(FormatRoundTrip(value), expected);
}

TEST(NumberFormatGeneral, OldRuntimeToStringKeepsSevenOrFifteenDigits) {
    EXPECT_EQ(FormatGeneral(0.1f, 7), "0.1");
    EXPECT_EQ(FormatGeneral(1.0000001f, 7), "1");
    // Eight integer digits no longer fit into seven, so the exponent form appears and the last
    // digit is lost to rounding.
    EXPECT_EQ(FormatGeneral(16777216.0f, 7), "1.677722E+07");
    EXPECT_EQ(FormatGeneral(1e7f, 7), "1E+07");
    EXPECT_EQ(FormatGeneral(0.1 + 0.2, 15), "0.3");
    // Shows that the stored value is what gets rounded. The double lies slightly below
    // 1.618033988749895, so the fifteenth digit stays 9 and is not carried upwards.
    EXPECT_EQ(FormatGeneral(1.618033988749895, 15), "1.61803398874989");
    EXPECT_EQ(FormatGeneral(0.567 * 100, 15), "56.7");
    EXPECT_EQ(FormatGeneral(1e15, 15), "1E+15");
    EXPECT_EQ(FormatGeneral(0.00001234, 15), "1.234E-05");
    EXPECT_EQ(FormatGeneral(0.1 + 0.2, 17), "0.30000000000000004");
    // The sign of zero is dropped here, while FormatRoundTrip keeps it.
    EXPECT_EQ(FormatGeneral(-0.0, 15), "0");
}

TEST(NumberFormatJson, WholeFloatsGetAPointZero) {
    // The text matches the round-trip form, with ".0" added only if it has neither a point nor an
    // exponent: 100 becomes 100.0, but 1E+20 stays as it is.
    EXPECT_EQ(FormatFloatJson(100.0), "100.0");
    EXPECT_EQ(FormatFloatJson(0.0f), "0.0");
    EXPECT_EQ(FormatFloatJson(-0.0), "-0.0");
    EXPECT_EQ(FormatFloatJson(0.5f), "0.5");
    EXPECT_EQ(FormatFloatJson(0.1f), "0.1");
    EXPECT_EQ(FormatFloatJson(1e20), "1E+20");
    EXPECT_EQ(FormatFloatJson(1e7f), "1E+07");
    EXPECT_EQ(FormatFloatJson(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(FormatFloatJson(-std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST(NumberFormatInteger, HexDecimalAndBool) {
    EXPECT_EQ(FormatInvariant(255, "X2"), "FF");
    EXPECT_EQ(FormatInvariant(10, "X2"), "0A");
    EXPECT_EQ(FormatInvariant(171, "x2"), "ab");
    // The number after X is a minimum width, so longer results are not cut.
    EXPECT_EQ(FormatInvariant(4096, "X2"), "1000");
    // Negative values show their two's complement bits at the width of the argument: eight digits
    // for int, sixteen for int64_t.
    EXPECT_EQ(FormatInvariant(-1, "X"), "FFFFFFFF");
    EXPECT_EQ(FormatInvariant(int64_t{-1}, "X"), "FFFFFFFFFFFFFFFF");
    // A colour tag's channels, cut to whole numbers the way the log colouring does.
    EXPECT_EQ(FormatInvariant(static_cast<int>(0.92156863f * 255.0f), "X2"), "EB");
    EXPECT_EQ(FormatInvariant(static_cast<int>(0.015686275f * 255.0f), "X2"), "04");
    EXPECT_EQ(FormatInvariant(42, "D5"), "00042");
    EXPECT_EQ(FormatInvariant(-42, "D"), "-42");
    EXPECT_EQ(FormatInvariant(0, "D"), "0");
    EXPECT_EQ(FormatInvariant(1230, ""), "1230");
    // The magnitude of INT64_MIN does not fit into int64_t, so simply negating the value before
    // printing would overflow.
    EXPECT_EQ(FormatInvariant(INT64_MIN, "D"), "-9223372036854775808");
    EXPECT_EQ(FormatInvariant(1234567, "N0"), "1,234,567");
    EXPECT_EQ(FormatInvariant(5, "F2"), "5.00");
    EXPECT_EQ(FormatBool(true), "True");
    EXPECT_EQ(FormatBool(false), "False");
}

TEST(NumberFormatInvariant, StandardLetters) {
    EXPECT_EQ(FormatInvariant(1.25, "F"), "1.25");
    // F without a number means two decimals.
    EXPECT_EQ(FormatInvariant(1.255, "F"), "1.26");
    EXPECT_EQ(FormatInvariant(1.25, "F1"), "1.3");
    EXPECT_EQ(FormatInvariant(0.125f, "F2"), "0.13");
    EXPECT_EQ(FormatInvariant(1234.567, "N2"), "1,234.57");
    // E without a number means six decimals, and its exponent has at least three digits, where the
    // G form below uses two.
    EXPECT_EQ(FormatInvariant(1234.5678, "E"), "1.234568E+003");
    EXPECT_EQ(FormatInvariant(-0.00012, "e2"), "-1.20e-004");
    // P multiplies by 100, keeps two decimals and puts a space before the sign, unlike the custom
    // pattern "0%".
    EXPECT_EQ(FormatInvariant(0.1234, "P"), "12.34 %");
    EXPECT_EQ(FormatInvariant(0.1 + 0.2, "G"), "0.30000000000000004");
    EXPECT_EQ(FormatInvariant(0.1 + 0.2, "R"), "0.30000000000000004");
    EXPECT_EQ(FormatInvariant(0.1f, ""), "0.1");
    // Three digits cannot show the five integer digits of 12345, so the exponent form is used.
    EXPECT_EQ(FormatInvariant(12345.0, "G3"), "1.23E+04");
}

TEST(NumberFormatInvariant, UnsupportedLetterLogsAndFallsBack) {
    // Must exist before the calls, because the test looks for the errors they log.
    LogCapture capture;
    EXPECT_EQ(FormatInvariant(1.5, "Q"), "1.5");
    EXPECT_TRUE(capture.Contains(LogLevel::Error,
                                 "[NumberFormat] Unsupported format \"Q\" for a floating-point number"));
    // The fallback ignores the width as well: "Z2" gives 7, not 07.
    EXPECT_EQ(FormatInvariant(7, "Z2"), "7");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "[NumberFormat] Unsupported format \"Z2\" for an integer"));
}

}  // namespace
}  // namespace Engine
