#pragma once
#include <vector>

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
    // Returns how many object visits the pass made (one per object, axis and step).
    static int Rebuild(GameObject& root, ComponentKinds& kinds);
    // Lays out again only what changes to the `changed` objects under `top` reach: their own
    // subtrees, and the ancestors whose layout groups place children by sizes the changes alter
    // (with everything those place). The result equals a pass over all of `top`. Returns the
    // object visits, as above; `laidOut` gets the top objects of the parts laid out.
    static int RebuildReached(Transform& top, const std::vector<Transform*>& changed, ComponentKinds& kinds,
                              std::vector<Transform*>* laidOut = nullptr);
    // Asks for a layout pass before the frame is drawn.
    static void MarkLayoutForRebuild(RectTransform& rect);
};

}  // namespace Engine
