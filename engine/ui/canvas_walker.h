#pragma once
#include <functional>
#include <vector>

#include "engine/math/rect.h"
#include "engine/ui/component_kinds.h"
#include "engine/ui/ui_fwd.h"

namespace Engine {

// Walks canvases in drawing order and reports each graphic with what its ancestors decide for
// it: sorting order, draw depth (later is on top), canvas-group alpha and raycast blocking, and
// the clip rectangle of the masks above it. Drawing and hit-testing both read the tree this way.
class CanvasWalker {
public:
    // A mask the walk is inside, with the nearest canvas above it.
    struct MaskRef {
        const RectTransform* rect = nullptr;
        const Canvas* canvas = nullptr;
    };
    // One graphic as the walk finds it.
    struct Node {
        Graphic* graphic = nullptr;
        RectTransform* rect = nullptr;
        Rect localRect;                  // the rectangle in its own space
        const Canvas* canvas = nullptr;  // the nearest enabled canvas
        const Canvas* root = nullptr;    // the root canvas being walked
        // The masks above the graphic, outermost first (valid during the visit only).
        const std::vector<MaskRef>* masks = nullptr;
        int sortingOrder = 0;
        int depth = 0;
        float groupAlpha = 1.0f;
        bool blocksRaycasts = true;
        bool clipped = false;
        Rect clipRect;  // world space, when clipped
    };
    // Called at each mask; returning false skips everything under it (hit tests outside a mask).
    using MaskFilter = std::function<bool(const RectTransform& mask, const Canvas& canvas)>;
    using Visitor = std::function<void(const Node&)>;

    // `roots` in hierarchy order; depths run on across them.
    static void Walk(ComponentKinds& kinds, const std::vector<Canvas*>& roots, const MaskFilter& enterMask,
                     const Visitor& visit);
};

}  // namespace Engine
