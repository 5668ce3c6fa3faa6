/*
 * Checks when the UI system lays a canvas out, what it lists for drawing, and how a button's state
 * tints its image. The layout tests look at two things around a step: the pass counter, which
 * tells whether layout ran, and the children's boxes, which tell what it did. The first layout
 * must be over before a count is taken, so fixtures and tests step once after building. Changes
 * made after that wait for the next step, which lays out the canvas they belong to.
 */
#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/engine/ui/ui_test_world.h"

namespace {

using Engine::Color;
using UiTest::UiWorld;

// A stretched column (spacing 10, heights controlled) of a 100-high row, a label, a bare spacer
// that starts hidden, and a 50-high row; another root object holds a row waiting outside the UI.
struct ColumnFixture {
    // Declaration order matters twice: the world and the column must exist before the members that
    // hang under it, and the children's order down the column is the order in which they are
    // declared.
    UiWorld w;
    Engine::RectTransform& column = w.Rect("Column", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Engine::RectTransform& first = Row("First", 100);
    Engine::RectTransform& label = w.Rect("Label", &column, {0, 1}, {0, 1}, {0, 0}, {100, 100});
    Engine::RectTransform& spacer = w.Rect("Spacer", &column, {0, 1}, {0, 1}, {0, 0}, {100, 100});
    Engine::RectTransform& last = Row("Last", 50);
    Engine::RectTransform* outside = nullptr;

    ColumnFixture() {
        auto* group = column.gameObject().AddComponent<Engine::VerticalLayoutGroup>();
        group->SetSpacing(10);
        // Otherwise the spare height of the full-screen column would be shared out among the
        // children and hide their preferred heights.
        group->SetChildForceExpandHeight(false);
        label.gameObject().AddComponent<Engine::Text>()->SetText("one line");
        spacer.gameObject().SetActive(false);
        Engine::GameObjectOptions options;
        // The object is created with a RectTransform in place of a plain Transform, which is what
        // makes the static_cast below valid.
        options.transform = std::make_unique<Engine::RectTransform>();
        outside = static_cast<Engine::RectTransform*>(
            &w.world.CreateGameObject("Outside", std::move(options))->transform());
        outside->gameObject().AddComponent<Engine::LayoutElement>()->SetPreferredHeight(70);
        w.world.Step(1);
    }
    // The rect starts 100 high, but the column controls heights, so the LayoutElement's preferred
    // height is what counts. Row is already used by the member initialisers above, so it may touch
    // only w and column.
    Engine::RectTransform& Row(const char* name, float height) {
        auto& row = w.Rect(name, &column, {0, 1}, {0, 1}, {0, 0}, {100, 100});
        row.gameObject().AddComponent<Engine::LayoutElement>()->SetPreferredHeight(height);
        return row;
    }
    // Follows the current sibling order and includes inactive children, so a reorder changes the
    // result and an added or removed child changes its length. Every child of the column must have
    // a RectTransform for the cast to hold.
    std::vector<Engine::Rect> Boxes() const {
        std::vector<Engine::Rect> out;
        for (Engine::Transform* child : column.children())
            out.push_back(static_cast<Engine::RectTransform*>(child)->worldRect());
        return out;
    }
};

TEST(UiSystem, AFrameWithNothingChangedRunsNoLayout) {
    ColumnFixture f;
    const int passes = f.w.ui().layoutPassCount();
    const auto boxes = f.Boxes();
    for (int i = 0; i < 3; ++i) {
        // Pointer moves give the system input to handle in each frame, yet none of it bears on
        // layout.
        f.w.input().QueuePointerMove({100.0f + 50.0f * i, 900});
        f.w.world.Step(1);
    }
    EXPECT_EQ(f.w.ui().layoutPassCount(), passes);
    EXPECT_FALSE(f.w.ui().layoutDirty());
    EXPECT_EQ(f.Boxes(), boxes);
}

TEST(UiSystem, EveryLayoutInputChangeLaysTheCanvasOutAgain) {
    struct Case {
        const char* name;
        std::function<void(ColumnFixture&)> change;
    };
    const Case cases[] = {
        {"text",
         [](ColumnFixture& f) { f.label.gameObject().GetComponent<Engine::Text>()->SetText("a\nb\nc"); }},
        {"font size",
         [](ColumnFixture& f) { f.label.gameObject().GetComponent<Engine::Text>()->SetFontSize(40); }},
        {"preferred height",
         [](ColumnFixture& f) {
             // The row shrinks from 100 to 30, so everything below it moves up by 70.
             f.first.gameObject().GetComponent<Engine::LayoutElement>()->SetPreferredHeight(30);
         }},
        {"layout element disabled",
         [](ColumnFixture& f) {
             // Without its element the row no longer asks for a height of 100.
             f.first.gameObject().GetComponent<Engine::LayoutElement>()->SetEnabled(false);
         }},
        {"spacing",
         [](ColumnFixture& f) {
             f.column.gameObject().GetComponent<Engine::VerticalLayoutGroup>()->SetSpacing(4);
         }},
        {"children reordered", [](ColumnFixture& f) { f.last.SetAsFirstSibling(); }},
        {"bare child activated", [](ColumnFixture& f) { f.spacer.gameObject().SetActive(true); }},
        {"child deactivated", [](ColumnFixture& f) { f.first.gameObject().SetActive(false); }},
        {"child added", [](ColumnFixture& f) { f.outside->SetParent(&f.column, false); }},
        {"child removed", [](ColumnFixture& f) { f.first.SetParent(nullptr); }},
        {"child destroyed", [](ColumnFixture& f) { f.w.world.Destroy(&f.first.gameObject()); }},
        {"screen size", [](ColumnFixture& f) { f.w.input().SetScreenSize(720, 1280); }},
        {"column resized",
         [](ColumnFixture& f) {
             // Lowers the column's top edge by 200, and the children placed from that edge go with
             // it.
             f.column.SetOffsetMax({0, -200});
         }},
    };
    for (const Case& c : cases) {
        // A new column for each case, so one change cannot mark the layout for the next.
        ColumnFixture f;
        const auto before = f.Boxes();
        const int passes = f.w.ui().layoutPassCount();
        c.change(f);
        f.w.world.Step(2);  // a destroyed object goes at the end of its frame
        // Only asks for more passes, not for an exact number, because two frames are stepped.
        EXPECT_GT(f.w.ui().layoutPassCount(), passes) << c.name;
        const auto after = f.Boxes();
        EXPECT_NE(after, before) << c.name << ": the change moves something";
        // The pass that ran left the same result as laying out everything.
        f.w.Layout();
        EXPECT_EQ(f.Boxes(), after) << c.name;
    }
}

TEST(UiSystem, OnlyTheCanvasThatChangedIsLaidOut) {
    ColumnFixture f;
    auto* otherGo = f.w.world.CreateGameObject("Hud");
    otherGo->AddComponent<Engine::Canvas>();
    auto& title = f.w.Rect("Title", &otherGo->transform(), {0, 1}, {1, 1}, {0, 0}, {0, 100});
    auto* text = title.gameObject().AddComponent<Engine::Text>();
    // Settles the new canvas, so its first layout is not counted below.
    f.w.world.Step(1);
    // A label under the second canvas changes; a hand-moved row of the first stays where it was put.
    f.first.SetLocalPosition({5, 5, 0});
    text->SetText("changed");
    const int passes = f.w.ui().layoutPassCount();
    f.w.world.Step(1);
    // A pass is counted for each canvas laid out, so two dirty canvases would add two.
    EXPECT_EQ(f.w.ui().layoutPassCount(), passes + 1);
    // The moved row is the witness: laying out the column would have put it back in its place.
    EXPECT_EQ(f.first.localPosition(), Engine::Vector3(5, 5, 0)) << "the column was not laid out again";
}

TEST(UiSystem, DrawListIsBackToFrontWithEffectiveColours) {
    UiWorld w;
    auto& panel = w.Box("Panel", nullptr, {0, 0}, {600, 600});
    panel.gameObject().AddComponent<Engine::CanvasGroup>()->SetAlpha(0.5f);
    auto& label = w.Rect("Title", &panel, {0, 1}, {1, 1}, {0, -50}, {0, 100});
    label.gameObject().AddComponent<Engine::Text>()->SetText("Shop");
    auto& popupRoot = *w.world.CreateGameObject("Popups");
    // Placed first among the roots, so that hierarchy order alone would draw the popup behind the
    // panel. Only the sorting order of 5 can bring it to the end of the list.
    popupRoot.transform().SetAsFirstSibling();
    auto* popups = popupRoot.AddComponent<Engine::Canvas>();
    popups->SetSortingOrder(5);
    auto& dialog = w.Box("Dialog", &popups->transform(), {0, 0}, {200, 200});
    dialog.gameObject().GetComponent<Engine::Image>()->SetColor(Color(1, 0, 0, 1));
    auto& hidden = w.Box("Hidden", &panel, {0, 0}, {10, 10});
    // An inactive object gives no draw item, so four graphics make a list of three.
    hidden.gameObject().SetActive(false);
    w.world.Step(1);

    const auto items = w.ui().CollectDrawList();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].graphic->gameObject().name(), "Panel");
    EXPECT_EQ(items[1].graphic->gameObject().name(), "Title");
    EXPECT_EQ(items[2].graphic->gameObject().name(), "Dialog") << "the higher sorting order draws last";
    EXPECT_EQ(items[2].sortingOrder, 5);
    EXPECT_FLOAT_EQ(items[0].color.a, 0.5f) << "the canvas group fades the panel";
    EXPECT_FLOAT_EQ(items[1].color.a, 0.5f) << "and what is in it";
    EXPECT_EQ(items[2].color, Color(1, 0, 0, 1));
    // A 600 box in the middle of a 1080 x 1920 screen starts at 540 - 300 = 240 and 960 - 300 =
    // 660. Corner 0 is the lower left and corner 2 the upper right.
    EXPECT_EQ(items[0].worldCorners[0], Engine::Vector3(240, 660, 0));
    EXPECT_EQ(items[0].worldCorners[2], Engine::Vector3(840, 1260, 0));
    EXPECT_FALSE(items[0].clipped);
}

