#pragma once
#include "engine/scene/component_registry.h"
#include "engine/serialization/field_visitor.h"

namespace Thornvale::UI {

// Sets how fast the blink animation of its object's animator plays; the blink is the template's.
class UIBlink : public Engine::Component {
    BOWFOLK_COMPONENT(UIBlink)

public:
    float blinkSpeed() const { return blinkSpeed_; }
    void Visit(Engine::FieldVisitor& v) override { v.Field("blinkSpeed", blinkSpeed_); }

protected:
    void Start() override;

private:
    float blinkSpeed_ = 0.5f;
};

}  // namespace Thornvale::UI
