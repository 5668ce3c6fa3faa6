#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/text/rich_text_parser.h"
#include "engine/ui/ui_enums.h"

namespace Engine {

// A font as the layout asks for it: a name, a style and a size in text units.
struct FontFace {
    std::string_view name;
    bool bold = false;
    bool italic = false;
    int size = 14;
};

// Set in a placed character's code to say it is a glyph index of its face's font, picked by
// shaping; Unicode ends below it.
inline constexpr char32_t kShapedGlyphBit = 0x200000;

// One glyph of a shaped run: the font's glyph (kShapedGlyphBit | index), from the run's start
// along the line and up from the baseline, in text units.
struct ShapedGlyph {
    char32_t glyph = 0;
    float x = 0.0f;
    float y = 0.0f;
};

// The numbers a layout needs of a font, in text units (a font of size n is n units high).
class IFontMetrics {
public:
    // One line of a face: from the baseline up (ascent), down (descent, positive) and to the
    // next line's baseline (lineSkip).
    struct LineMetrics {
        float ascent = 0.0f;
        float descent = 0.0f;
        float lineSkip = 0.0f;
    };
    virtual ~IFontMetrics() = default;
    virtual LineMetrics Line(const FontFace& face) const = 0;
    virtual float Advance(const FontFace& face, char32_t codepoint) const = 0;
    // Extra advance between a pair of characters of one face (usually negative or zero).
    virtual float Kerning(const FontFace& face, char32_t left, char32_t right) const = 0;
    // The glyphs of a run of Devanagari as the font joins and orders them, and its advance;
    // false where the metrics cannot shape, and the run is set letter by letter.
    virtual bool Shape(const FontFace& /*face*/, std::u32string_view /*run*/,
                       std::vector<ShapedGlyph>& /*out*/, float& /*advance*/) const {
        return false;
    }
};

// How a block of text is set.
struct TextBlock {
    std::string_view fontName;
    int fontSize = 14;
    float lineSpacing = 1.0f;
    bool richText = true;
    // Wrapping breaks lines at spaces to fit `width`; a word longer than a line stands alone.
    bool wrap = false;
    // The box: alignment places lines in it; zero means no box on that axis.
    float width = 0.0f;
    float height = 0.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Drops the lines that do not fit wholly within the height.
    bool truncate = false;
};

// One character (or, with kShapedGlyphBit, one shaped glyph) placed in its box: pen position from the box's
// left edge, baseline measured down from the box's top edge.
struct PlacedGlyph {
    char32_t codepoint = 0;
    FontFace face;
    // Set by a colour tag; the text's colour otherwise.
    std::optional<Color> color;
    float x = 0.0f;
    float baseline = 0.0f;
};

// A laid-out text: the visible characters (no spaces or line breaks) and the size the whole
// text takes, truncated lines included.
struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    float width = 0.0f;
    float height = 0.0f;
    int lineCount = 0;
};

// Breaks and places text with a font's metrics. The measurer that sizes texts for layout and the
// drawer that draws them both go through here, so a text is drawn exactly where it was measured.
class TextLayout {
public:
    static TextLayoutResult Layout(std::string_view text, const TextBlock& block,
                                   const IFontMetrics& metrics);
};

}  // namespace Engine
