#include "engine/ui/layout_rebuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/engine/ui/ui_test_world.h"

namespace {

using Engine::Vector2;
using UiTest::UiWorld;

// One screen of each tree shape, built alike in two worlds: a panel with a label on plain anchors,
// a fitted label, a column of rows (each a horizontal layout of icons and a label), a column that
// fits its height to its rows, and a nested canvas holding a column of labels.
struct Screen {
    UiWorld w;
    std::vector<Engine::RectTransform*> rects;
    std::vector<Engine::Text*> labels;  // plain, fitted, column rows 0-2, fitted-column rows 0-2, nested 0-1

    Engine::RectTransform& Add(const std::string& name, Engine::Transform* parent, Vector2 min, Vector2 max,
                               Vector2 position, Vector2 size) {
        auto& rt = w.Rect(name, parent, min, max, position, size);
        rects.push_back(&rt);
        return rt;
    }
    Engine::Text& Label(Engine::RectTransform& rt, const std::string& text) {
        auto* label = rt.gameObject().AddComponent<Engine::Text>();
        label->SetText(text);
        labels.push_back(label);
        return *label;
    }
    void Rows(Engine::RectTransform& column, int count) {
        for (int r = 0; r < count; ++r) {
            auto& row = Add("Row", &column, {0, 1}, {0, 1}, {0, 0}, {100, 100});
            auto* line = row.gameObject().AddComponent<Engine::HorizontalLayoutGroup>();
            line->SetSpacing(5);
            line->SetPadding({4, 4, 4, 4});
            line->SetChildForceExpandWidth(false);
            for (int i = 0; i < 2; ++i) {
                auto& icon = Add("Icon", &row, {0, 1}, {0, 1}, {0, 0}, {10, 10});
                icon.gameObject().AddComponent<Engine::LayoutElement>()->SetPreferredWidth(40);
            }
            Label(Add("Label", &row, {0, 1}, {0, 1}, {0, 0}, {10, 10}), "Row " + std::to_string(r));
        }
    }

    Screen() {
        auto& panel = Add("Panel", nullptr, {0, 0}, {0.5f, 0.2f}, {0, 0}, {0, 0});
        Label(Add("Plain", &panel, {0, 0}, {1, 1}, {0, 0}, {-20, -20}), "Plain label");
        auto& fitted = Add("Fitted", &panel, {0.5f, 1}, {0.5f, 1}, {0, -30}, {10, 10});
        auto* fitter = fitted.gameObject().AddComponent<Engine::ContentSizeFitter>();
        fitter->SetHorizontalFit(Engine::FitMode::PreferredSize);
        fitter->SetVerticalFit(Engine::FitMode::PreferredSize);
        Label(fitted, "Fitted");

        auto& column = Add("Column", nullptr, {0, 0.2f}, {0.5f, 0.6f}, {0, 0}, {0, 0});
        auto* group = column.gameObject().AddComponent<Engine::VerticalLayoutGroup>();
        group->SetSpacing(8);
        group->SetChildForceExpandHeight(false);
        Rows(column, 3);

        auto& list = Add("List", nullptr, {0.5f, 1}, {1, 1}, {0, 0}, {0, 0});
        list.SetPivot({0.5f, 1});
        auto* listGroup = list.gameObject().AddComponent<Engine::VerticalLayoutGroup>();
        listGroup->SetSpacing(4);
        listGroup->SetChildForceExpandHeight(false);
        list.gameObject().AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(
            Engine::FitMode::PreferredSize);
        Rows(list, 3);

        auto& layer = Add("Layer", nullptr, {0, 0.6f}, {0.5f, 1}, {0, 0}, {0, 0});
        layer.gameObject().AddComponent<Engine::Canvas>();
        auto& inner = Add("Inner", &layer, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        auto* innerGroup = inner.gameObject().AddComponent<Engine::VerticalLayoutGroup>();
        innerGroup->SetChildForceExpandHeight(false);
        for (int i = 0; i < 2; ++i) Label(Add("Line", &inner, {0, 1}, {0, 1}, {0, 0}, {10, 10}), "Line");

        w.world.Step(2);
    }

    std::vector<Engine::Rect> Boxes() const {
        std::vector<Engine::Rect> out;
        for (const Engine::RectTransform* rt : rects) out.push_back(rt->worldRect());
        return out;
    }
};

TEST(LayoutRebuilder, AChangedLabelIsLaidOutAsFarAsItReachesAndNoFurther) {
    struct Case {
        const char* name;
        std::vector<size_t> labels;  // changed in one frame
        std::string text;
        bool aloneInPass;  // nothing but the label itself needs laying out
    };
    const Case cases[] = {
        {"plain anchors", {0}, "A much longer plain label", true},
        {"plain anchors, lines added", {0}, "a\nb\nc", true},
        {"fitted label", {1}, "A label the fitter widens", true},
        {"row label, same size", {2}, "Row 9", false},
        {"row label grows the row", {3}, "A far longer label than the others", false},
        {"row label taller", {4}, "two\nlines", false},
        {"fitted column grows", {5}, "one\ntwo\nthree", false},
        {"two rows of the fitted column", {6, 7}, "wide\nand tall", false},
        {"labels in two columns", {2, 6}, "x", false},
        {"nested canvas", {8}, "A line too long for the rest\nand tall", false},
        {"every kind at once", {0, 1, 3, 5, 9}, "all\nchanged", false},
    };
    for (const Case& c : cases) {
        Screen changed, whole;
        for (size_t i : c.labels) {
            changed.labels[i]->SetText(c.text);
            whole.labels[i]->SetText(c.text);
        }
        changed.w.world.Step(1);
        whole.w.Layout();
        EXPECT_EQ(changed.Boxes(), whole.Boxes()) << c.name;
        const int visits = changed.w.ui().lastLayoutVisits();
        const int everything = whole.w.ui().lastLayoutVisits();
        // A pass visits each object it lays out four times: two axes, sizes then rectangles.
        if (c.aloneInPass)
            EXPECT_EQ(visits, 4 * static_cast<int>(c.labels.size())) << c.name;
        else
            EXPECT_LT(visits, everything) << c.name;
        // Laying everything out again afterwards moves nothing.
        const auto after = changed.Boxes();
        changed.w.Layout();
        EXPECT_EQ(changed.Boxes(), after) << c.name;
    }
}

TEST(LayoutRebuilder, ALabelChangedOftenInOneFrameIsLaidOutOnce) {
    Screen changed, whole;
    for (const char* text : {"one", "two", "three", "The last of many texts"}) {
        changed.labels[0]->SetText(text);
        whole.labels[0]->SetText(text);
    }
    changed.w.world.Step(1);
    whole.w.Layout();
    EXPECT_EQ(changed.w.ui().lastLayoutVisits(), 4) << "the changed label alone, once";
    EXPECT_EQ(changed.Boxes(), whole.Boxes());
}

TEST(LayoutRebuilder, ALabelInARowThatKeepsItsSizeLeavesTheOtherRowsAlone) {
    Screen changed, whole;
    // The label's width does not reach the column: its row asks for no more than before.
    changed.labels[2]->SetText("Row 7");
    whole.labels[2]->SetText("Row 7");
    changed.w.world.Step(1);
    whole.w.Layout();
    EXPECT_EQ(changed.Boxes(), whole.Boxes());
    // The row and its three children, four visits each, and the column's own sizes asked again.
    EXPECT_LE(changed.w.ui().lastLayoutVisits(), 4 * 4 + 2);
}

}  // namespace
