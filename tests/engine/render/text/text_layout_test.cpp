#include "engine/render/text/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::TextAnchor;
using Engine::TextBlock;
using Engine::TextLayout;

// Every character half the size wide ("i" a quarter), lines 1.25 x the size apart, bold a tenth
// wider; "AV" kerns by -1.
class FakeMetrics : public Engine::IFontMetrics {
public:
    LineMetrics Line(const Engine::FontFace& f) const override {
        return {static_cast<float>(f.size), f.size * 0.25f, f.size * 1.25f};
    }
    float Advance(const Engine::FontFace& f, char32_t c) const override {
        return f.size * (c == U'i' ? 0.25f : 0.5f) * (f.bold ? 1.1f : 1.0f);
    }
    float Kerning(const Engine::FontFace&, char32_t l, char32_t r) const override {
        return l == U'A' && r == U'V' ? -1.0f : 0.0f;
    }
};

std::string Visible(const Engine::TextLayoutResult& r) {
    std::string s;
    for (const auto& g : r.glyphs) s.push_back(static_cast<char>(g.codepoint));
    return s;
}

TEST(TextLayoutTest, WrapsAtSpacesAndAWordLongerThanTheLineStandsAlone) {
    const FakeMetrics m;
    TextBlock block;
    block.fontSize = 10;  // 5 wide per character
    block.wrap = true;
    block.width = 40;  // 8 characters
    const auto r = TextLayout::Layout("one two three extraordinary x", block, m);
    EXPECT_EQ(r.lineCount, 4);
    EXPECT_EQ(Visible(r), "onetwothreeextraordinaryx");
    // Lines: "one two" | "three" | "extraordinary" | "x".
    float lastBaseline = -1.0f;
    std::vector<float> starts;
    for (const auto& g : r.glyphs) {
        if (g.baseline != lastBaseline) starts.push_back(g.x);
        lastBaseline = g.baseline;
    }
    EXPECT_EQ(starts, (std::vector<float>{0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(r.width, 12 * 5 + 2.5f);  // "extraordinary" has one narrow i
    EXPECT_FLOAT_EQ(r.height, 4 * 12.5f);
    EXPECT_FLOAT_EQ(r.glyphs.back().baseline, 3 * 12.5f + 10);
}

TEST(TextLayoutTest, AlignsLinesInTheBoxAndTruncatesWhatDoesNotFit) {
    const FakeMetrics m;
    TextBlock block;
    block.fontSize = 10;
    block.width = 100;
    block.height = 30;
    block.alignment = TextAnchor::MiddleCenter;
    auto r = TextLayout::Layout("ab\nabcd", block, m);
    // Two lines of 25 in a box of 30: 2.5 above; "ab" centred at (100 - 10) / 2.
    EXPECT_FLOAT_EQ(r.glyphs[0].x, 45.0f);
    EXPECT_FLOAT_EQ(r.glyphs[0].baseline, 2.5f + 10.0f);
    EXPECT_FLOAT_EQ(r.glyphs[2].x, 40.0f);
    block.alignment = TextAnchor::LowerRight;
    r = TextLayout::Layout("ab\nabcd", block, m);
    EXPECT_FLOAT_EQ(r.glyphs[0].x, 90.0f);
    EXPECT_FLOAT_EQ(r.glyphs[5].baseline, 30.0f - 2.5f);
    block.height = 20;
    block.alignment = TextAnchor::UpperLeft;
    block.truncate = true;
    r = TextLayout::Layout("ab\nabcd\nx", block, m);
    EXPECT_EQ(Visible(r), "ab");
    // The size is still the whole text's.
    EXPECT_EQ(r.lineCount, 3);
}

TEST(TextLayoutTest, TagsStyleWithoutTakingRoomAndRaiseTheirLine) {
    const FakeMetrics m;
    TextBlock block;
    block.fontSize = 10;
    const auto r = TextLayout::Layout("a<b>b</b><color=#ff0000>c</color><size=20>d</size>\ne", block, m);
    ASSERT_EQ(Visible(r), "abcde");
    EXPECT_FLOAT_EQ(r.glyphs[1].x, 5.0f);
    EXPECT_TRUE(r.glyphs[1].face.bold);
    EXPECT_FLOAT_EQ(r.glyphs[2].x, 5.0f + 5.5f);
    ASSERT_TRUE(r.glyphs[2].color.has_value());
    EXPECT_EQ(*r.glyphs[2].color, Engine::Color::red());
    EXPECT_FALSE(r.glyphs[3].color.has_value());
    EXPECT_EQ(r.glyphs[3].face.size, 20);
    // The first line takes the big glyph's ascent and line height.
    EXPECT_FLOAT_EQ(r.glyphs[0].baseline, 20.0f);
    EXPECT_FLOAT_EQ(r.glyphs[4].baseline, 25.0f + 10.0f);
    EXPECT_FLOAT_EQ(r.width, 5 + 5.5f + 5 + 10);
    // Without rich text the tags are plain characters.
    block.richText = false;
    EXPECT_EQ(Visible(TextLayout::Layout("<b>x</b>", block, m)), "<b>x</b>");
}

TEST(TextLayoutTest, KerningTightensPairsOfOneFace) {
    const FakeMetrics m;
    TextBlock block;
    block.fontSize = 10;
    EXPECT_FLOAT_EQ(TextLayout::Layout("AV", block, m).width, 9.0f);
    EXPECT_FLOAT_EQ(TextLayout::Layout("A<b>V</b>", block, m).width, 5.0f + 5.5f);
    EXPECT_EQ(TextLayout::Layout("", block, m).lineCount, 0);
}

// Shapes every Devanagari run into two glyphs, 7 and 8, the second raised by 1, advancing 9.
class ShapingMetrics : public FakeMetrics {
public:
    mutable std::vector<std::u32string> runs;
    bool Shape(const Engine::FontFace&, std::u32string_view run, std::vector<Engine::ShapedGlyph>& out,
               float& advance) const override {
        runs.emplace_back(run);
        out = {{Engine::kShapedGlyphBit | 7, 0.0f, 0.0f}, {Engine::kShapedGlyphBit | 8, 4.0f, 1.0f}};
        advance = 9.0f;
        return true;
    }
};

TEST(TextLayoutTest, DevanagariRunsAreSetAsTheirShapedGlyphs) {
    const ShapingMetrics m;
    TextBlock block;
    block.fontSize = 10;  // Latin: 5 wide
    // "a", a Devanagari word of three letters, a blank, another of two, "b".
    const auto r = TextLayout::Layout("a\u0915\u093F\u0924 \u0928\u0940b", block, m);
    EXPECT_EQ(m.runs, (std::vector<std::u32string>{U"\u0915\u093F\u0924", U"\u0928\u0940"}));
    ASSERT_EQ(r.glyphs.size(), 6u);
    EXPECT_EQ(r.glyphs[0].codepoint, U'a');
    EXPECT_EQ(r.glyphs[1].codepoint, Engine::kShapedGlyphBit | 7);
    EXPECT_FLOAT_EQ(r.glyphs[1].x, 5.0f);
    EXPECT_EQ(r.glyphs[2].codepoint, Engine::kShapedGlyphBit | 8);
    EXPECT_FLOAT_EQ(r.glyphs[2].x, 9.0f);
    EXPECT_FLOAT_EQ(r.glyphs[2].baseline, r.glyphs[1].baseline - 1.0f);
    // The run advances by its shaped width, then the blank.
    EXPECT_FLOAT_EQ(r.glyphs[3].x, 5.0f + 9.0f + 5.0f);
    EXPECT_EQ(r.glyphs[5].codepoint, U'b');
    EXPECT_FLOAT_EQ(r.width, 5.0f + 9.0f + 5.0f + 9.0f + 5.0f);
}

TEST(TextLayoutTest, AShapedRunWrapsAsOneWord) {
    const ShapingMetrics m;
    TextBlock block;
    block.fontSize = 10;
    block.wrap = true;
    block.width = 25;
    const auto r = TextLayout::Layout("\u0915\u093F \u0915\u093F \u0915\u093F", block, m);
    EXPECT_EQ(r.lineCount, 2);  // 9 + 5 + 9 on the first line, the third run on the second
    EXPECT_EQ(r.glyphs.size(), 6u);
}

}  // namespace
