/*
 * Holds a label's string and type settings and tells layout how large the label wants to be.
 * Setters that affect the size drop both cached measurements and mark the size dirty; measuring
 * waits until a preferred size is asked for. Measured then picks the cache, Settings builds the
 * request, and the UI system's measurer works out the size.
 */
#include "engine/ui/text.h"

#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_measurer.h"
#include "engine/ui/ui_fields.h"
#include "engine/ui/ui_system.h"

namespace Engine {

Text::Text() {
    SetColor(Color(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f));
}

void Text::SetText(std::string value) {
    // Setting the same string again, as code that runs each frame may do, costs no measuring and
    // no layout.
    if (value == text_) return;
    text_ = std::move(value);
    InvalidateMeasurements();
    SetSizeDirty();
}

std::string Text::plainText() const {
    return supportRichText_ ? RichText::StripTags(text_) : text_;
}

void Text::SetFontName(std::string name) {
    fontName_ = std::move(name);
    InvalidateMeasurements();
    SetSizeDirty();
}

void Text::SetFontSize(int size) {
    fontSize_ = size < 0 ? 0 : size;
    InvalidateMeasurements();
    SetSizeDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
    horizontalOverflow_ = m;
    InvalidateMeasurements();
    SetSizeDirty();
}

void Text::SetLineSpacing(float v) {
    lineSpacing_ = v;
    InvalidateMeasurements();
    SetSizeDirty();
}

void Text::SetSupportRichText(bool v) {
    supportRichText_ = v;
    InvalidateMeasurements();
    SetSizeDirty();
}

TextLayoutSettings Text::Settings(bool wrap) const {
    TextLayoutSettings s;
    // A view of fontName_, so the settings must not be kept past a change of the font name.
    s.fontName = fontName_;
    s.fontSize = fontSize_;
    s.lineSpacing = lineSpacing_;
    s.richText = supportRichText_;
    s.wrap = wrap && horizontalOverflow_ == HorizontalWrapMode::Wrap;
    // The width stays 0 when not wrapping, so resizing the rectangle does not outdate that
    // measurement.
    if (s.wrap) s.wrapWidth = rectTransform().rect().width;
    return s;
}

float Text::Measured(bool wrap) const {
    const UiSystem& ui = world().GetOrCreateSystem<UiSystem>();
    const TextLayoutSettings s = Settings(wrap);
    Measurement& m = wrap ? wrapped_ : unwrapped_;
    // The wrap width and the measurer's version are compared here; changes of text, font or
    // spacing clear the valid flag instead.
    if (!m.valid || m.measurerVersion != ui.textMeasurerVersion() || m.wrapWidth != s.wrapWidth) {
        const TextMetrics metrics = ui.textMeasurer().Measure(text_, s);
        m = {true, s.wrapWidth, ui.textMeasurerVersion(), metrics.width, metrics.height};
    }
    return wrap ? m.height : m.width;
}

float Text::preferredWidth() const {
    return Measured(false);
}

float Text::preferredHeight() const {
    return Measured(true);
}

void Text::Visit(FieldVisitor& v) {
    Graphic::Visit(v);
    v.Field("text", text_);
    v.Field("font", fontName_);
    v.Field("fontSize", fontSize_);
    v.Field("alignment", alignment_);
    v.Field("horizontalOverflow", horizontalOverflow_);
    v.Field("verticalOverflow", verticalOverflow_);
    v.Field("lineSpacing", lineSpacing_);
    v.Field("richText", supportRichText_);
    // Only reading can change the fields, so writing them out leaves the measurements usable.
    if (!v.IsReading()) return;
    InvalidateMeasurements();
    SetSizeDirty();
}

}  // namespace Engine
