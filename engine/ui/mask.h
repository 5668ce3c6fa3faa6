#pragma once
#include "engine/math/rect.h"
#include "engine/ui/ui_component.h"
#include "engine/ui/ui_fwd.h"

namespace Engine {

// Clips its children to its own graphic's rectangle, for drawing and for the pointer: a child
// outside the mask cannot be hit. The graphic itself may be hidden (showMaskGraphic off).
class Mask : public Component {
    BOWFOLK_COMPONENT(Mask)

public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool v) { showMaskGraphic_ = v; }
    // The clip rectangle in world space (screen pixels on screen-space canvases).
    Rect clipRect() const;

    void Visit(FieldVisitor& v) override;

protected:
    void Awake() override;
    // What a hit test may reach depends on the masks above it.
    void OnEnable() override;
    void OnDisable() override;

private:
    bool showMaskGraphic_ = true;
};

}  // namespace Engine
