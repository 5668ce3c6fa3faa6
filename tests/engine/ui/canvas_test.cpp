/*
 * Checks how a canvas turns the screen size into a scale factor and how screen, safe area and
 * layout changes reach the rectangles below it. Each test builds its own UiWorld, changes the
 * input's screen or a component, lets a layout pass run and then reads world rectangles or
 * anchored positions. The pass comes from Layout, from a world step or from ForceUpdateCanvases.
 * Reading before it would give the old places.
 */
#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include "engine/ui/layout_element.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/engine/ui/ui_test_world.h"

namespace {

using Engine::CanvasScaleMode;
using Engine::Vector2;
using UiTest::UiWorld;

// The match runs from 0, where only the width ratio counts, to 1, where only the height ratio
// does. The expected factors fit a reference size of 1080 by 1920.
struct ScaleCase {
    int width, height;
    float match;
    float expected;
};

class CanvasScaler : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaler, BlendsWidthAndHeightRatiosInLogSpace) {
    const ScaleCase& c = GetParam();
    UiWorld w;
    w.canvas->SetMatchWidthOrHeight(c.match);
    w.input().SetScreenSize(c.width, c.height);
    w.Layout();
    EXPECT_NEAR(w.canvas->scaleFactor(), c.expected, 1e-4f);
    // The canvas always covers the screen exactly.
    const Engine::Rect r = w.canvas->rectTransform().worldRect();
    // World rectangles are in screen pixels whatever the scale factor is, so the width must equal
    // the screen's and not the scaled width.
    EXPECT_NEAR(r.width, static_cast<float>(c.width), 0.01f);
    EXPECT_NEAR(r.height, static_cast<float>(c.height), 0.01f);
    EXPECT_NEAR(r.x, 0.0f, 0.01f);
}

// The three 1080 x 2400 rows differ only in match, with a width ratio of 1 and a height ratio of
// 2400 / 1920 = 1.25. In the last row the width is doubled, but match 1 ignores it. At 540 x 960
// both ratios are 0.5, so any match gives 0.5.
INSTANTIATE_TEST_SUITE_P(Cases, CanvasScaler,
                         ::testing::Values(ScaleCase{1080, 1920, 0.0f, 1.0f}, ScaleCase{540, 960, 0.5f, 0.5f},
                                           ScaleCase{1080, 2400, 0.0f, 1.0f},
                                           ScaleCase{1080, 2400, 1.0f, 1.25f},
                                           // sqrt(1 x 1.25): halfway in log space
                                           ScaleCase{1080, 2400, 0.5f, 1.118034f},
                                           ScaleCase{2160, 1920, 1.0f, 1.0f}));

TEST(Canvas, ConstantPixelSizeAndNestedCanvases) {
    UiWorld w;
    w.canvas->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    w.canvas->SetScaleFactor(2.0f);
    w.Layout();
    // The local size is the pixel size divided by the factor: 1080 / 2 = 540.
    EXPECT_FLOAT_EQ(w.canvas->rectTransform().rect().width, 540.0f);
    auto& inner = w.Rect("Popup", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* nested = inner.gameObject().AddComponent<Engine::Canvas>();
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(&nested->rootCanvas(), w.canvas);
    // A nested canvas takes its scale from the root and does not join the list of root canvases.
    EXPECT_FLOAT_EQ(nested->scaleFactor(), 2.0f);
    w.canvas->SetSortingOrder(5);
    nested->SetSortingOrder(50);
    // Its own order of 50 is stored but has no effect until override sorting is on. Until then it
    // reports the root's 5.
    EXPECT_EQ(nested->sortingOrderInHierarchy(), 5);
    nested->SetOverrideSorting(true);
    EXPECT_EQ(nested->sortingOrderInHierarchy(), 50);
    EXPECT_EQ(w.ui().rootCanvases(), std::vector<Engine::Canvas*>{w.canvas});
}

TEST(Canvas, ScreenResizeReachesTheLayoutAndListeners) {
    UiWorld w;
    auto& bar = w.Rect("Bar", nullptr, {0, 1}, {1, 1}, {0, 0}, {0, 100});
    // With the anchors and the pivot on the top edge, the bar hangs from the top of the screen and
    // must follow it to 2340.
    bar.SetPivot({0.5f, 1.0f});
    std::vector<std::pair<int, int>> sizes;
    auto resized = w.input().onScreenResized().Subscribe([&](int x, int y) { sizes.emplace_back(x, y); });
    w.input().SetScreenSize(1080, 2340);
    // Setting the same size again is no change, so listeners hear of it once.
    w.input().SetScreenSize(1080, 2340);
    w.world.Step(1);
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{1080, 2340}}));
    EXPECT_FLOAT_EQ(bar.worldRect().yMax(), 2340.0f);
    EXPECT_FLOAT_EQ(bar.worldRect().width, 1080.0f);
    Engine::LogCapture log;
    w.input().SetScreenSize(0, 100);
    // A size with a zero side is refused as a whole: the old width stays and a warning is logged.
    EXPECT_EQ(w.input().screenWidth(), 1080);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[Input] Refused a screen size of 0x100"));
}

