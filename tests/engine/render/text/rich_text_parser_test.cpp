/*
 * Checks the rich text parser against the UI's own tag stripper and against hand-written
 * expectations. Parse turns a tagged string and a base style into a flat list of characters that
 * each carry their style, so the tests first compare the characters and then read the styles by
 * index. ParseColor and DecodeUtf8 are also called directly with malformed input.
 */
#include "engine/render/text/rich_text_parser.h"

#include <gtest/gtest.h>

#include "engine/ui/rich_text.h"

namespace {

using Engine::Color;
using Engine::RichTextParser;

// Re-encodes code points as one, two or three bytes, which covers the strings used here: U+20AC,
// the euro sign, becomes E2 82 AC.
std::string Utf8(const std::vector<Engine::StyledChar>& chars) {
    std::string s;
    for (const auto& c : chars) {
        const char32_t cp = c.codepoint;
        if (cp < 0x80) {
            s.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            s.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return s;
}

// The drawer must show exactly the characters the UI measures.
TEST(RichTextParserTest, LeavesTheSameCharactersAsStripTags) {
    for (const char* text :
         {"plain", "<b>bold</b> and <i>it</i>", "<color=#ff0000>red</color>", "<size=30>big</size>",
          "a < b > c", "<bogus>kept</bogus>", "<b=1>kept</b>", "<color>kept", "</color>closing",
          "<material=2>m</material>", "unclosed <b", "Größe €5", "<color=\"red\">q</color>",
          "<space=42>Gems 50", "</space>kept", "<space>kept"}) {
        EXPECT_EQ(Utf8(RichTextParser::Parse(text, {}, true)), Engine::RichText::StripTags(text)) << text;
    }
}

TEST(RichTextParserTest, NestedTagsRestoreWhatTheyReplaced) {
    Engine::TextStyle base;
    base.size = 12;
    const auto chars = RichTextParser::Parse(
        "<color=red>a<color=#00ff00>b</color>c</color>d<size=20><b>e</b>f</size>g", base, true);
    // The indices below rely on this match, so a mismatch has to stop the test before chars[6] is
    // read.
    ASSERT_EQ(Utf8(chars), "abcdefg");
    EXPECT_EQ(chars[0].style.color, Color::red());
    EXPECT_EQ(chars[1].style.color, Color::green());
    EXPECT_EQ(chars[2].style.color, Color::red());
    EXPECT_FALSE(chars[3].style.color.has_value());
    EXPECT_TRUE(chars[4].style.bold);
    EXPECT_EQ(chars[4].style.size, 20);
    EXPECT_FALSE(chars[5].style.bold);
    EXPECT_EQ(chars[5].style.size, 20);
    EXPECT_EQ(chars[6].style.size, 12);
}

TEST(RichTextParserTest, ColoursByHexAndName) {
    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    // Two hex digits make a channel, so the trailing 80 is 128 of 255 as alpha. Five digits, a
    // non-hex digit and an unknown name must give nullopt, not some fallback colour.
    for (const Case& c :
         {Case{"#ff0000", Color::red()}, Case{"#00ff0080", Color(0, 1, 0, 128 / 255.0f)},
          Case{"#00f", Color::blue()}, Case{"white", Color::white()}, Case{"'black'", Color::black()},
          Case{"#12345", std::nullopt}, Case{"#gg0000", std::nullopt}, Case{"mauve", std::nullopt}}) {
        EXPECT_EQ(RichTextParser::ParseColor(c.text), c.expected) << c.text;
    }
}

TEST(RichTextParserTest, BrokenUtf8ReadsAsReplacementCharacters) {
    size_t at = 0;
    // E2 announces three bytes and only two are there; one replacement character stands for both,
    // leaving the position at 2.
    const std::string cut = "\xE2\x82";
    EXPECT_EQ(RichTextParser::DecodeUtf8(cut, at), 0xFFFDu);
    EXPECT_EQ(at, cut.size());
    at = 0;
    const std::string stray = "\x80x";
    EXPECT_EQ(RichTextParser::DecodeUtf8(stray, at), 0xFFFDu);
    // The stray byte used up just itself, so the next call reads the x.
    EXPECT_EQ(RichTextParser::DecodeUtf8(stray, at), U'x');
}

}  // namespace
