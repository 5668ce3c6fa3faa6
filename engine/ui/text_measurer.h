#pragma once
#include <string_view>

namespace Engine {

// How a text is set, as far as its size goes.
struct TextLayoutSettings {
    std::string_view fontName;
    int fontSize = 14;
    float lineSpacing = 1.0f;
    bool richText = true;
    // Wraps at wrapWidth when set and positive.
    bool wrap = false;
    float wrapWidth = 0.0f;
};

// The size a text takes.
struct TextMetrics {
    float width = 0.0f;
    float height = 0.0f;
    int lineCount = 0;
};

// Measures texts for layout; the drawing backend replaces the headless metric with its fonts'.
class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    virtual TextMetrics Measure(std::string_view text, const TextLayoutSettings& settings) const = 0;
};

// A fixed metric that needs no fonts: every glyph is 0.6 x the font size wide, a line is 1.2 x
// the font size x the line spacing high, tags take no room, and wrapping breaks at spaces.
class HeadlessTextMeasurer : public ITextMeasurer {
public:
    static constexpr float kGlyphWidth = 0.6f;
    static constexpr float kLineHeight = 1.2f;
    TextMetrics Measure(std::string_view text, const TextLayoutSettings& settings) const override;
};

}  // namespace Engine
