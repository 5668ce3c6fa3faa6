// Highlights lift a control above a full-screen overlay on the same canvas, for drawing and for
// taps, and always end: removed or flushed, the control keeps nothing the highlight added (or gets
// its own canvas's sorting back), a second highlight keeps the first order, and a control
// destroyed while highlighted leaves nothing behind.
#include "screens/tutorials/ui_highlighting.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/graphic_raycaster.h"
#include "screens/tutorials/ui_highlight.h"
#include "tests/engine/ui/ui_test_world.h"

namespace {

using Bowfolk::UIHighlight;
using Bowfolk::UIHighlighting;

struct OverlaidControl {
    OverlaidControl() {
        control = &w.Box("Control", nullptr, {0, -600}, {300, 120});
        auto* button = control->gameObject().AddComponent<Engine::Button>();
        button->Tie(button->onClick().Subscribe([this] { ++clicks; }));
        // The darkening overlay: drawn later, over the whole screen, catching taps.
        auto& overlay = w.Rect("Overlay", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        overlay.gameObject().AddComponent<Engine::Image>();
        w.Layout();
    }
    void TapControl() { w.Tap(control->worldRect().center()); }
    template <typename T>
    int Count() const {
        return static_cast<int>(control->gameObject().GetComponents<T>().size());
    }

    UiTest::UiWorld w;
    Engine::RectTransform* control = nullptr;
    UIHighlighting highlighting;
    int clicks = 0;
};

TEST(UIHighlighting, AHighlightedControlTakesTapsAboveTheOverlayUntilItsHighlightEnds) {
    OverlaidControl o;
    o.TapControl();
    EXPECT_EQ(o.clicks, 0) << "the overlay covers the control";

    o.highlighting.Add(*o.control, UIHighlighting::kTargetSortingOrder);
    o.highlighting.Add(*o.control, 70);  // already lifted: the first order stays
    EXPECT_EQ(o.highlighting.Count(), 1);
    UIHighlight* highlight = nullptr;
    ASSERT_TRUE(o.highlighting.TryGetHighlight(*o.control, highlight));
    ASSERT_NE(highlight->canvas(), nullptr);
    EXPECT_TRUE(highlight->canvas()->overrideSorting());
    EXPECT_EQ(highlight->canvas()->sortingOrderInHierarchy(), 50);
    EXPECT_EQ(o.Count<Engine::GraphicRaycaster>(), 1);
    o.TapControl();
    EXPECT_EQ(o.clicks, 1);

    o.highlighting.Remove(*o.control);
    o.w.world.Step(1);
    EXPECT_EQ(o.highlighting.Count(), 0);
    EXPECT_EQ(o.Count<Engine::Canvas>(), 0);
    EXPECT_EQ(o.Count<Engine::GraphicRaycaster>(), 0);
    EXPECT_EQ(o.Count<UIHighlight>(), 0);
    o.TapControl();
    EXPECT_EQ(o.clicks, 1) << "back under the overlay";

    // Flushed and lifted again within one frame, the new highlight keeps a working canvas.
    o.highlighting.Add(*o.control, 50);
    o.highlighting.Flush();
    o.highlighting.Add(*o.control, 50);
    o.w.world.Step(1);
    o.TapControl();
    EXPECT_EQ(o.clicks, 2);
    o.highlighting.Flush();
    o.w.world.Step(1);
    EXPECT_EQ(o.Count<Engine::Canvas>(), 0);
}

TEST(UIHighlighting, AControlsOwnCanvasGetsItsSortingBackAndADestroyedControlLeavesNothing) {
    OverlaidControl o;
    auto* own = o.control->gameObject().AddComponent<Engine::Canvas>();
    own->SetSortingOrder(3);
    o.highlighting.Add(*o.control, 50);
    EXPECT_EQ(own->sortingOrderInHierarchy(), 50);
    o.highlighting.Flush();
    o.w.world.Step(1);
    ASSERT_EQ(o.Count<Engine::Canvas>(), 1);
    EXPECT_FALSE(own->overrideSorting());
    EXPECT_EQ(own->sortingOrder(), 3);

    auto& other = o.w.Box("Other", nullptr, {0, 400}, {100, 100});
    o.highlighting.Add(other, 50);
    Engine::Destroy(&other.gameObject());
    o.w.world.Step(1);
    EXPECT_EQ(o.highlighting.Count(), 0);
    o.highlighting.Flush();  // nothing left to end, and nothing breaks
    EXPECT_EQ(o.highlighting.Count(), 0);
}

}  // namespace
