/*
 * Answers how much room a rectangle asks for by polling the enabled layout elements on its own
 * object through a pointer to one of their getters. The highest priority with an opinion decides,
 * and an object without one counts as zero. The overloads without component kinds fetch them from
 * the world's UI system and forward, so both forms give the same result.
 */
#include "engine/ui/layout_utility.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/component_kinds.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Engine {
namespace {

using Getter = float (ILayoutElement::*)() const;

// The value of the highest-priority element with an opinion (>= 0); `fallback` when none has one.
float Query(const RectTransform& rect, Getter getter, float fallback, ComponentKinds& kinds) {
    float best = fallback;
    int bestPriority = -1000000;
    for (const auto& c : rect.gameObject().components()) {
        if (!kinds.Is(*c, ComponentKinds::kLayoutElement) || !c->isActiveAndEnabled()) continue;
        const ILayoutElement* element = kinds.AsLayoutElement(*c);
        const float value = (element->*getter)();
        // Skipped before its priority is looked at, so an element without an opinion cannot hide a
        // lower one that has it.
        if (value < 0.0f) continue;
        const int priority = element->layoutPriority();
        if (priority > bestPriority) {
            bestPriority = priority;
            // Priority beats size: 50 at priority 1 wins over 80 at priority 0.
            best = value;
        } else if (priority == bestPriority && value > best) {
            // On a tie the larger value wins, 40 over 30, whatever the order of the components.
            best = value;
        }
    }
    return best;
}

// Creates the UI system if the world has none yet, so a size can be asked for before anything else
// has brought it up.
ComponentKinds& KindsOf(const RectTransform& rect) {
    return rect.world().GetOrCreateSystem<UiSystem>().kinds();
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis, ComponentKinds& kinds) {
    return Query(rect, axis == 0 ? &ILayoutElement::minWidth : &ILayoutElement::minHeight, 0.0f, kinds);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis, ComponentKinds& kinds) {
    const float min = GetMinSize(rect, axis, kinds);
    const float preferred = Query(
        rect, axis == 0 ? &ILayoutElement::preferredWidth : &ILayoutElement::preferredHeight, 0.0f, kinds);
    // The two queries are separate and may be answered by different elements: min 100 with
    // preferred 60 gives 100.
    return preferred > min ? preferred : min;
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis, ComponentKinds& kinds) {
    return Query(rect, axis == 0 ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight, 0.0f,
                 kinds);
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return GetMinSize(rect, axis, KindsOf(rect));
}
float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    return GetPreferredSize(rect, axis, KindsOf(rect));
}
float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return GetFlexibleSize(rect, axis, KindsOf(rect));
}

// One enabled element that opts out is enough; priorities play no part here, and a disabled
// element has no say.
bool LayoutUtility::IgnoresLayout(const RectTransform& rect, ComponentKinds& kinds) {
    for (const auto& c : rect.gameObject().components()) {
        if (!kinds.Is(*c, ComponentKinds::kLayoutElementComponent)) continue;
        const auto* e = static_cast<const LayoutElement*>(c.get());
        if (e->isActiveAndEnabled() && e->ignoreLayout()) return true;
    }
    return false;
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    return IgnoresLayout(rect, KindsOf(rect));
}

}  // namespace Engine
