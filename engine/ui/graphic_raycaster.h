#pragma once
#include "engine/ui/ui_component.h"

namespace Engine {

// The input side of a canvas, added next to a canvas so that code lifting a control (a tutorial's
// highlight) states that the control takes the pointer where it is drawn. The event system already
// raycasts every enabled canvas's graphics at that canvas's sorting order; disabling or removing
// the raycaster or its canvas takes the lifted control back to its parent's order on the next
// pointer event.
class GraphicRaycaster : public Component {
    BOWFOLK_COMPONENT(GraphicRaycaster)

public:
    void Visit(FieldVisitor& v) override;

protected:
    void OnEnable() override { TargetsChanged(); }
    void OnDisable() override { TargetsChanged(); }

private:
    void TargetsChanged() const;
};

}  // namespace Engine
