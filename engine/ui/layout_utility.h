#pragma once
#include "engine/ui/ui_fwd.h"

namespace Engine {
class ComponentKinds;
}

namespace Engine {

// Reads the layout sizes of a rectangle from its layout elements (axis 0 horizontal, 1 vertical).
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    // At least the min size.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    // The same with the world's component kinds at hand (layout groups ask for every child).
    static float GetMinSize(const RectTransform& rect, int axis, ComponentKinds& kinds);
    static float GetPreferredSize(const RectTransform& rect, int axis, ComponentKinds& kinds);
    static float GetFlexibleSize(const RectTransform& rect, int axis, ComponentKinds& kinds);
    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
    // Whether a layout group should leave this child alone.
    static bool IgnoresLayout(const RectTransform& rect);
    static bool IgnoresLayout(const RectTransform& rect, ComponentKinds& kinds);
};

}  // namespace Engine
