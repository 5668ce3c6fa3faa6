/*
 * Checks the parsers that turn text into integers, doubles, floats and bools by way of their
 * optional results: a value where the text is accepted, none where it is refused. Tables of good
 * and bad texts cover one kind of value after another. The round-trip test then passes numbers
 * through the formatter and back through the parser and compares raw bits, so the two sides have
 * to agree exactly.
 */
#include "engine/text/number_parse.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/text/number_format.h"

namespace Engine {
namespace {

using namespace std::string_view_literals;

TEST(NumberParseInt, AcceptsWhatTheRuntimeAccepts) {
    EXPECT_EQ(TryParseInt("42"), 42);
    EXPECT_EQ(TryParseInt(" 42 "), 42);
    EXPECT_EQ(TryParseInt("\t-17\r\n"), -17);
    EXPECT_EQ(TryParseInt("+7"), 7);
    EXPECT_EQ(TryParseInt("007"), 7);
    EXPECT_EQ(TryParseInt("-2147483648"), INT32_MIN);
    EXPECT_EQ(TryParseInt("2147483647"), INT32_MAX);
    // The sv suffix gives the literal its full length, so the trailing NULs reach the parser and
    // have to be trimmed like white space. A plain literal would end at the first NUL.
    EXPECT_EQ(TryParseInt("12\0\0"sv), 12);
    EXPECT_EQ(TryParseInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(TryParseInt64("-9223372036854775808"), INT64_MIN);
}

TEST(NumberParseInt, RejectsMalformedAndOutOfRange) {
    // 2147483648 and -2147483649 lie one past the int limits, and the last text does not fit 64
    // bits either. Such texts give no value; they are neither wrapped nor clamped.
    for (const char* text : {"", " ", "-", "+", "2147483648", "-2147483649", "1.0", "1e3", "0x10", "1 2",
                             "--1", "1,000", "abc", "99999999999999999999"}) {
        EXPECT_FALSE(TryParseInt(text).has_value()) << '"' << text << '"';
    }
    EXPECT_FALSE(TryParseInt64("9223372036854775808").has_value());
    EXPECT_FALSE(TryParseInt64("-9223372036854775809").has_value());
}

TEST(NumberParseDouble, AcceptsDecimalTextsGroupsAndSymbols) {
    // A comma after a digit is skipped with no check for groups of three, so "1,5" reads as 15,
    // while ",5" is refused further down. In the last row the exponent counts by its value, 3,
    // however many zeros lead it.
    const std::pair<const char*, double> cases[] = {
        {"1.5", 1.5},
        {" -2.25 ", -2.25},
        {"1,234.5", 1234.5},
        {"1,5", 15.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"+3", 3.0},
        {"1E+20", 1e20},
        {"1e-5", 1e-5},
        {"2.5E3", 2500.0},
        {"0.1", 0.1},
        {"100.0", 100.0},
        {"1e0000000000000000000003", 1000.0},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(TryParseDouble(text), expected) << text;
    EXPECT_EQ(TryParseDouble("Infinity"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(TryParseDouble("-infinity"), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(*TryParseDouble("NaN")));
    // Too large a double is accepted and becomes an infinity with the text's sign, unlike the
    // integer parsers, which refuse what is out of range.
    EXPECT_EQ(TryParseDouble("1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(TryParseDouble("-1e400"), -std::numeric_limits<double>::infinity());
    const auto tiny = TryParseDouble("-1e-400");
    ASSERT_TRUE(tiny.has_value());
    // -0.0 compares equal to 0.0, so this check would pass with the sign lost; the signbit check
    // below is what tells them apart.
    EXPECT_EQ(*tiny, 0.0);
    EXPECT_TRUE(std::signbit(*tiny));
    EXPECT_TRUE(std::signbit(*TryParseDouble("-0")));
}

TEST(NumberParseDouble, RejectsMalformed) {
    for (const char* text : {"", " ", ".", "-", "1.2.3", "1e", "1e+", "e5", ",5", "abc", "1 2", "0x1p3",
                             "inf", "1.5f", "--1", "1-"}) {
        EXPECT_FALSE(TryParseDouble(text).has_value()) << '"' << text << '"';
        EXPECT_FALSE(TryParseFloat(text).has_value()) << '"' << text << '"';
    }
}

TEST(NumberParseFloat, RoundsOnceFromTheText) {
    EXPECT_EQ(TryParseFloat("0.1"), 0.1f);
    EXPECT_EQ(TryParseFloat("3.4028235E+38"), FLT_MAX);
    // 16777217 is 2^24 + 1, half way between the floats 16777216 and 16777218; the tie goes to the
    // even mantissa.
    EXPECT_EQ(TryParseFloat("16777217"), 16777216.0f);
    EXPECT_EQ(TryParseFloat("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(TryParseFloat("1E-45"), std::numeric_limits<float>::denorm_min());
}

// Copies the value's bytes into a zeroed 64-bit word, so the bytes a float does not fill stay
// zero. Comparing these words tells -0.0 from 0.0, which == does not.
template <typename T>
uint64_t Bits(T value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof value);
    return bits;
}

TEST(NumberParseRoundTrip, StoredTextsReadBackToTheSameBits) {
    // 0.1 + 0.2 needs 17 significant digits to read back unchanged, and the smallest denormal and
    // DBL_MAX sit at the ends of the range.
    const double doubles[] = {
        0.1,  1.0 / 3.0,     0.1 + 0.2, -123456.789,       1e15,
        1e16, 1e-300,        DBL_MAX,   DBL_MIN,           std::numeric_limits<double>::denorm_min(),
        -0.0, 6.02214076e23, 4.35,      9007199254740993.0};
    for (const double value : doubles) {
        const std::string text = FormatRoundTrip(value);
        const auto back = TryParseDouble(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(Bits(*back), Bits(value)) << text;
        const auto json = TryParseDouble(FormatFloatJson(value));
        ASSERT_TRUE(json.has_value());
        EXPECT_EQ(Bits(*json), Bits(value));
    }
    const float floats[] = {0.1f,
                            1.0f / 3.0f,
                            16777216.0f,
                            1.0000001f,
                            FLT_MAX,
                            FLT_MIN,
                            std::numeric_limits<float>::denorm_min(),
                            -0.0f,
                            123.456f,
                            2.9f};
    for (const float value : floats) {
        const std::string text = FormatRoundTrip(value);
        const auto back = TryParseFloat(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(Bits(*back), Bits(value)) << text;
    }
}

TEST(NumberParseBool, AnyCaseWithWhiteSpace) {
    EXPECT_EQ(TryParseBool("True"), true);
    EXPECT_EQ(TryParseBool("false"), false);
    EXPECT_EQ(TryParseBool("  TRUE \n"), true);
    // NULs are trimmed at both ends here; without sv the literal would be empty, as its first
    // character is a NUL.
    EXPECT_EQ(TryParseBool("\0fAlSe\0"sv), false);
    EXPECT_EQ(TryParseBool(FormatBool(true)), true);
    for (const char* text : {"", " ", "1", "0", "yes", "Tru", "truee", "t rue"}) {
        EXPECT_FALSE(TryParseBool(text).has_value()) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace Engine
