#pragma once
#include "engine/ui/layout_group.h"

namespace Engine {

// Lays children out in a row or a column: spacing between them, and per axis whether the group
// sets their sizes (control) and whether they share the spare room (force expand).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float v);
    bool childControlWidth() const { return childControlWidth_; }
    bool childControlHeight() const { return childControlHeight_; }
    bool childForceExpandWidth() const { return childForceExpandWidth_; }
    bool childForceExpandHeight() const { return childForceExpandHeight_; }
    void SetChildControlWidth(bool v);
    void SetChildControlHeight(bool v);
    void SetChildForceExpandWidth(bool v);
    void SetChildForceExpandHeight(bool v);

    void Visit(FieldVisitor& v) override;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;

    float spacing_ = 0.0f;
    bool childControlWidth_ = true;
    bool childControlHeight_ = true;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;
};

}  // namespace Engine
