/*
 * Builds small containers, lets a layout pass run and compares the resulting child rectangles with
 * positions worked out by hand. Rows, columns and grids run as parameterised cases: one test body
 * sets up the group from the case, and the tables below it hold the settings and the expected
 * boxes. Results come from world rectangles, turned into offsets from the container's top-left
 * corner. Layout does not follow a setter at once; it needs a world Step or a forced rebuild
 * before sizes are read.
 */
#include "engine/ui/layout_group.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/engine/ui/ui_test_world.h"

namespace {

using Engine::Rect;
using Engine::TextAnchor;
using Engine::Vector2;
using UiTest::UiWorld;

// Child rectangles relative to the container's top-left corner, y growing downwards, so the
// expectations read like the layout.
std::vector<Rect> ChildBoxes(const Engine::RectTransform& container) {
    const Rect outer = container.worldRect();
    std::vector<Rect> out;
    for (Engine::Transform* child : container.children()) {
        // The cast is unchecked, so a container passed in may only have children with a
        // RectTransform.
        const Rect r = static_cast<Engine::RectTransform*>(child)->worldRect();
        // World y grows upwards, so the distance from the top is the difference of the upper
        // edges. A container 200 high centred on y 960 has its top at 1060; a child with its top
        // at 1055 gets y 5.
        out.emplace_back(r.x - outer.x, outer.yMax() - r.yMax(), r.width, r.height);
    }
    return out;
}

void ExpectBoxes(const std::vector<Rect>& actual, const std::vector<Rect>& expected, const char* name) {
    // A failed ASSERT leaves only this helper, not the calling test, but it keeps the loop from
    // reading past the shorter list.
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 0.01f) << name << " child " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 0.01f) << name << " child " << i;
        EXPECT_NEAR(actual[i].width, expected[i].width, 0.01f) << name << " child " << i;
        EXPECT_NEAR(actual[i].height, expected[i].height, 0.01f) << name << " child " << i;
    }
}

struct LineCase {
    const char* name;
    bool vertical;
    // Each flag is applied to width and height alike.
    bool control, expand;
    TextAnchor alignment;
    std::vector<Rect> expected;
};

// A 400 x 200 container, padding left 10 right 20 top 5 bottom 15, spacing 10, and three
// children of 50 x 40 (the middle one prefers 100 wide and 60 high through a layout element).
class LineLayout : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineLayout, PlacesChildren) {
    const LineCase& c = GetParam();
    UiWorld w;
    auto& box = w.Rect("Box", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    Engine::HorizontalOrVerticalLayoutGroup* group;
    if (c.vertical)
        group = box.gameObject().AddComponent<Engine::VerticalLayoutGroup>();
    else
        group = box.gameObject().AddComponent<Engine::HorizontalLayoutGroup>();
    group->SetPadding({10, 20, 5, 15});
    group->SetSpacing(10);
    group->SetChildAlignment(c.alignment);
    group->SetChildControlWidth(c.control);
    group->SetChildControlHeight(c.control);
    group->SetChildForceExpandWidth(c.expand);
    group->SetChildForceExpandHeight(c.expand);
    for (int i = 0; i < 3; ++i) {
        // The rectangle's own size is 50 x 40 for the middle child too. It shows where sizes are
        // not controlled: there the preferred 100 x 60 is ignored and the three boxes come out
        // equal.
        auto& child = w.Rect("Item" + std::to_string(i), &box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 40});
        if (i == 1) {
            auto* e = child.gameObject().AddComponent<Engine::LayoutElement>();
            e->SetPreferredWidth(100);
            e->SetPreferredHeight(60);
        } else {
            auto* e = child.gameObject().AddComponent<Engine::LayoutElement>();
            e->SetPreferredWidth(50);
            e->SetPreferredHeight(40);
        }
    }
    // Inactive and ignoring children take no room.
    w.Rect("Hidden", &box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 40}).gameObject().SetActive(false);
    w.world.Step(1);
    auto boxes = ChildBoxes(box);
    // ChildBoxes also returns the inactive child. It was added last, so dropping the last box
    // leaves the three that were laid out.
    boxes.pop_back();
    ExpectBoxes(boxes, c.expected, c.name);
}

