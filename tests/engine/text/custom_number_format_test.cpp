/*
 * Checks number patterns built from placeholders such as "#,##0.00", mostly through
 * FormatInvariant and at the end through FormatCustomPattern on a DecimalNumber. The expected
 * texts show two steps: a float is first reduced to seven significant digits and a double to
 * fifteen, then the pattern rounds halves away from zero. Integers skip the first step and keep
 * all their digits.
 */
#include "engine/text/custom_number_format.h"

#include <gtest/gtest.h>

#include "engine/text/number_format.h"

namespace Engine {
namespace {

// Kept apart from DoubleCase because the type of the value decides how many digits survive. Held
// as a double, 1.005f would stay 1.00499999523 and "#.##" would give 1 in place of 1.01.
struct FloatCase {
    float value;
    const char* format;
    const char* expected;
};

struct DoubleCase {
    double value;
    const char* format;
    const char* expected;
};

TEST(CustomNumberFormat, CounterPatternsOnFloats) {
    const FloatCase cases[] = {
        {9999.0f, "#", "9999"},
        {15.0f, "#", "15"},
        {15.5f, "#", "16"},
        {999999.0f / 1000.0f, "#", "1000"},
        {9999999.0f / 1000.0f / 1000.0f, "#", "10"},
        {5e9f / 1000.0f / 1000.0f, "#", "5000"},
        {0.3f, "#", ""},  // below one half "#" writes nothing
        {0.5f, "#", "1"},
        {-0.3f, "#", ""},
        {15.5f, "#.##", "15.5"},
        {15.0f, "#.##", "15"},
        {0.5f, "#.##", ".5"},
        {1.005f, "#.##", "1.01"},  // float 1.00499999523, seven digits 1.005000
        {2.25f, "0.0", "2.3"},
        {0.0f, "0.0", "0.0"},
        {-0.04f, "0.0", "0.0"},
        {-2.25f, "0.0", "-2.3"},
        {9.96f, "0.0", "10.0"},
        {1.5f, "0.##", "1.5"},
        {2.0f, "0.##", "2"},
        {0.125f, "0.##", "0.13"},
        {0.001f, "0.##", "0"},
        {1.5f, "0.#", "1.5"},
        {1.23456f, "0.###", "1.235"},
        {12.5f, "0.####", "12.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatInvariant(c.value, c.format), c.expected) << c.value << " \"" << c.format << '"';
    }
}

TEST(CustomNumberFormat, IntegersPadWithZeroPlaceholders) {
    EXPECT_EQ(FormatInvariant(7, "00"), "07");
    EXPECT_EQ(FormatInvariant(12, "00"), "12");
    EXPECT_EQ(FormatInvariant(123, "00"), "123");
    EXPECT_EQ(FormatInvariant(0, "00"), "00");
    // The minus sign does not use up a placeholder: two digits are still written after it.
    EXPECT_EQ(FormatInvariant(-7, "00"), "-07");
    EXPECT_EQ(FormatInvariant(5, "000.0"), "005.0");
    EXPECT_EQ(FormatInvariant(0, "#"), "");
    // This is 2^53 + 1, the first positive integer that a double cannot hold.
    EXPECT_EQ(FormatInvariant(int64_t{9007199254740993}, "0"),
              "9007199254740993");  // exact, no double on the way
}

TEST(CustomNumberFormat, GroupsScalingSectionsAndLiterals) {
    // A negative section writes its own sign, so -1.25 becomes (1.3) without a minus. Percent
    // multiplies by 100 before rounding: 0.256 becomes 25.6 and then 26%. With "0,," the value
    // 1234567890 is divided by 1000 twice, giving 1234.56789 and then 1235.
    const DoubleCase cases[] = {
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {0.0, "#,##0.00", "0.00"},
        {1234.0, "#,#", "1,234"},
        {123.0, "#,#", "123"},
        {1234567.0, "0,", "1235"},  // a comma before the point scales by 1000
        {1234567890.0, "0,,", "1235"},
        {-1.25, "0.0;(0.0);zero", "(1.3)"},
        {0.0, "0.0;(0.0);zero", "zero"},
        {0.01, "0.0;(0.0);zero", "zero"},  // rounds to zero: the zero section
        {2.0, "0.0;(0.0)", "2.0"},
        {-2.0, "0.0;", "-2.0"},  // an empty negative section falls back to the first
        {0.256, "0%", "26%"},
        {12345.678, "0.00E+00", "1.23E+04"},
        {0.00012, "0.0e0", "1.2e-4"},
        {5.0, "'#'0", "#5"},
        {5.0, "\\#0", "#5"},
        {5.0, "\"x\"0\"y\"", "x5y"},
        {3.0, "0 pts", "3 pts"},
        {1.5, "0.0.0", "1.50"},  // a second point is not echoed
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatInvariant(c.value, c.format), c.expected) << c.value << " \"" << c.format << '"';
    }
}

TEST(CustomNumberFormat, DoublesUseFifteenDigits) {
    EXPECT_EQ(FormatInvariant(1.45, "0.0"), "1.5");
    // The sum is stored as 0.30000000000000004. The pattern has room for 17 decimals, but only
    // fifteen digits reach it, and "#" drops the zeros.
    EXPECT_EQ(FormatInvariant(0.1 + 0.2, "0.#################"), "0.3");
    EXPECT_EQ(FormatInvariant(1e20, "0"), "100000000000000000000");
}

TEST(CustomNumberFormat, PatternWorksOnGivenDigits) {
    DecimalNumber number = DecimalNumber::FromInteger(-1234);
    EXPECT_EQ(FormatCustomPattern(number, "#,##0"), "-1,234");
    // A default-constructed DecimalNumber formats as zero.
    EXPECT_EQ(FormatCustomPattern(DecimalNumber{}, "0.00"), "0.00");
}

}  // namespace
}  // namespace Engine
