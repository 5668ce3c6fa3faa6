/*
 * Copies the settings into a TextBlock, runs the shared layout and keeps its size and line count,
 * dropping the placed glyphs.
 */
#include "engine/render/text/ttf_text_measurer.h"

namespace Engine {

TextMetrics TtfTextMeasurer::Measure(std::string_view text, const TextLayoutSettings& settings) const {
    TextBlock block;
    block.fontName = settings.fontName;
    block.fontSize = settings.fontSize;
    block.lineSpacing = settings.lineSpacing;
    block.richText = settings.richText;
    block.wrap = settings.wrap && settings.wrapWidth > 0.0f;
    // Zero means no box; the height also stays zero.
    block.width = block.wrap ? settings.wrapWidth : 0.0f;
    const TextLayoutResult laid = TextLayout::Layout(text, block, *fonts_);
    return {laid.width, laid.height, laid.lineCount};
}

}  // namespace Engine
