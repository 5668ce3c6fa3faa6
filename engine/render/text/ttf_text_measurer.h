#pragma once
#include <memory>

#include "engine/render/text/font_library.h"
#include "engine/ui/text_measurer.h"

namespace Engine {

// Sizes texts with the real fonts, through the same TextLayout the drawer uses, so the layout
// of a windowed run matches what it draws.
class TtfTextMeasurer : public ITextMeasurer {
public:
    explicit TtfTextMeasurer(std::shared_ptr<const FontLibrary> fonts) : fonts_(std::move(fonts)) {}
    TextMetrics Measure(std::string_view text, const TextLayoutSettings& settings) const override;

private:
    std::shared_ptr<const FontLibrary> fonts_;
};

}  // namespace Engine