TEST(UiSystem, SelectableStatesTintTheirGraphic) {
    UiWorld w;
    auto& rect = w.Box("Buy", nullptr, {0, 0}, {200, 100});
    auto* image = rect.gameObject().GetComponent<Engine::Image>();
    auto* button = rect.gameObject().AddComponent<Engine::Button>();
    // The normal colour keeps its default, white, which is the tint expected before any input.
    Engine::ColorBlock colors;
    colors.highlightedColor = Color(0.9f, 0.9f, 0.9f, 1);
    colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    colors.disabledColor = Color(0.2f, 0.2f, 0.2f, 0.5f);
    button->SetColors(colors);
    // The button took the image on its own object as its target without being told.
    EXPECT_EQ(button->targetGraphic(), image);
    EXPECT_EQ(image->transitionTint(), Color::white());
    // Queued input takes effect in the next step, so each state needs its own step before the tint
    // is read. The point is the middle of the screen, where the button lies.
    w.input().QueuePointerMove({540, 960});
    w.world.Step(1);
    EXPECT_EQ(image->transitionTint(), colors.highlightedColor);
    w.input().QueuePointerDown({540, 960});
    w.world.Step(1);
    EXPECT_EQ(image->transitionTint(), colors.pressedColor);
    w.input().QueuePointerUp({540, 960});
    w.world.Step(1);
    // The pointer is still over the button, but a finished click leaves it selected, and that
    // state wins over the highlight.
    EXPECT_EQ(button->currentSelectionState(), Engine::Selectable::SelectionState::Selected);
    // A canvas group above turning off interaction shows by the next frame.
    rect.gameObject().AddComponent<Engine::CanvasGroup>()->SetInteractable(false);
    w.world.Step(1);
    EXPECT_EQ(image->transitionTint(), colors.disabledColor);
    EXPECT_EQ(image->color(), Color::white()) << "the graphic's own colour is untouched";
}

}  // namespace
