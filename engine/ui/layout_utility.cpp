#include "engine/ui/layout_utility.h"

#include "engine/core/game_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
namespace {

using Getter = float (ILayoutElement::*)() const;

// The value of the highest-priority element with an opinion (>= 0); `fallback` when none has one.
float Query(const RectTransform& rect, Getter getter, float fallback) {
    float best = fallback;
    int bestPriority = -1000000;
    for (const auto& c : rect.gameObject().components()) {
        if (!c->isActiveAndEnabled() && c.get() != static_cast<const Component*>(&rect)) continue;
        const auto* element = dynamic_cast<const ILayoutElement*>(c.get());
        if (!element) continue;
        const float value = (element->*getter)();
        if (value < 0.0f) continue;
        const int priority = element->layoutPriority();
        if (priority > bestPriority) {
            bestPriority = priority;
            best = value;
        } else if (priority == bestPriority && value > best) {
            best = value;
        }
    }
    return best;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return Query(rect, axis == 0 ? &ILayoutElement::minWidth : &ILayoutElement::minHeight, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float min = GetMinSize(rect, axis);
    const float preferred =
        Query(rect, axis == 0 ? &ILayoutElement::preferredWidth : &ILayoutElement::preferredHeight, 0.0f);
    return preferred > min ? preferred : min;
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return Query(rect, axis == 0 ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight, 0.0f);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    for (LayoutElement* e : rect.gameObject().GetComponents<LayoutElement>())
        if (e->isActiveAndEnabled() && e->ignoreLayout()) return true;
    return false;
}

}  // namespace Engine