void ExpectRect(const Engine::Rect& a, const Engine::Rect& b) {
    EXPECT_NEAR(a.x, b.x, 0.01f);
    EXPECT_NEAR(a.y, b.y, 0.01f);
    EXPECT_NEAR(a.width, b.width, 0.01f);
    EXPECT_NEAR(a.height, b.height, 0.01f);
}

TEST(SafeArea, FitsItsRectangleToTheSafeAreaOnTheAxesAsked) {
    UiWorld w;
    w.input().SetScreenSize(1080, 2400);
    // Leaves 100 pixels free at the bottom and 2400 - 100 - 2200 = 100 at the top, with the full
    // width, so only the Y axis is put to the test.
    w.input().SetSafeArea(Engine::Rect(0, 100, 1080, 2200));
    auto& panel = w.Rect("Safe", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* safe = panel.gameObject().AddComponent<Engine::SafeArea>();
    w.world.Step(1);
    ExpectRect(panel.worldRect(), Engine::Rect(0, 100, 1080, 2200));
    safe->SetConformY(false);
    // Stretching the panel again clears the fit from the first half, so its old vertical insets
    // can't leak into the second check.
    panel.Stretch();
    w.input().ResetSafeArea();
    w.input().SetSafeArea(Engine::Rect(50, 0, 980, 2400));
    w.world.Step(1);
    ExpectRect(panel.worldRect(), Engine::Rect(50, 0, 980, 2400));
}

// A scroll that jumps to a row reads the row's laid-out place in the same frame; headless there
// is no drawn frame to lay it out first.
TEST(Canvas, ForcedUpdateLaysOutEveryCanvasNowSoPositionsCanBeReadAtOnce) {
    UiWorld w;
    auto& list = w.Rect("List", nullptr, {0, 1}, {1, 1}, {0, 0}, {0, 1000});
    list.SetPivot({0.5f, 1});
    auto* column = list.gameObject().AddComponent<Engine::VerticalLayoutGroup>();
    column->SetSpacing(10);
    // The rows and gaps take 3 x 100 + 2 x 10 = 320 of the list's 1000. With forced expansion the
    // remaining 680 would be shared out and the rows would not sit 110 apart.
    column->SetChildForceExpandHeight(false);
    std::vector<Engine::RectTransform*> rows;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(
            &w.Rect("Row" + std::to_string(i), &list, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}));
        // The preferred height of 100 replaces the 10 the row was created with.
        rows.back()->gameObject().AddComponent<Engine::LayoutElement>()->SetPreferredHeight(100);
    }
    EXPECT_FLOAT_EQ(rows[2]->anchoredPosition().y, 0.0f) << "nothing laid out yet";
    Engine::Canvas::ForceUpdateCanvases(w.world);
    EXPECT_FLOAT_EQ(rows[0]->anchoredPosition().y, -50.0f);
    // Positions are row centres measured down from the top: two rows with their gaps, 2 x 110,
    // plus half a row, 50, make 270.
    EXPECT_FLOAT_EQ(rows[2]->anchoredPosition().y, -(2 * 110.0f + 50.0f));

    // A world without a UI has nothing to lay out.
    Engine::World bare;
    Engine::Canvas::ForceUpdateCanvases(bare);
}

}  // namespace
