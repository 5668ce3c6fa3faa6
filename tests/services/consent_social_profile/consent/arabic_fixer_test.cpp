#include "services/consent_social_profile/consent/arabic_fixer.h"

#include <gtest/gtest.h>

#include <string>

#include "services/consent_social_profile/consent/arabic_fixer_tool.h"
#include "services/consent_social_profile/consent/arabic_table.h"
#include "services/consent_social_profile/consent/utf8_text.h"

namespace UCM {
namespace {

std::u32string Shaped(const std::u32string& logical, bool showTashkeel = false, bool hinduNumbers = true) {
    return Utf8Text::Decode(ArabicFixer::Fix(Utf8Text::Encode(logical), showTashkeel, hinduNumbers));
}

struct ShapeCase {
    const char* name;
    std::u32string logical;
    std::u32string drawn;  // left to right
};

// Short words in reading order, and the presentation forms a left-to-right renderer must draw.
TEST(ArabicFixerTest, ShortWordsTakeTheirJoinedFormsInDrawingOrder) {
    const ShapeCase cases[] = {
        {"beh alone is isolated", U"\u0628", U"\uFE8F"},
        {"beh beh: initial then final", U"\u0628\u0628", U"\uFE90\uFE91"},
        {"three behs: initial, medial, final", U"\u0628\u0628\u0628", U"\uFE90\uFE92\uFE91"},
        {"dal never joins the letter after it", U"\u062F\u0628", U"\uFE8F\uFEA9"},
        {"beh before dal joins it", U"\u0628\u062F", U"\uFEAA\uFE91"},
        {"lam alef is one ligature", U"\u0644\u0627", U"\uFEFB"},
        {"lam with hamza-above alef", U"\u0644\u0623", U"\uFEF7"},
        {"lam alef after a joining letter takes its final form", U"\u0628\u0644\u0627", U"\uFEFC\uFE91"},
        // A lam-alef joins nothing after it, so the last lam stands alone.
        {"lam alef lam", U"\u0644\u0627\u0644", U"\uFEDD\uFEFB"},
        {"teh marbuta ends a word in its final form", U"\u0628\u0629", U"\uFE94\uFE91"},
        {"hamza joins neither side", U"\u0628\u0621\u0628", U"\uFE8F\uFE80\uFE8F"},
        {"alef maksura takes the Farsi yeh forms", U"\u0628\u0649", U"\uFBFD\uFE91"},
        {"Persian gaf joins both sides", U"\u06AF\u06AF\u06AF", U"\uFB93\uFB95\uFB94"},
        {"a blank breaks joining", U"\u0628 \u0628", U"\uFE8F \uFE8F"},
    };
    for (const ShapeCase& c : cases) EXPECT_EQ(Shaped(c.logical), c.drawn) << c.name;
}

TEST(ArabicFixerTest, LatinWordsAndNumbersKeepTheirReadingOrderInsideTheReversedLine) {
    EXPECT_EQ(Shaped(U"\u0628 ABC 123", false, false), U"123 ABC \uFE8F");
    EXPECT_EQ(Shaped(U"\u0628 ABC 123", false, true), U"\u0661\u0662\u0663 ABC \uFE8F");
    // A decimal point stays inside its number.
    EXPECT_EQ(Shaped(U"\u0628 1.5", false, false), U"1.5 \uFE8F");
}

TEST(ArabicFixerTest, BracketsAreMirroredBetweenArabicLettersButNotInsideLatin) {
    // The opening bracket read first is drawn at the right end, as a closing glyph.
    EXPECT_EQ(Shaped(U"(\u0628"), U"\uFE8F)");
    EXPECT_EQ(Shaped(U"\u0628 (\u0628)"), U"(\uFE8F) \uFE8F");
    EXPECT_EQ(Shaped(U"\u0628 f(x) go", false, false), U"f(x) go \uFE8F");
}

TEST(ArabicFixerTest, DiacriticsAreDroppedOrKeptOnTheirLetter) {
    const std::u32string behFathaBeh = U"\u0628\u064E\u0628";
    // Joining looks through the mark: the two behs still join.
    EXPECT_EQ(Shaped(behFathaBeh, false), U"\uFE90\uFE91");
    EXPECT_EQ(Shaped(behFathaBeh, true), U"\uFE90\uFE91\u064E");
    // A mark on the alef of a lam-alef stays on the ligature.
    EXPECT_EQ(Shaped(U"\u0644\u0627\u064B", true), U"\uFEFB\u064B");
    // The ready-made shadda-with-vowel marks go with the diacritics when combined.
    EXPECT_EQ(Utf8Text::Decode(ArabicFixer::Fix(Utf8Text::Encode(U"\u0628\uFC60\u0628"), false, true, true)),
              U"\uFE90\uFE91");
}

TEST(ArabicFixerTest, LinesKeepTheirOrderAndAreShapedOneByOne) {
    EXPECT_EQ(Shaped(U"\u0628\u0628\n\u0644\u0627"), U"\uFE90\uFE91\n\uFEFB");
}

TEST(ArabicFixerTest, NotRightToLeftKeepsLowerCaseLatinWordsAndShapesTheRest) {
    const std::string text = Utf8Text::Encode(U"\u0628\u0628 play \u062F\u0628 now");
    EXPECT_EQ(Utf8Text::Decode(ArabicFixer::Fix(text, false)), U"\uFE90\uFE91 play \uFE8F\uFEA9 now ");
    EXPECT_EQ(ArabicFixer::Fix(text, true), ArabicFixer::Fix(text));
}

TEST(ArabicFixerTest, TheTableMapsEveryLetterToAPresentationFormAndLeavesTheRest) {
    EXPECT_EQ(ArabicTable::Instance().Mappings().size(), 42u);
    EXPECT_EQ(ArabicTable::Instance().Convert(0x0627), 0xFE8Du);
    EXPECT_EQ(ArabicTable::Instance().Convert(0x067E), 0xFB56u);
    EXPECT_EQ(ArabicTable::Instance().Convert(U'A'), U'A');
    for (const ArabicMapping& mapping : ArabicTable::Instance().Mappings())
        EXPECT_TRUE((mapping.to >= 0xFE80 && mapping.to <= 0xFEFC) ||
                    (mapping.to >= 0xFB50 && mapping.to <= 0xFBFF))
            << std::hex << static_cast<uint32_t>(mapping.from);
}

// Texts come from settings and the network: nothing read makes the output grow past its input.
TEST(ArabicFixerTest, AnyBytesGiveBoundedValidOutput) {
    const std::string inputs[] = {std::string("\xFF\xFE\x80", 3), std::string("\xD9", 1),
                                  std::string("\xD9\x84\xD8", 3), std::string(1000, '\xD9'),
                                  std::string("\xED\xA0\x80", 3), std::string("\n\n\n")};
    for (const std::string& input : inputs) {
        const std::string out = ArabicFixer::Fix(input, true, true);
        EXPECT_LE(out.size(), input.size() * 3 + 3);
        EXPECT_EQ(Utf8Text::Encode(Utf8Text::Decode(out)), out);
    }
}

}  // namespace
}  // namespace UCM
