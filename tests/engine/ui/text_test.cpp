/*
 * Checks how mark-up is stripped and how text is measured, first on the helpers alone and then
 * through a Text component in a world. The headless measurer takes 0.6 of the font size for a
 * glyph's width and 1.2 for a line's height, so the expected sizes can be worked out by hand. Text
 * gets its preferred size from the measurer set on the world's UI, and swapping that measurer
 * changes the answer at once.
 */
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include "engine/ui/rich_text.h"
#include "engine/ui/text_measurer.h"
#include "tests/engine/ui/ui_test_world.h"

namespace {

using Engine::RichText;

TEST(RichText, StripsKnownTagsOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"<b>Bold</b> and <i>italic</i>", "Bold and italic"},
        {"<color=#FFD700>+250</color> gold", "+250 gold"},
        {"<size=40><color=red>Big</color></size>", "Big"},
        {"a < b > c", "a < b > c"},
        {"<unknown>tag</unknown>", "<unknown>tag</unknown>"},
        {"unclosed <b", "unclosed <b"},
        {"", ""},
    };
    for (auto [in, out] : cases) EXPECT_EQ(RichText::StripTags(in), out) << in;
    // Six Cyrillic letters are twelve bytes in UTF-8, so characters are counted, not bytes.
    EXPECT_EQ(RichText::GlyphCount("Привет"), 6u);
}

TEST(HeadlessTextMeasurer, MeasuresGlyphsLinesAndWrapping) {
    Engine::HeadlessTextMeasurer m;
    Engine::TextLayoutSettings s;
    s.fontSize = 10;
    auto metrics = m.Measure("<b>abc</b>\nabcdef", s);
    // The longest line sets the width: six glyphs x 6 = 36, with the tags not counted.
    EXPECT_FLOAT_EQ(metrics.width, 36.0f);
    EXPECT_EQ(metrics.lineCount, 2);
    EXPECT_FLOAT_EQ(metrics.height, 24.0f);
    s.richText = false;
    // With rich text off the tags are measured as plain characters: 8 x 6 = 48.
    EXPECT_FLOAT_EQ(m.Measure("<b>x</b>", s).width, 48.0f);
    s.wrap = true;
    s.wrapWidth = 30.0f;  // five glyphs
    // "one two" would need 7 x 6 = 42, over the 30 allowed, so each word takes a line.
    metrics = m.Measure("one two three", s);
    EXPECT_EQ(metrics.lineCount, 3) << "a word that does not fit goes to the next line";
    metrics = m.Measure("abcdefghij", s);
    EXPECT_EQ(metrics.lineCount, 1) << "a long word stands alone";
    EXPECT_FLOAT_EQ(metrics.width, 60.0f);
    EXPECT_EQ(m.Measure("", s).lineCount, 0);
}

// A stand-in for real font metrics: every glyph 10 wide, lines 20 high.
class FixedMeasurer : public Engine::ITextMeasurer {
public:
    Engine::TextMetrics Measure(std::string_view text, const Engine::TextLayoutSettings&) const override {
        return {10.0f * static_cast<float>(RichText::GlyphCount(RichText::StripTags(text))), 20.0f, 1};
    }
};

TEST(Text, PreferredSizeComesFromTheWorldsMeasurer) {
    UiTest::UiWorld w;
    auto& rt = w.Rect("Label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40});
    auto* text = rt.gameObject().AddComponent<Engine::Text>();
    text->SetText("<b>Play</b>");
    text->SetFontSize(20);
    EXPECT_EQ(text->plainText(), "Play");
    EXPECT_FLOAT_EQ(text->preferredWidth(), 4 * 0.6f * 20);
    EXPECT_FLOAT_EQ(text->preferredHeight(), 1.2f * 20);
    w.ui().SetTextMeasurer(std::make_shared<FixedMeasurer>());
    EXPECT_FLOAT_EQ(text->preferredWidth(), 40.0f);
    // Null brings back the headless measurer.
    w.ui().SetTextMeasurer(nullptr);
    EXPECT_FLOAT_EQ(text->preferredWidth(), 4 * 0.6f * 20);
}

}  // namespace
