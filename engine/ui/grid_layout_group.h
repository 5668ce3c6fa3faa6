#pragma once
#include "engine/math/vector2.h"
#include "engine/ui/layout_group.h"

namespace Engine {

// Lays children out in a grid of equal cells, filling rows (or columns) from a start corner; the
// column or row count is free or fixed by constraintCount.
class GridLayoutGroup : public LayoutGroup {
    BOWFOLK_COMPONENT(GridLayoutGroup)

public:
    const Vector2& cellSize() const { return cellSize_; }
    void SetCellSize(const Vector2& v);
    const Vector2& spacing() const { return spacing_; }
    void SetSpacing(const Vector2& v);
    GridCorner startCorner() const { return startCorner_; }
    void SetStartCorner(GridCorner c);
    GridAxis startAxis() const { return startAxis_; }
    void SetStartAxis(GridAxis a);
    GridConstraint constraint() const { return constraint_; }
    void SetConstraint(GridConstraint c);
    int constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int n);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

    void Visit(FieldVisitor& v) override;

private:
    void SetCellsAlongAxis(int axis);

    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_;
    GridCorner startCorner_ = GridCorner::UpperLeft;
    GridAxis startAxis_ = GridAxis::Horizontal;
    GridConstraint constraint_ = GridConstraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace Engine
