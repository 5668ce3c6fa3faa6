#pragma once
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/layout_interfaces.h"

namespace Engine {

struct TextLayoutSettings;

// A label. Rich-text tags stay in the string (the drawer reads them); plainText() drops them.
// Its preferred size comes from the world's text measurer, so layout works headless and the
// window backend can substitute real font metrics.
class Text : public Graphic, public ILayoutElement {
    BOWFOLK_COMPONENT(Text)

public:
    Text();

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    std::string plainText() const;
    const std::string& fontName() const { return fontName_; }
    void SetFontName(std::string name);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode m) { verticalOverflow_ = m; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float v);
    bool supportRichText() const { return supportRichText_; }
    void SetSupportRichText(bool v);
    // Forgets cached measurements (a font's metrics changed).
    void InvalidateMeasurements() const { unwrapped_.valid = wrapped_.valid = false; }

    // The size the whole text takes unwrapped (width) and wrapped at the rectangle's width (height).
    float preferredWidth() const override;
    float preferredHeight() const override;
    float minWidth() const override { return 0.0f; }
    float minHeight() const override { return 0.0f; }

    void Visit(FieldVisitor& v) override;

private:
    TextLayoutSettings Settings(bool wrap) const;
    float Measured(bool wrap) const;

    // The last measurement of each kind, reused while nothing it depends on changed.
    struct Measurement {
        bool valid = false;
        float wrapWidth = 0.0f;
        int measurerVersion = -1;
        float width = 0.0f;
        float height = 0.0f;
    };
    mutable Measurement unwrapped_, wrapped_;

    std::string text_;
    std::string fontName_ = "DejaVuSans";
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1.0f;
    bool supportRichText_ = true;
};

}  // namespace Engine
