/*
 * Fixes the shared row-or-column code to a row: isVertical is false throughout, so axis 0 runs
 * along the row and axis 1 across it.
 */
#pragma once
#include "engine/ui/horizontal_or_vertical_layout_group.h"

namespace Engine {

// Lays its children out left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    BOWFOLK_COMPONENT(HorizontalLayoutGroup)

public:
    void CalculateLayoutInputHorizontal() override {
        // Refills rectChildren_, which the calls for both axes walk.
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

}  // namespace Engine
