#pragma once
#include "engine/core/fwd.h"
#include "engine/ui/ui_fwd.h"

namespace Engine {
class ComponentKinds;
}

namespace Engine {

// Runs the layout of a UI tree: sizes are asked children first and set parents first, the
// horizontal axis before the vertical one (a text's height depends on its width). The UI system
// runs it on every canvas once per frame; code that must read a layout at once forces it.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    static void Rebuild(GameObject& root);
    static void Rebuild(GameObject& root, ComponentKinds& kinds);
    // Asks for a layout pass before the frame is drawn.
    static void MarkLayoutForRebuild(RectTransform& rect);
};

}  // namespace Engine
