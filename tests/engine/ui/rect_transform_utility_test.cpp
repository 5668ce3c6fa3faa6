/*
 * Checks the conversion between screen points and a rectangle's local points, with and without a
 * camera. With a null camera, screen pixels serve directly as world coordinates; with one, the
 * point becomes a ray that is met with the rectangle's plane. FlatCamera keeps that arithmetic
 * simple enough to work out by hand.
 */
#include "engine/ui/rect_transform_utility.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_world.h"

namespace {

using Engine::RectTransformUtility;
using Engine::Vector2;
using Engine::Vector3;
using UiTest::ExpectNear;
using UiTest::UiWorld;

// A camera looking down +z from z = -10 with one world unit per pixel, centred on the origin.
class FlatCamera : public Engine::Component, public Engine::IUiCamera {
public:
    Engine::Ray ScreenPointToRay(const Vector3& p) const override {
        return Engine::Ray(Vector3(p.x - 540.0f, p.y - 960.0f, -10.0f), Vector3::forward());
    }
    // Inverse of the ray mapping, with z as the distance in front of the camera: the world origin
    // maps to (540, 960, 10).
    Vector3 WorldToScreenPoint(const Vector3& w) const override { return {w.x + 540.0f, w.y + 960.0f, w.z + 10.0f}; }
};

TEST(RectTransformUtility, ScreenPointsMapToLocalPointsAndBack) {
    UiWorld w;
    auto& box = w.Rect("Box", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 200}, {200, 100});
    // Puts the box's local origin at its lower-left corner, screen (640, 1160), so it reaches to
    // (840, 1260) and the screen point (650, 1170) is local (10, 10).
    box.SetPivot({0, 0});
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {650, 1170}, nullptr, local));
    ExpectNear(local, {10, 10});
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {641, 1161}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {639, 1161}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {700, 1261}));
    ExpectNear(RectTransformUtility::ScreenCenterOf(box), {740, 1210});

    // Scaled and rotated: a local point maps out and back to itself.
    box.SetLocalScale({1.5f, 0.5f, 1});
    box.SetLocalRotation(Engine::Quaternion::Euler(0, 0, 30));
    const Vector3 world = box.TransformPoint({40, 20, 0});
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {world.x, world.y}, nullptr, local));
    ExpectNear(local, {40, 20}, 0.02f);
}

TEST(RectTransformUtility, CameraCanvasesCastRaysOntoTheRectanglePlane) {
    Engine::World world;
    auto* camGo = world.CreateGameObject("Camera");
    auto* camera = camGo->AddComponent<FlatCamera>();
    auto* go = world.CreateGameObject("Panel");
    auto& rt = Engine::EnsureRectTransform(*go);
    rt.SetPosition({0, 0, 5});
    rt.SetSizeDelta({100, 100});
    Vector2 local;
    // The ray starts at (20, 30, -10) and meets the panel at z = 5, giving local (20, 30). In the
    // last check x = 600 gives 60, past the half width of 50.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {560, 990}, camera, local));
    ExpectNear(local, {20, 30});
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {560, 990}, camera));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {600, 990}, camera));
    // A rectangle seen edge-on cannot be hit.
    rt.SetRotation(Engine::Quaternion::Euler(0, 90, 0));
    // The quarter turn about y makes the plane parallel to the ray, so they have no single meeting
    // point.
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {560, 990}, camera, local));
}

}  // namespace
