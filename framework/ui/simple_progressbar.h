#pragma once
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace Thornvale::UI {

// A slider with a "value/maximum" label beside it.
class SimpleProgressbar : public Engine::Component {
    BOWFOLK_COMPONENT(SimpleProgressbar)

public:
    void Setup(int32_t currentValue, int32_t maxValue);
    // Fills the slider to value/maximum and writes the label; nothing changes without a maximum.
    void SetProgress(int32_t newValue);

    void SetSlider(Engine::Slider* slider) { slider_ = slider; }
    void SetValueText(Engine::Text* text) { valueText_ = text; }

    void Visit(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Engine::Slider> slider_;
    Engine::Ref<Engine::Text> valueText_;
    int32_t maxValue_ = 0;
};

}  // namespace Thornvale::UI
