/*
 * Turns a string into placed glyphs in stages: parse it into styled characters, give each an
 * advance, break them into lines, size the lines, then align and emit. The stages share one index
 * space: the advances and shaping lists run parallel to the characters, and a line is a range into
 * them. Breaking only adds up advances, so kerning and shaping must be settled before it.
 */
#include "engine/render/text/text_layout.h"

#include <algorithm>

namespace Engine {
namespace {

// Covers [begin, end), which is empty for a blank line. Spaces dropped at a wrap are in neither
// the range nor the width, but trailing spaces of a paragraph are in both.
struct Line {
    size_t begin = 0;  // into the character list
    size_t end = 0;
    float width = 0.0f;
    float ascent = 0.0f;
    float skip = 0.0f;
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

FontFace FaceOf(const StyledChar& c, std::string_view name) {
    return {name, c.style.bold, c.style.italic, c.style.size};
}

// Letters whose form and order depend on their neighbours, set as shaped runs.
bool IsShapedScript(char32_t c) {
    return (c >= 0x0900 && c <= 0x097F) || (c >= 0xA8E0 && c <= 0xA8FF);
}

// Zero-width non-joiner and joiner: they continue a shaped run but never start one.
bool IsJoiner(char32_t c) {
    return c == 0x200C || c == 0x200D;
}

// Colour is left out, so a colour change inside a word breaks neither kerning nor shaping.
bool SameFace(const StyledChar& a, const StyledChar& b) {
    return a.style.bold == b.style.bold && a.style.italic == b.style.italic && a.style.size == b.style.size;
}

}  // namespace

TextLayoutResult TextLayout::Layout(std::string_view text, const TextBlock& block,
                                    const IFontMetrics& metrics) {
    TextLayoutResult result;
    TextStyle base;
    base.size = block.fontSize;
    const std::vector<StyledChar> chars = RichTextParser::Parse(text, base, block.richText);
    // Empty text has no lines at all, while a lone line break gives two blank ones.
    if (chars.empty()) return result;

    std::vector<float> advance(chars.size(), 0.0f);
    for (size_t i = 0; i < chars.size(); ++i) {
        if (chars[i].codepoint == U'\n') continue;
        advance[i] = metrics.Advance(FaceOf(chars[i], block.fontName), chars[i].codepoint);
        // Kerning goes onto the left character's advance, which shifts the right one when the pen
        // moves on.
        if (i > 0 && chars[i - 1].codepoint != U'\n' && SameFace(chars[i - 1], chars[i]))
            advance[i - 1] +=
                metrics.Kerning(FaceOf(chars[i], block.fontName), chars[i - 1].codepoint, chars[i].codepoint);
    }
    // A shaped run's first character carries the run's advance; its glyphs stand for all of it.
    struct ShapedRun {
        size_t end = 0;
        std::vector<ShapedGlyph> glyphs;
    };
    // Most texts have no such letters: they pay for neither list.
    const bool anyShaped = std::any_of(chars.begin(), chars.end(),
                                       [](const StyledChar& c) { return IsShapedScript(c.codepoint); });
    // Indexed by character, but empty when nothing needs shaping, so anyShaped must be tested
    // before either list is read.
    std::vector<ShapedRun> shaped(anyShaped ? chars.size() : 0);
    std::vector<bool> insideRun(anyShaped ? chars.size() : 0, false);
    for (size_t i = 0; anyShaped && i < chars.size();) {
        if (!IsShapedScript(chars[i].codepoint)) {
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < chars.size() &&
               (IsShapedScript(chars[end].codepoint) || IsJoiner(chars[end].codepoint)) &&
               SameFace(chars[i], chars[end]))
            ++end;
        std::u32string run;
        for (size_t k = i; k < end; ++k) run.push_back(chars[k].codepoint);
        float runAdvance = 0.0f;
        // When shaping fails, end stays 0 and the per-letter advances stand, so the run is placed
        // as ordinary characters.
        if (metrics.Shape(FaceOf(chars[i], block.fontName), run, shaped[i].glyphs, runAdvance)) {
            shaped[i].end = end;
            advance[i] = runAdvance;
            // Three letters shaped to an advance of 20 become 20, 0, 0, so sums count the run
            // once. A run holds no spaces, so wrapping cannot split it.
            for (size_t k = i + 1; k < end; ++k) {
                advance[k] = 0.0f;
                insideRun[k] = true;
            }
        }
        i = end;
    }
    auto span = [&](size_t from, size_t to) {
        float w = 0.0f;
        for (size_t i = from; i < to; ++i) w += advance[i];
        return w;
    };

    // Lines: hard breaks at '\n'; with wrapping, greedy by words.
    std::vector<Line> lines;
    const bool wrap = block.wrap && block.width > 0.0f;
    size_t paragraph = 0;
    // The bound is inclusive so that a final line break yields its blank last line: "a\n" has two
    // characters, and the pass at 2 adds it.
    while (paragraph <= chars.size()) {
        size_t stop = paragraph;
        while (stop < chars.size() && chars[stop].codepoint != U'\n') ++stop;
        Line line{paragraph, paragraph, 0.0f, 0.0f, 0.0f};
        size_t i = paragraph;
        while (i < stop) {
            size_t spaceEnd = i;
            while (spaceEnd < stop && IsSpace(chars[spaceEnd].codepoint)) ++spaceEnd;
            size_t wordEnd = spaceEnd;
            while (wordEnd < stop && !IsSpace(chars[wordEnd].codepoint)) ++wordEnd;
            const float spaces = span(i, spaceEnd), word = span(spaceEnd, wordEnd);
            const bool lineHasWord = line.end > line.begin;
            // With width 100, a line of 60, a space of 5 and a word of 40 make 105, so the word
            // starts a new line of width 40. Trailing spaces never start one, and the small
            // tolerance absorbs float rounding on an exact fit.
            if (wrap && lineHasWord && wordEnd > spaceEnd &&
                line.width + spaces + word > block.width + 0.001f) {
                lines.push_back(line);
                // The spaces at the break vanish.
                line = {spaceEnd, wordEnd, word, 0.0f, 0.0f};
            } else {
                line.end = wordEnd;
                line.width += spaces + word;
            }
            i = wordEnd;
        }
        lines.push_back(line);
        paragraph = stop + 1;
    }

    // Line heights from the tallest face on each line.
    const IFontMetrics::LineMetrics baseLine = metrics.Line({block.fontName, false, false, block.fontSize});
    for (Line& line : lines) {
        line.ascent = baseLine.ascent;
        line.skip = baseLine.lineSkip;
        // A line with characters starts from zero, so text set wholly in a smaller size gets a
        // lower line; a blank line keeps the block's own face.
        if (line.end > line.begin) {
            line.ascent = 0.0f;
            line.skip = 0.0f;
        }
        for (size_t i = line.begin; i < line.end; ++i) {
            const auto m = metrics.Line(FaceOf(chars[i], block.fontName));
            line.ascent = std::max(line.ascent, m.ascent);
            line.skip = std::max(line.skip, m.lineSkip);
        }
        result.width = std::max(result.width, line.width);
        result.height += line.skip * block.lineSpacing;
    }
    result.lineCount = static_cast<int>(lines.size());

    // Anchors count in rows of three, left to right and top down: 5 gives 5 % 3 = 2, factor 1
    // (right), and 5 / 3 = 1, factor 0.5 (middle).
    const int anchor = static_cast<int>(block.alignment);
    const float hFactor = static_cast<float>(anchor % 3) * 0.5f;
    const float vFactor = static_cast<float>(anchor / 3) * 0.5f;
    // Truncation keeps the lines that fit; the kept ones are what the box aligns.
    size_t kept = lines.size();
    float keptHeight = result.height;
    if (block.truncate && block.height > 0.0f) {
        float top = 0.0f;
        kept = 0;
        for (const Line& line : lines) {
            const float h = line.skip * block.lineSpacing;
            // Allows one percent of the line's height as slack: two lines of 20 still fit in 39.9.
            // The first line that fails ends the search, even if a later one is shorter.
            if (top + h > block.height + h * 0.01f) break;
            top += h;
            ++kept;
        }
        keptHeight = top;
    }
    const float boxHeight = block.height > 0.0f ? block.height : keptHeight;
    // Negative when the kept lines are taller than the box: 70 in 50, set to the middle, starts at
    // -10 and overflows both edges equally.
    float top = (boxHeight - keptHeight) * vFactor;
    for (size_t l = 0; l < kept; ++l) {
        const Line& line = lines[l];
        const float boxWidth = block.width > 0.0f ? block.width : result.width;
        float x = (boxWidth - line.width) * hFactor;
        const float baseline = top + line.ascent;
        for (size_t i = line.begin; i < line.end; ++i) {
            const StyledChar& c = chars[i];
            // True just at a shaped run's first character, whose colour the whole run takes. Glyph
            // heights point up while baselines grow downward, hence the subtraction.
            if (anyShaped && shaped[i].end > i) {
                for (const ShapedGlyph& g : shaped[i].glyphs)
                    result.glyphs.push_back(
                        {g.glyph, FaceOf(c, block.fontName), c.style.color, x + g.x, baseline - g.y});
            } else if (!IsSpace(c.codepoint) && !(anyShaped && insideRun[i])) {
                result.glyphs.push_back({c.codepoint, FaceOf(c, block.fontName), c.style.color, x, baseline});
            }
            x += advance[i];
        }
        top += line.skip * block.lineSpacing;
    }
    return result;
}

}  // namespace Engine
