/*
 * Checks the rewriting of Devanagari text into the codes of a legacy font, where the order is that
 * of the drawn glyphs and not of the typed letters. Results are decoded and compared by code
 * point, since several glyph codes lie outside ASCII. The replace helper and the size of the
 * output have tests of their own.
 */
#include "services/consent_social_profile/consent/unicode_to_kruti.h"

#include <gtest/gtest.h>

#include <string>

#include "services/consent_social_profile/consent/utf8_text.h"

namespace UCM {
namespace {

struct KrutiCase {
    const char* name;
    std::u32string unicode;
    std::u32string glyphs;
};

TEST(UnicodeToKrutiTest, DevanagariBecomesTheLegacyGlyphCodes) {
    // Two signs change place. Short i is typed after its consonant but drawn before it, so ka plus
    // i becomes "f" and then "d". Reph is typed before a letter but drawn behind it and its vowel
    // sign, so "dekZ" ends in "Z". Straight quotes become an opening glyph first and a closing one
    // next.
    const KrutiCase cases[] = {
        {"vowel a", U"\u0905", U"v"},
        {"vowel aa", U"\u0906", U"vk"},
        {"vowel ii", U"\u0908", U"bZ"},
        {"ka kha ga", U"\u0915\u0916\u0917", U"d[kx"},
        {"short i moves before its consonant", U"\u0915\u093F", U"fd"},
        {"short i moves before the whole conjunct", U"\u0938\u094D\u0915\u093F", U"fLd"},
        {"reph moves behind the letter it sits on", U"\u0915\u0930\u094D\u092E", U"deZ"},
        {"reph takes the vowel sign with it", U"\u0915\u0930\u094D\u092E\u093E", U"dekZ"},
        {"a reph at the very start stays", U"\u0930\u094D\u092E", U"j~e"},
        {"conjunct tra", U"\u0924\u094D\u0930", U"="},
        {"conjunct jna", U"\u091C\u094D\u091E", U"K"},
        {"digits", U"\u0967\u0968\u0969", U"\u0192\u201E\u2026"},
        {"danda", U"\u0915\u0964", U"dA"},
        {"straight quotes open and close", U"'\u0915' \"\u0915\"", U"^d* \u00DFd\u00DE"},
        {"brackets", U"(\u0915)", U"\u00BCd\u00BD"},
        {"a precomposed nukta letter splits", U"\u095B", U"t+"},
    };
    for (const KrutiCase& c : cases)
        EXPECT_EQ(Utf8Text::Decode(UnicodeToKruti::Convert(Utf8Text::Encode(c.unicode))), c.glyphs) << c.name;
}

TEST(UnicodeToKrutiTest, ReplaceFirstOccurrenceLeavesTheRest) {
    EXPECT_EQ(UnicodeToKruti::ReplaceFirstOccurrence("a-b-c", "-", "+"), "a+b-c");
    EXPECT_EQ(UnicodeToKruti::ReplaceFirstOccurrence("abc", "x", "+"), "abc");
    // An empty search string would match at position 0, so it needs its own rule: the text stays
    // as it is.
    EXPECT_EQ(UnicodeToKruti::ReplaceFirstOccurrence("abc", "", "+"), "abc");
}

// Many rephs and short-i signs in a row, and bytes that are no text: each pass ends and the
// result stays within a fixed factor of the input.
TEST(UnicodeToKrutiTest, HostileInputEndsAndStaysBounded) {
    std::string many;
    for (int i = 0; i < 200; ++i) many += Utf8Text::Encode(U"\u0930\u094D\u093F");
    const std::string inputs[] = {many, std::string("\xE0\xA4", 2), std::string(500, '\''),
                                  Utf8Text::Encode(U"\u093F\u093F\u0930\u094D")};
    for (const std::string& input : inputs) {
        const std::string out = UnicodeToKruti::Convert(input);
        // The fixed 8 leaves room for tiny inputs: the two-byte one may give at most 16 bytes, and
        // the 1800 bytes of many at most 7208.
        EXPECT_LE(out.size(), input.size() * 4 + 8);
    }
}

}  // namespace
}  // namespace UCM
