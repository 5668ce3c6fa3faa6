/*
 * Checks the way from text to colour and back, and the conversions between float Color, byte
 * Color32 and HSV. Parsing takes '#' with hex digits or a colour name, while formatting writes the
 * digits without '#', so a caller has to add it before parsing the result again.
 */
#include "engine/math/color_utility.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/engine/math/math_test_helpers.h"

using Engine::Color;
using Engine::Color32;
using Engine::ColorUtility;

namespace {

TEST(ColorUtility, ParsesHexAndNamedColours) {
    struct Case {
        const char* text;
        std::optional<Color32> expected;
    };
    // Three, four, six and eight digits are accepted, and five or ten are not. A short form
    // doubles each digit, so the 8 in "#F008" becomes 0x88, and alpha is 255 where none is given.
    // Names ignore case but must match as a whole.
    const Case cases[] = {
        {"#FFFF00", Color32{255, 255, 0, 255}},
        {"#ffff00", Color32{255, 255, 0, 255}},
        {"#12345678", Color32{0x12, 0x34, 0x56, 0x78}},
        {"#F00", Color32{255, 0, 0, 255}},
        {"#F008", Color32{255, 0, 0, 0x88}},
        {"#aBcDeF", Color32{0xAB, 0xCD, 0xEF, 255}},
        {"red", Color32{255, 0, 0, 255}},
        {"Orange", Color32{255, 165, 0, 255}},
        {"lightblue", Color32{173, 216, 230, 255}},
        {"FFFF00", std::nullopt},  // hex needs '#'
        {"#FFFF0", std::nullopt},
        {"#FFFF00FF00", std::nullopt},
        {"#GG0000", std::nullopt},
        {"#", std::nullopt},
        {"", std::nullopt},
        {"reddish", std::nullopt},
        {" #FF0000", std::nullopt},
    };
    for (const Case& c : cases) {
        Color32 out{1, 2, 3, 4};
        const bool ok = ColorUtility::TryParseHtmlString(c.text, out);
        EXPECT_EQ(ok, c.expected.has_value()) << c.text;
        EXPECT_EQ(out, c.expected.value_or(Color32{1, 2, 3, 4})) << c.text;  // untouched on failure
    }
    // The float overload divides each byte by 255, so 0x80 is 128 / 255 and not exactly a half.
    Color f;
    ASSERT_TRUE(ColorUtility::TryParseHtmlString("#FF800080", f));
    EXPECT_TRUE(MathTest::Near(f, Color(1.0f, 128 / 255.0f, 0.0f, 128 / 255.0f)));
}

TEST(ColorUtility, FormatsUpperCaseHexWithoutHash) {
    // 0.5 * 255 = 127.5 rounds up to 128, which is 80 in hex, and 0.25 * 255 = 63.75 rounds to 64,
    // which is 40. The 1.5 and -1 are clamped to FF and 00.
    const std::tuple<Color, const char*, const char*> cases[] = {
        {Color(1, 1, 0, 1), "FFFF00", "FFFF00FF"},
        {Color(0, 0, 0, 0), "000000", "00000000"},
        {Color(0.5f, 0.25f, 1.5f, -1), "8040FF", "8040FF00"},  // rounded, clamped
        {Color::yellow(), "FFEB04", "FFEB04FF"},
    };
    for (const auto& [color, rgb, rgba] : cases) {
        EXPECT_EQ(ColorUtility::ToHtmlStringRGB(color), rgb);
        EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(color), rgba);
    }
    // Bytes below 0x10 keep their leading zero, or the digits after them would shift.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color32{0xAB, 0x01, 0x10, 0xFE}), "AB0110FE");
    // Formatting then parsing gives back the same bytes.
    Color32 back;
    ASSERT_TRUE(ColorUtility::TryParseHtmlString(
        "#" + ColorUtility::ToHtmlStringRGBA(Color32{9, 99, 199, 249}), back));
    EXPECT_EQ(back, (Color32{9, 99, 199, 249}));
}

TEST(Color, ConversionsAndHsv) {
    EXPECT_EQ(Color32(Color(1, 0.5f, 0, 1)), (Color32{255, 128, 0, 255}));
    const Color widened = Color32{255, 0, 51, 255};
    // 51 / 255 is 0.2, so this byte widens without visible rounding.
    EXPECT_TRUE(MathTest::Near(widened, Color(1, 0, 0.2f, 1)));
    float h = 0, s = 0, v = 0;
    // Half-bright cyan: the hue is 180 of 360 degrees, saturation is full because red is 0, and
    // the value is the largest channel.
    Color::RGBToHSV(Color(0, 0.5f, 0.5f), h, s, v);
    EXPECT_NEAR(h, 0.5f, 1e-6f);
    EXPECT_NEAR(s, 1.0f, 1e-6f);
    EXPECT_NEAR(v, 0.5f, 1e-6f);
    EXPECT_TRUE(MathTest::Near(Color::HSVToRGB(h, s, v), Color(0, 0.5f, 0.5f)));
    // A third of the circle is 120 degrees, pure green.
    EXPECT_TRUE(MathTest::Near(Color::HSVToRGB(1.0f / 3, 1, 1), Color::green()));
    EXPECT_TRUE(
        MathTest::Near(Color::Lerp(Color::black(), Color::white(), 0.25f), Color(0.25f, 0.25f, 0.25f, 1)));
}

}  // namespace
