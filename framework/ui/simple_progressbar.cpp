/*
 * Shows progress as a slider fraction and a "value/maximum" label, either of which may be absent.
 */
#include "framework/ui/simple_progressbar.h"

#include "engine/serialization/field_visitor.h"

#include <string>

namespace Thornvale::UI {

void SimpleProgressbar::Setup(int32_t currentValue, int32_t maxValue) {
    // Stored first, because SetProgress divides by it and prints it.
    maxValue_ = maxValue;
    SetProgress(currentValue);
}

void SimpleProgressbar::SetProgress(int32_t newValue) {
    // Avoids a division by zero; the slider and label keep what they showed.
    if (maxValue_ == 0) return;
    // Divided as floats: 3 of 4 gives 0.75, where integers would give 0.
    if (Engine::Slider* slider = slider_.Get())
        slider->SetValue(static_cast<float>(newValue) / static_cast<float>(maxValue_));
    if (Engine::Text* text = valueText_.Get())
        text->SetText(std::to_string(newValue) + "/" + std::to_string(maxValue_));
}

void SimpleProgressbar::Visit(Engine::FieldVisitor& v) {
    v.Field("slider", slider_);
    v.Field("valueText", valueText_);
}

}  // namespace Thornvale::UI
