#pragma once
#include <vector>

#include "engine/ui/component_kinds.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/ui_component.h"
#include "engine/ui/ui_enums.h"
#include "engine/ui/ui_fwd.h"

namespace Engine {

// Inner margins of a layout group.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
    void Visit(FieldVisitor& v);
};

// Base of the layout groups: places the active children of its rectangle that do not ignore
// layout, and reports the size they need to its own parent.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    const RectOffset& padding() const { return padding_; }
    void SetPadding(const RectOffset& p);
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a);

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }

    // The children it places, as of the last layout pass.
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

    void Visit(FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void SetDirty();
    RectTransform& rectTransform() const;

    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    // Where content `requiredSpaceWithoutPadding` long starts on an axis, by the child alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Places a child at `pos` from the top-left along an axis, optionally sizing it.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);

    ComponentKinds& kinds() const { return *kinds_; }

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<RectTransform*> rectChildren_;

private:
    ComponentKinds* kinds_ = nullptr;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

}  // namespace Engine
