/*
 * Places children in equal cells, filling rows or columns from a chosen corner. The two
 * CalculateLayoutInput methods report the size the grid wants, and SetCellsAlongAxis then sizes
 * the children on axis 0 and positions them on axis 1. The horizontal pass has to come first,
 * since a flexible grid derives its row count from the width it was given. The setters store a
 * value and mark the layout dirty.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_fields.h"

namespace Engine {

void GridLayoutGroup::SetCellSize(const Vector2& v) {
    cellSize_ = v;
    SetDirty();
}
void GridLayoutGroup::SetSpacing(const Vector2& v) {
    spacing_ = v;
    SetDirty();
}
void GridLayoutGroup::SetStartCorner(GridCorner c) {
    startCorner_ = c;
    SetDirty();
}
void GridLayoutGroup::SetStartAxis(GridAxis a) {
    startAxis_ = a;
    SetDirty();
}
void GridLayoutGroup::SetConstraint(GridConstraint c) {
    constraint_ = c;
    SetDirty();
}
void GridLayoutGroup::SetConstraintCount(int n) {
    // Kept at 1 or more because the passes divide by it.
    constraintCount_ = n < 1 ? 1 : n;
    SetDirty();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(rectChildren_.size());
    int minColumns, preferredColumns;
    if (constraint_ == GridConstraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        // Rounds up: 7 children in 3 rows need 3 columns. The small subtraction keeps float error
        // in an exact division from adding a column.
        minColumns = preferredColumns = static_cast<int>(
            std::ceil(static_cast<float>(count) / static_cast<float>(constraintCount_) - 0.001f));
    } else {
        minColumns = 1;
        // Prefers a roughly square grid: 7 children give a root of about 2.65, so 3 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float pad = static_cast<float>(padding_.horizontal());
    // The last cell has no gap after it, hence the one spacing taken off. Three columns of 100
    // with spacing 10 need 110 * 3 - 10 = 320, plus padding.
    SetLayoutInputForAxis(
        pad + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
        pad + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren_.size());
    int minRows;
    if (constraint_ == GridConstraint::FixedColumnCount) {
        minRows = static_cast<int>(
            std::ceil(static_cast<float>(count) / static_cast<float>(constraintCount_) - 0.001f));
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        const float width = rectTransform().rect().width;
        // One spacing is added because n cells have only n - 1 gaps. A width of 320 without
        // padding, with cells of 100 and spacing 10, gives 330 / 110 = 3 columns, where 320 / 110
        // would round down to 2. The 0.001 absorbs float error at an exact fit.
        const int cellCountX = std::max(
            1, static_cast<int>(
                   std::floor((width - static_cast<float>(padding_.horizontal()) + spacing_.x + 0.001f) /
                              (cellSize_.x + spacing_.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellCountX)));
    }
    const float size = static_cast<float>(padding_.vertical()) +
                       (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
    SetLayoutInputForAxis(size, size, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int count = static_cast<int>(rectChildren_.size());
    if (axis == 0) {
        // Sizes first; positions come with the vertical pass, when both axes are known.
        for (RectTransform* child : rectChildren_) {
            child->SetAnchors(Vector2(0.0f, 1.0f), Vector2(0.0f, 1.0f));
            child->SetSizeDelta(cellSize_);
        }
        return;
    }
    const Rect r = rectTransform().rect();
    int cellCountX = 1, cellCountY = 1;
    if (constraint_ == GridConstraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        // Integer division rounded up: 7 children in 3 columns give 2 full rows and 1 partial one.
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        cellCountY = constraintCount_;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        auto fit = [](float space, int pad, float cell, float gap) {
            // Cells that take up no space would divide by zero or less, so the count is unlimited
            // here and the clamps below bring it down to the number of children.
            if (cell + gap <= 0.0f) return INT_MAX;
            return std::max(1, static_cast<int>(std::floor((space - static_cast<float>(pad) + gap + 0.001f) /
                                                           (cell + gap))));
        };
        cellCountX = fit(r.width, padding_.horizontal(), cellSize_.x, spacing_.x);
        cellCountY = fit(r.height, padding_.vertical(), cellSize_.y, spacing_.y);
    }
    // The corner's numeric value holds two flips, so the enumerator order matters: odd values
    // mirror x, values 2 and 3 mirror y.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int cellsPerMainAxis, actualX, actualY;
    auto ceilDiv = [](int a, int b) {
        return static_cast<int>(std::ceil(static_cast<float>(a) / static_cast<float>(b)));
    };
    if (startAxis_ == GridAxis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts the cells really occupied, not those that would fit. If 10 columns fit but there
        // are 4 children, the block is 4 by 1, and the start offset is computed from that size.
        actualX = std::clamp(cellCountX, 1, std::max(1, count));
        actualY = std::clamp(cellCountY, 1, std::max(1, ceilDiv(count, cellsPerMainAxis)));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, std::max(1, count));
        actualX = std::clamp(cellCountX, 1, std::max(1, ceilDiv(count, cellsPerMainAxis)));
    }
    const Vector2 required(
        static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
        static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y);
    const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        int px, py;
        // With 3 cells per main axis, child 5 lands at column 2, row 1 when filling horizontally,
        // and at column 1, row 2 when filling vertically.
        if (startAxis_ == GridAxis::Horizontal) {
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrors within the occupied block: of 3 columns, column 2 becomes 0.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        RectTransform& child = *rectChildren_[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(px),
                          cellSize_.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(py),
                          cellSize_.y);
    }
}

void GridLayoutGroup::Visit(FieldVisitor& v) {
    LayoutGroup::Visit(v);
    v.Field("cellSize", cellSize_);
    v.Field("spacing", spacing_);
    v.Field("startCorner", startCorner_);
    v.Field("startAxis", startAxis_);
    v.Field("constraint", constraint_);
    v.Field("constraintCount", constraintCount_);
    // Loaded data bypasses SetConstraintCount, so the lower limit is applied again before any pass
    // divides by the count.
    if (v.IsReading() && constraintCount_ < 1) constraintCount_ = 1;
}

}  // namespace Engine