// The height inside the padding is 200 - 5 - 15 = 180. Centred in it, a 40 high child starts at 5
// + (180 - 40) / 2 = 75 and the 60 high one at 65. In the controlled column each top is the one
// before plus height and spacing: 5, 5 + 40 + 10 = 55, 55 + 60 + 10 = 125. At the lower right, x
// is 400 - 20 - 50 = 330, and the column of 3 x 40 + 2 x 10 = 140 starts at 185 - 140 = 45.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineLayout,
    ::testing::Values(
        // Sizes kept, top-left: 10 + 50 + 10 + 50 + 10.
        LineCase{"row_sizes_kept",
                 false,
                 false,
                 false,
                 TextAnchor::UpperLeft,
                 {{10, 5, 50, 40}, {70, 5, 50, 40}, {130, 5, 50, 40}}},
        // Controlled sizes: preferred widths, heights from the preferred heights.
        LineCase{"row_controlled",
                 false,
                 true,
                 false,
                 TextAnchor::UpperLeft,
                 {{10, 5, 50, 40}, {70, 5, 100, 60}, {180, 5, 50, 40}}},
        // Force expand shares the spare 400 - 30 - 20 - 200 = 150 evenly; heights fill 180.
        LineCase{"row_expanded",
                 false,
                 true,
                 true,
                 TextAnchor::UpperLeft,
                 {{10, 5, 100, 180}, {120, 5, 150, 180}, {280, 5, 100, 180}}},
        // Centred with no expansion: content 220 wide in 370 starts at 10 + 75.
        LineCase{"row_centred",
                 false,
                 true,
                 false,
                 TextAnchor::MiddleCenter,
                 {{85, 75, 50, 40}, {145, 65, 100, 60}, {255, 75, 50, 40}}},
        LineCase{"column_controlled",
                 true,
                 true,
                 false,
                 TextAnchor::UpperLeft,
                 {{10, 5, 50, 40}, {10, 55, 100, 60}, {10, 125, 50, 40}}},
        // Lower-right, sizes kept: the last child ends at the bottom padding (200 - 15).
        LineCase{"column_lower_right",
                 true,
                 false,
                 false,
                 TextAnchor::LowerRight,
                 {{330, 45, 50, 40}, {330, 95, 50, 40}, {330, 145, 50, 40}}}));

struct GridCase {
    const char* name;
    Engine::GridConstraint constraint;
    int count;
    Engine::GridCorner corner;
    Engine::GridAxis axis;
    std::vector<Vector2> expected;  // top-left corners
};

// A 330 wide grid with 100 x 50 cells, spacing 10 x 5, padding 5 all round: three columns fit.
class GridLayout : public ::testing::TestWithParam<GridCase> {};

// Inside the padding 320 remains, and three cells with two gaps need 3 x 100 + 2 x 10 = 320, an
// exact fit with nothing to spare.
TEST_P(GridLayout, PlacesCells) {
    const GridCase& c = GetParam();
    UiWorld w;
    auto& box = w.Rect("Grid", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {330, 300});
    auto* grid = box.gameObject().AddComponent<Engine::GridLayoutGroup>();
    grid->SetPadding({5, 5, 5, 5});
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 5});
    grid->SetConstraint(c.constraint);
    // Set in every case, but the flexible grid takes no notice of it and puts three cells in its
    // first row.
    grid->SetConstraintCount(2);
    grid->SetStartCorner(c.corner);
    grid->SetStartAxis(c.axis);
    // The cells start at 1 x 1, so the 100 x 50 checked below can only come from the grid.
    for (int i = 0; i < 4; ++i)
        w.Rect("Cell" + std::to_string(i), &box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1});
    w.world.Step(1);
    const auto boxes = ChildBoxes(box);
    ASSERT_EQ(boxes.size(), c.expected.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_NEAR(boxes[i].x, c.expected[i].x, 0.01f) << c.name << " cell " << i;
        EXPECT_NEAR(boxes[i].y, c.expected[i].y, 0.01f) << c.name << " cell " << i;
        EXPECT_FLOAT_EQ(boxes[i].width, 100) << c.name;
        EXPECT_FLOAT_EQ(boxes[i].height, 50) << c.name;
    }
}

