#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

class UIPointerAnimation;

// A tapping pointer that can be laid over any control (made by the TapHintPointerFactory).
class TapHintPointer final : public Engine::Component {
    BOWFOLK_COMPONENT(TapHintPointer)

public:
    // Taps until stopped.
    void StartAnimation();
    void StopAnimation();

    UIPointerAnimation* pointerAnimation() const { return pointerAnimation_.Get(); }

    void Visit(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<UIPointerAnimation> pointerAnimation_;
};

}  // namespace Bowfolk
