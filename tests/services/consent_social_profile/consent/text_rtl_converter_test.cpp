/*
 * Compares, in one table, the order in which Hebrew text is stored with the order in which it has
 * to stand to be drawn from left to right.
 */
#include "services/consent_social_profile/consent/text_rtl_converter.h"

#include <gtest/gtest.h>

#include "services/consent_social_profile/consent/utf8_text.h"

namespace UCM {
namespace {

struct RtlCase {
    const char* name;
    std::u32string logical;
    std::u32string drawn;
};

TEST(TextRtlConverterTest, HebrewIsDrawnReversedWithNumbersAndLatinInReadingOrder) {
    // Plain reversal is not enough: "1.0" would come out as "0.1" and a pair of brackets would
    // face outwards. Runs of digits and Latin letters keep their order, and brackets are swapped
    // for their mirror image.
    const RtlCase cases[] = {
        {"empty", U"", U""},
        {"two two-letter words", U"\u05D0\u05D1 \u05D2\u05D3", U"\u05D3\u05D2 \u05D1\u05D0"},
        {"a version keeps its digits in order", U"\u05D2\u05E8\u05E1\u05D4 1.0",
         U"1.0 \u05D4\u05E1\u05E8\u05D2"},
        {"a year", U"\u05D0 2025 \u05D1", U"\u05D1 2025 \u05D0"},
        {"a Latin name", U"\u05DC-Bowfolk!", U"!Bowfolk-\u05DC"},
        {"brackets still open and close", U"(\u05D0)", U"(\u05D0)"},
        {"lines keep their order", U"\u05D0\u05D1\n\u05D2\u05D3", U"\u05D1\u05D0\n\u05D3\u05D2"},
        // A point sits on its letter, so it stays after it.
        {"a point stays on its letter", U"\u05D0\u05B8\u05D1", U"\u05D1\u05D0\u05B8"},
    };
    for (const RtlCase& c : cases)
        EXPECT_EQ(Utf8Text::Decode(TextRtlConverter::SwitchRTL(Utf8Text::Encode(c.logical))), c.drawn)
            << c.name;
}

}  // namespace
}  // namespace UCM
