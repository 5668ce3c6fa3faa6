/*
 * Estimates a text's size by counting glyphs of one fixed width, with no font involved. The string
 * loses its tags if it is rich text and is split at newlines; each piece becomes one line or is
 * wrapped word by word. addLine keeps the widest line and the count, and the height follows from
 * the count.
 */
#include "engine/ui/text_measurer.h"

#include <string>

#include "engine/ui/rich_text.h"

namespace Engine {

TextMetrics HeadlessTextMeasurer::Measure(std::string_view text, const TextLayoutSettings& s) const {
    const std::string plain = s.richText ? RichText::StripTags(text) : std::string(text);
    TextMetrics m;
    if (plain.empty()) return m;
    const float glyph = kGlyphWidth * static_cast<float>(s.fontSize);
    const bool wrap = s.wrap && s.wrapWidth > 0.0f;
    auto addLine = [&](float width) {
        m.width = width > m.width ? width : m.width;
        ++m.lineCount;
    };
    size_t start = 0;
    // Running up to and including the size counts the empty line after a final newline.
    while (start <= plain.size()) {
        size_t end = plain.find('\n', start);
        if (end == std::string::npos) end = plain.size();
        const std::string_view line(plain.data() + start, end - start);
        if (!wrap) {
            addLine(static_cast<float>(RichText::GlyphCount(line)) * glyph);
        } else {
            // Greedy: words go on the line while they fit; a word longer than the line stands alone.
            float width = 0.0f;
            bool any = false;
            size_t i = 0;
            while (i <= line.size()) {
                size_t space = line.find(' ', i);
                if (space == std::string_view::npos) space = line.size();
                const float word =
                    static_cast<float>(RichText::GlyphCount(line.substr(i, space - i))) * glyph;
                // At font size 10 a glyph is 6 wide. With a wrap width of 40, "aaa bbb cc" breaks
                // after "aaa", since 18 + 6 + 18 is 42; the second line is 36 wide.
                const float withWord = any ? width + glyph + word : word;
                // The small allowance keeps float rounding from wrapping a line that fits exactly.
                if (any && withWord > s.wrapWidth + 0.001f) {
                    addLine(width);
                    width = word;
                } else {
                    width = withWord;
                }
                any = true;
                i = space + 1;
            }
            addLine(width);
        }
        start = end + 1;
    }
    m.height = static_cast<float>(m.lineCount) * kLineHeight * static_cast<float>(s.fontSize) * s.lineSpacing;
    return m;
}

}  // namespace Engine
