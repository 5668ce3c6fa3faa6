/*
 * Checks how anchors, pivot, position and size combine into rectangles, both on a scaled canvas
 * and under resized, scaled or rotated parents. The parameterised cases compare a panel with
 * hand-computed screen pixels. The tests after them work at the full reference size, where the
 * screen centre is (540, 960), and read results right after each setter, with no layout call
 * between. The last test uses a bare world to check that a plain transform can be swapped for a
 * rectangle one without losing its place in the hierarchy.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_world.h"

namespace {

using Engine::Rect;
using Engine::RectEdge;
using Engine::Vector2;
using UiTest::ExpectNear;
using UiTest::UiWorld;

// A screen of 540 x 960 under the 1080 x 1920 reference: the canvas scale is 0.5, so a
// 1080 x 1920 canvas rectangle covers the screen and world units are screen pixels.
struct AnchorCase {
    const char* name;
    // Position and size are in canvas units, twice the expected pixels. Size is added to the span
    // between the anchors, so stretching with -100 gives 1080 - 100 = 980 units, or 490 pixels.
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect expectedScreen;  // in screen pixels
};

class AnchorLayout : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorLayout, PlacesRectangleOnScreen) {
    const AnchorCase& c = GetParam();
    UiWorld w;
    // The new screen size has to be laid out before the canvas scale is read, as the expected
    // pixels depend on it.
    w.input().SetScreenSize(540, 960);
    w.Layout();
    EXPECT_FLOAT_EQ(w.canvas->scaleFactor(), 0.5f);
    auto& panel = w.Rect("Panel", nullptr, c.anchorMin, c.anchorMax, c.position, c.size);
    // The anchored position places the pivot. For the top-left case, the top-left corner sits at
    // canvas (20, 1890) and the bottom edge at 1790, which gives x = 10 and y = 895 in pixels.
    panel.SetPivot(c.pivot);
    const Rect r = panel.worldRect();
    EXPECT_NEAR(r.x, c.expectedScreen.x, 0.01f) << c.name;
    EXPECT_NEAR(r.y, c.expectedScreen.y, 0.01f) << c.name;
    EXPECT_NEAR(r.width, c.expectedScreen.width, 0.01f) << c.name;
    EXPECT_NEAR(r.height, c.expectedScreen.height, 0.01f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorLayout,
    ::testing::Values(
        AnchorCase{
            "stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {25, 50, 490, 860}},
        AnchorCase{"stretch offset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {40, -20}, {0, 0}, {20, -10, 540, 960}},
        AnchorCase{"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}, {10, 895, 100, 50}},
        AnchorCase{"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {300, 60}, {385, 5, 150, 30}},
        AnchorCase{
            "centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {400, 200}, {220, 430, 200, 100}},
        AnchorCase{"top stretch bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, {0, 885, 540, 75}}),
    [](const ::testing::TestParamInfo<AnchorCase>& p) {
        // Test names may hold only letters, digits and underscores, so "top-left corner" becomes
        // "top_left_corner". Two cases must not end up with the same name.
        std::string n = p.param.name;
        for (char& ch : n)
            if (ch == ' ' || ch == '-') ch = '_';
        return n;
    });

TEST(RectTransform, WorldCornersFollowParentScaleAndRotation) {
    UiWorld w;
    auto& parent = w.Rect("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    // Doubling the scale makes the parent's half size 400 pixels and doubles the child's offset
    // and size too: its corners lie 100 and 300 pixels in from the parent's lower-left corner.
    parent.SetLocalScale({2, 2, 1});
    auto& child = w.Rect("Child", &parent, {0, 0}, {0, 0}, {50, 50}, {100, 100});
    child.SetPivot({0, 0});
    // The parent's centre is the screen centre (540, 960); its lower-left corner is 400 px away.
    auto c = child.GetWorldCorners();
    ExpectNear(Vector2(c[0].x, c[0].y), {540 - 400 + 100, 960 - 400 + 100});
    ExpectNear(Vector2(c[2].x, c[2].y), {540 - 400 + 300, 960 - 400 + 300});
    parent.SetLocalRotation(Engine::Quaternion::Euler(0, 0, 90));
    c = child.GetWorldCorners();
    // A quarter turn left about the screen centre: (x, y) offsets become (-y, x).
    ExpectNear(Vector2(c[0].x, c[0].y), {540 + 300, 960 - 300}, 0.05f);
}

TEST(RectTransform, ChildrenKeepAnchoredPositionsWhenTheParentResizes) {
    UiWorld w;
    auto& parent = w.Rect("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    auto& corner = w.Rect("Corner", &parent, {1, 1}, {1, 1}, {-10, -10}, {20, 20});
    auto& fill = w.Rect("Fill", &parent, {0, 0}, {1, 1}, {0, 0}, {-20, -20});
    // The top-right anchor moves to (300, 150) from the parent's centre, so the corner's local
    // position becomes (290, 140) while its anchored one stays (-10, -10). The fill keeps its
    // margins: 600 - 20 = 580.
    parent.SetSizeDelta({600, 300});
    ExpectNear(corner.anchoredPosition(), {-10, -10});
    ExpectNear(Vector2(corner.localPosition().x, corner.localPosition().y), {290, 140});
    EXPECT_FLOAT_EQ(fill.rect().width, 580);
    EXPECT_FLOAT_EQ(fill.rect().height, 280);
    // Moving the transform directly (a tween) is seen through anchoredPosition.
    corner.SetLocalPosition({0, 0, 0});
    ExpectNear(corner.anchoredPosition(), {-300, -150});
}

TEST(RectTransform, SizingHelpersAndOffsets) {
    UiWorld w;
    auto& parent = w.Rect("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    auto& child = w.Rect("Child", &parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // The anchors stay stretched across 400 units, so a width of 100 has to come from a size delta
    // of 100 - 400 = -300.
    child.SetSizeWithCurrentAnchors(Engine::RectAxis::Horizontal, 100);
    EXPECT_FLOAT_EQ(child.rect().width, 100);
    EXPECT_FLOAT_EQ(child.sizeDelta().x, -300);

    child.SetInsetAndSizeFromParentEdge(RectEdge::Top, 30, 50);
    // Each inset call sets one axis only: the top inset and height from the line above must
    // survive this one.
    child.SetInsetAndSizeFromParentEdge(RectEdge::Left, 10, 80);
    const Rect r = child.worldRect();
    EXPECT_FLOAT_EQ(r.xMin(), 540 - 200 + 10);
    EXPECT_FLOAT_EQ(r.yMax(), 960 + 100 - 30);
    EXPECT_FLOAT_EQ(r.width, 80);
    EXPECT_FLOAT_EQ(r.height, 50);
    child.SetInsetAndSizeFromParentEdge(RectEdge::Right, 5, 40);
    EXPECT_FLOAT_EQ(child.worldRect().xMax(), 540 + 200 - 5);

    // Both offsets are then measured from the parent's opposite corners. Margins of 10 and 30
    // leave a width of 360, and 20 and 40 leave a height of 140.
    child.Stretch();
    child.SetOffsetMin({10, 20});
    child.SetOffsetMax({-30, -40});
    EXPECT_EQ(child.worldRect(), Rect(540 - 200 + 10, 960 - 100 + 20, 400 - 40, 200 - 60));
}

TEST(RectTransform, AddingOneReplacesThePlainTransformInPlace) {
    Engine::World world;
    auto* parent = world.CreateGameObject("Parent");
    auto* go = world.CreateGameObject("Item", &parent->transform());
    auto* kid = world.CreateGameObject("Kid", &go->transform());
    go->transform().SetLocalPosition({3, 4, 0});
    // The swap has to carry over the parent, the child's link and the local position. A second
    // call finds the rectangle transform already there and returns the same object.
    auto& rt = Engine::EnsureRectTransform(*go);
    EXPECT_EQ(&go->transform(), &rt);
    EXPECT_EQ(rt.parent(), &parent->transform());
    EXPECT_EQ(kid->transform().parent(), &rt);
    EXPECT_EQ(rt.localPosition(), Engine::Vector3(3, 4, 0));
    EXPECT_EQ(&Engine::EnsureRectTransform(*go), &rt);
}

}  // namespace
