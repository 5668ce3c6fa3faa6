/*
 * Sends all four layout passes to the shared base code, axis 0 for the horizontal passes and axis
 * 1 for the vertical ones, with the same true flag; only the horizontal input pass runs
 * LayoutGroup's version first.
 */
#pragma once
#include "engine/ui/horizontal_or_vertical_layout_group.h"

namespace Engine {

// Lays its children out top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    BOWFOLK_COMPONENT(VerticalLayoutGroup)

public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace Engine