// Columns lie 100 + 10 = 110 apart, at x 5, 115 and 225, and rows 50 + 5 = 55 apart, at y 5 and
// 60. The start axis says which way is filled first: going down, cell 1 lies under cell 0. The
// start corner turns the order round within the block of cells but does not move the block: from
// the upper right, cell 0 is at x 115, not at the container's right edge.
INSTANTIATE_TEST_SUITE_P(Cases, GridLayout,
                         ::testing::Values(GridCase{"flexible",
                                                    Engine::GridConstraint::Flexible,
                                                    4,
                                                    Engine::GridCorner::UpperLeft,
                                                    Engine::GridAxis::Horizontal,
                                                    {{5, 5}, {115, 5}, {225, 5}, {5, 60}}},
                                           GridCase{"two_columns",
                                                    Engine::GridConstraint::FixedColumnCount,
                                                    4,
                                                    Engine::GridCorner::UpperLeft,
                                                    Engine::GridAxis::Horizontal,
                                                    {{5, 5}, {115, 5}, {5, 60}, {115, 60}}},
                                           GridCase{"two_rows_down_first",
                                                    Engine::GridConstraint::FixedRowCount,
                                                    4,
                                                    Engine::GridCorner::UpperLeft,
                                                    Engine::GridAxis::Vertical,
                                                    {{5, 5}, {5, 60}, {115, 5}, {115, 60}}},
                                           GridCase{"from_upper_right",
                                                    Engine::GridConstraint::FixedColumnCount,
                                                    4,
                                                    Engine::GridCorner::UpperRight,
                                                    Engine::GridAxis::Horizontal,
                                                    {{115, 5}, {5, 5}, {115, 60}, {5, 60}}}));

TEST(ContentSizeFitter, SizesToThePreferredSizeOfItsContent) {
    UiWorld w;
    // A list that grows with its rows: three rows of 40 with spacing 5 and padding 10 + 10.
    auto& list = w.Rect("List", nullptr, {0, 1}, {1, 1}, {0, 0}, {0, 0});
    // With the pivot on the top edge the list grows downwards, so its top stays at 1920 whatever
    // its height.
    list.SetPivot({0.5f, 1});
    auto* column = list.gameObject().AddComponent<Engine::VerticalLayoutGroup>();
    column->SetPadding({0, 0, 10, 10});
    column->SetSpacing(5);
    // Rows are to keep their preferred 40 and not be stretched over spare height.
    column->SetChildForceExpandHeight(false);
    list.gameObject().AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(
        Engine::FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i) {
        auto& row = w.Rect("Row" + std::to_string(i), &list, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
        row.gameObject().AddComponent<Engine::LayoutElement>()->SetPreferredHeight(40);
    }
    // Lays the list out on the spot, so its size can be read without stepping the world.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    EXPECT_FLOAT_EQ(list.rect().height, 10 + 40 * 3 + 5 * 2 + 10);
    EXPECT_FLOAT_EQ(list.rect().width, 1080);
    EXPECT_FLOAT_EQ(list.worldRect().yMax(), 1920);

    // A label sized to its text: 11 glyphs x 0.6 x 30 wide, one 1.2 x 30 line high; tags are free.
    auto& label = w.Rect("Label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* text = label.gameObject().AddComponent<Engine::Text>();
    text->SetFontSize(30);
    text->SetText("<b>Hello</b> <color=#ff0000>world</color>");
    auto* fitter = label.gameObject().AddComponent<Engine::ContentSizeFitter>();
    fitter->SetHorizontalFit(Engine::FitMode::PreferredSize);
    fitter->SetVerticalFit(Engine::FitMode::PreferredSize);
    w.world.Step(1);
    EXPECT_NEAR(label.rect().width, 11 * 0.6f * 30, 0.001f);
    EXPECT_NEAR(label.rect().height, 1.2f * 30, 0.001f);
    // The width has to be released first, or the fitter would set it back to that of the whole
    // text.
    fitter->SetHorizontalFit(Engine::FitMode::Unconstrained);
    // Five glyphs take 5 x 18 = 90, so 91 holds one word but not both, and the fitted height
    // doubles from 36 to 72. The anchors coincide, so the size delta is the size itself.
    label.SetSizeDelta({5 * 0.6f * 30 + 1, label.sizeDelta().y});
    w.world.Step(1);
    EXPECT_NEAR(label.rect().height, 2 * 1.2f * 30, 0.001f) << "wrapped onto two lines";
}

}  // namespace
