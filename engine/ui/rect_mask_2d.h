#pragma once
#include "engine/math/rect.h"
#include "engine/ui/ui_component.h"

namespace Engine {

// Clips its children to its rectangle without needing a graphic (scroll view viewports).
class RectMask2D : public Component {
    BOWFOLK_COMPONENT(RectMask2D)

public:
    // The clip rectangle in world space (screen pixels on screen-space canvases).
    Rect clipRect() const;

protected:
    void Awake() override;
    // What a hit test may reach depends on the masks above it.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
