/*
 * Measures a group's children and then places them, for rows and columns alike. On each axis
 * CalcAlongAxis folds the children's sizes into totals kept by LayoutGroup, and
 * SetChildrenAlongAxis reads those totals back to share out the real size, so measuring must come
 * first. Both get a child's sizes from GetChildSizes with the same flags, which keeps totals and
 * placement in step.
 */
#include "engine/ui/horizontal_or_vertical_layout_group.h"

#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_fields.h"

namespace Engine {

void HorizontalOrVerticalLayoutGroup::SetSpacing(float v) {
    spacing_ = v;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool v) {
    childControlWidth_ = v;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool v) {
    childControlHeight_ = v;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool v) {
    childForceExpandWidth_ = v;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool v) {
    childForceExpandHeight_ = v;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // An uncontrolled child keeps its own size: min and preferred are equal, so squeezing the
    // group never shrinks its slot.
    if (!controlSize) {
        min = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis, kinds());
        preferred = LayoutUtility::GetPreferredSize(child, axis, kinds());
        flexible = LayoutUtility::GetFlexibleSize(child, axis, kinds());
    }
    // Force expand raises a flexible size below 1 to 1, so such children share spare room equally;
    // a larger value keeps its bigger share.
    if (forceExpand) flexible = Mathf::Max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float padding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
    const bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0.0f;
    // False on the axis the children are stacked along: a row gives false for axis 0 and true for
    // axis 1, a column the reverse.
    const bool alongOtherAxis = isVertical != (axis == 1);
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        // Across the stack the largest child decides; along it sizes add up. With padding 20,
        // spacing 10 and preferred sizes 50 and 70, across gives 90 and along gives 20 + 60 + 80 -
        // 10 = 150.
        if (alongOtherAxis) {
            totalMin = Mathf::Max(min + padding, totalMin);
            totalPreferred = Mathf::Max(preferred + padding, totalPreferred);
            totalFlexible = Mathf::Max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop adds a gap after each child, but n children have n - 1 gaps. An empty group added
    // none and must stay at its padding.
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = Mathf::Max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const Rect r = rectTransform().rect();
    const float size = axis == 0 ? r.width : r.height;
    const bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
    const bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    const float alignment = GetAlignmentOnAxis(axis);
    const float padding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const bool alongOtherAxis = isVertical != (axis == 1);
    if (alongOtherAxis) {
        const float innerSize = size - padding;
        for (RectTransform* child : rectChildren_) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            // A flexible child fills the inner size, others stop at preferred, and neither goes
            // below min. With min 50 and preferred 100, an inner size of 180 gives 180 or 100, and
            // an inner size of 30 gives 50 either way.
            const float required = Mathf::Clamp(innerSize, min, flexible > 0.0f ? size : preferred);
            const float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                const float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
                SetChildAlongAxis(*child, axis, start + (required - own) * alignment);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
    float itemFlexibleMultiplier = 0.0f;
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0.0f) {
        // With no flexible child the whole block is shifted by the alignment. The total includes
        // padding, which GetStartOffset adds again, so it is taken off first. Otherwise the
        // surplus is split by flexible weight: 150 spare over a total of 2 adds 75 per unit.
        if (GetTotalFlexibleSize(axis) == 0.0f)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - padding);
        else if (GetTotalFlexibleSize(axis) > 0.0f)
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    float minMaxLerp = 0.0f;
    // Between the total min and preferred sizes all children grow by the same fraction: min 100,
    // preferred 200 and size 150 give 0.5. Equal totals are skipped to avoid dividing by zero.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                    (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp);
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            // The child keeps its size and is aligned inside its slot: a slot of 120 and a child
            // of 80 at alignment 0.5 shift it by 20. The next position still advances by the slot.
            const float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
            SetChildAlongAxis(*child, axis, pos + (childSize - own) * alignment);
        }
        pos += childSize + spacing_;
    }
}

void HorizontalOrVerticalLayoutGroup::Visit(FieldVisitor& v) {
    // When reading, the base call marks the group dirty before the fields below are filled in.
    LayoutGroup::Visit(v);
    v.Field("spacing", spacing_);
    v.Field("childControlWidth", childControlWidth_);
    v.Field("childControlHeight", childControlHeight_);
    v.Field("childForceExpandWidth", childForceExpandWidth_);
    v.Field("childForceExpandHeight", childForceExpandHeight_);
}

}  // namespace Engine
