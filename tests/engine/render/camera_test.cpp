/*
 * Checks how a camera maps between world, viewport and screen, and how it picks its screen size,
 * its place in the world's camera list and its saved fields. The projection tests place a camera
 * at a known pose, compute expected pixels by hand and also run the mapping backwards through
 * rays. The screen tests rely on an order of precedence: a size set on the camera wins over the
 * Input system's, which wins over the default. The list and data tests then cover which camera
 * counts as main and whether fields survive being written and read.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/serialization/json_reader.h"
#include "engine/serialization/json_writer.h"
#include "tests/engine/math/math_test_helpers.h"

namespace {

using Engine::Camera;
using Engine::Quaternion;
using Engine::Vector3;
using Engine::World;
using MathTest::Near;

// The defaults put the camera at the origin with no rotation, so world depth equals z. The
// component is added after the pose is set.
Camera* MakeCamera(World& world, const char* name = "Camera", Vector3 at = {},
                   Quaternion rot = Quaternion::identity()) {
    auto* go = world.CreateGameObject(name);
    go->transform().SetPositionAndRotation(at, rot);
    return go->AddComponent<Camera>();
}

TEST(CameraProjection, KnownPointsOfAPortraitScreen) {
    World world;
    Camera* cam = MakeCamera(world);  // at the origin looking down +z, 60 degrees, 1080 x 1920
    EXPECT_EQ(cam->pixelWidth(), 1080);
    EXPECT_EQ(cam->pixelHeight(), 1920);
    EXPECT_FLOAT_EQ(cam->aspect(), 1080.0f / 1920.0f);
    // Half the visible height at depth 10 is 10 * tan(30°) = 5.77, and the width follows from the
    // aspect, 5.77 * 0.5625 = 3.25. Points built from these land exactly on the screen edges.
    const float halfHeight = std::tan(30.0f * Engine::Mathf::Deg2Rad) * 10.0f;
    const float halfWidth = halfHeight * cam->aspect();
    struct Case {
        const char* what;
        Vector3 world;
        Vector3 screen;
    };
    // Screen y grows upwards and z carries the depth in world units. In the last row the depth
    // doubles, so the same height reaches half as far from the centre: 960 + 480 = 1440.
    const Case cases[] = {
        {"on the axis", {0.0f, 0.0f, 10.0f}, {540.0f, 960.0f, 10.0f}},
        {"top edge", {0.0f, halfHeight, 10.0f}, {540.0f, 1920.0f, 10.0f}},
        {"bottom edge", {0.0f, -halfHeight, 10.0f}, {540.0f, 0.0f, 10.0f}},
        {"right edge", {halfWidth, 0.0f, 10.0f}, {1080.0f, 960.0f, 10.0f}},
        {"top-left corner", {-halfWidth, halfHeight, 10.0f}, {0.0f, 1920.0f, 10.0f}},
        {"halfway up, further", {0.0f, halfHeight, 20.0f}, {540.0f, 1440.0f, 20.0f}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(cam->WorldToScreenPoint(c.world), c.screen, 2e-3f)) << c.what;

    // Viewport coordinates run from 0 to 1 across the view, but z stays the depth in world units.
    const Vector3 v = cam->WorldToViewportPoint({0.0f, halfHeight, 10.0f});
    EXPECT_TRUE(Near(v, {0.5f, 1.0f, 10.0f}, 1e-5f));
    // Behind the camera the depth is negative, which callers test to skip such points.
    EXPECT_LT(cam->WorldToScreenPoint({1.0f, 1.0f, -5.0f}).z, 0.0f);
}

TEST(CameraProjection, MatricesFollowTheOpenGlConvention) {
    World world;
    Camera* cam = MakeCamera(world, "Camera", {1.0f, 2.0f, 3.0f});
    // Camera space looks down -z while the world's forward is +z, so a point 10 ahead has z = -10.
    // Code that multiplies by these matrices must expect that flipped sign.
    EXPECT_TRUE(Near(cam->worldToCameraMatrix().MultiplyPoint3x4({1.0f, 2.0f, 13.0f}), {0.0f, 0.0f, -10.0f}));
    EXPECT_TRUE(Near(cam->worldToCameraMatrix().MultiplyPoint3x4({2.0f, 2.0f, 3.0f}), {1.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Near(cam->cameraToWorldMatrix().MultiplyPoint3x4({0.0f, 0.0f, -10.0f}), {1.0f, 2.0f, 13.0f}));
    EXPECT_EQ(cam->projectionMatrix(),
              Engine::Matrix4x4::Perspective(60.0f, 1080.0f / 1920.0f, 0.3f, 1000.0f));
    cam->SetOrthographic(true);
    // The orthographic size is half the view's height: 5 up and down, and 5 * 0.5625 to each side.
    EXPECT_EQ(cam->projectionMatrix(),
              Engine::Matrix4x4::Ortho(-5.0f * 0.5625f, 5.0f * 0.5625f, -5.0f, 5.0f, 0.3f, 1000.0f));
}

TEST(CameraProjection, ScreenRaysAndWorldToScreenPointRoundTrip) {
    World world;
    // Turned about all three axes, so a swapped axis or a wrong sign cannot cancel out as it might
    // with an unrotated camera.
    Camera* cam = MakeCamera(world, "Camera", {3.0f, 12.0f, -20.0f}, Quaternion::Euler(25.0f, -40.0f, 5.0f));
    const Vector3 screens[] = {{540.0f, 960.0f, 0.0f},
                               {0.0f, 0.0f, 0.0f},
                               {1080.0f, 1920.0f, 0.0f},
                               {123.0f, 1700.0f, 0.0f},
                               {900.0f, 250.0f, 0.0f}};
    for (const Vector3& s : screens) {
        const Engine::Ray ray = cam->ScreenPointToRay(s);
        EXPECT_NEAR(ray.direction().magnitude(), 1.0f, 1e-5f);
        // The ray starts on the near plane.
        EXPECT_NEAR(Vector3::Dot(ray.origin() - cam->transform().position(), cam->transform().forward()),
                    cam->nearClipPlane(), 1e-4f);
        // Points along the whole ray must fall on the pixel it was cast from, so only x and y are
        // compared; the depth changes with the distance.
        for (float along : {1.0f, 25.0f, 300.0f}) {
            const Vector3 back = cam->WorldToScreenPoint(ray.GetPoint(along));
            EXPECT_NEAR(back.x, s.x, 0.05f) << along;
            EXPECT_NEAR(back.y, s.y, 0.05f) << along;
        }
        // A screen point at a depth comes back from the world with that depth.
        const Vector3 deep{s.x, s.y, 42.0f};
        EXPECT_TRUE(Near(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(deep)), deep, 0.05f));
        // Depth is measured along the camera's forward axis, not along the ray, so a point at a
        // screen corner is farther than 42 from the camera.
        const Vector3 hit = cam->ScreenToWorldPoint(deep);
        EXPECT_NEAR(Vector3::Dot(hit - cam->transform().position(), cam->transform().forward()), 42.0f,
                    1e-3f);
    }
    EXPECT_TRUE(Near(cam->ViewportToWorldPoint({0.5f, 0.5f, 10.0f}),
                     cam->transform().position() + cam->transform().forward() * 10.0f, 1e-4f));
}

TEST(CameraProjection, OrthographicMapsLinearlyAndCastsParallelRays) {
    World world;
    Camera* cam = MakeCamera(world, "Camera", {0.0f, 0.0f, -10.0f});
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(8.0f);
    cam->SetScreenSize(1000, 2000);  // aspect 0.5: the view is 8 wide and 16 high
    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    // In the last row x is 2 of a half width of 4, giving 500 + 250, and y is 4 of 8, giving 1000
    // + 500. Depth counts from the camera at z = -10 and has no effect on x or y.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {500.0f, 1000.0f, 10.0f}},
        {{0.0f, 8.0f, 50.0f}, {500.0f, 2000.0f, 60.0f}},  // the top row at any depth
        {{-4.0f, -8.0f, 5.0f}, {0.0f, 0.0f, 15.0f}},
        {{2.0f, 4.0f, 0.0f}, {750.0f, 1500.0f, 10.0f}},
    };
    for (const Case& c : cases) EXPECT_TRUE(Near(cam->WorldToScreenPoint(c.world), c.screen, 1e-3f));
    const Engine::Ray a = cam->ScreenPointToRay({750.0f, 1500.0f, 0.0f});
    const Engine::Ray b = cam->ScreenPointToRay({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Near(a.direction(), Vector3::forward()));
    EXPECT_TRUE(Near(b.direction(), Vector3::forward()));
    // Where a perspective ray differs in direction, an orthographic one differs in origin, which
    // is shifted across the near plane.
    EXPECT_TRUE(Near(a.origin(), {2.0f, 4.0f, -10.0f + cam->nearClipPlane()}, 1e-4f));
    EXPECT_TRUE(Near(cam->ScreenToWorldPoint({750.0f, 1500.0f, 10.0f}), {2.0f, 4.0f, 0.0f}, 1e-4f));
}

TEST(CameraScreen, ViewportRectScreenSizeAndAspect) {
    World world;
    Camera* cam = MakeCamera(world);
    cam->SetRect({0.5f, 0.0f, 0.5f, 1.0f});  // the right half of the screen
    EXPECT_EQ(cam->pixelWidth(), 540);
    EXPECT_FLOAT_EQ(cam->aspect(), 540.0f / 1920.0f);
    // The centre of the right half is 540 + 270 = 810, so screen points count from the whole
    // screen's corner, not from the viewport's.
    EXPECT_TRUE(Near(cam->WorldToScreenPoint({0.0f, 0.0f, 10.0f}), {810.0f, 960.0f, 10.0f}, 1e-3f));
    // Horizontally -1 to 2 is cut to 0 to 1, while y from 0.25 to 0.75 already fits and stays.
    cam->SetRect({-1.0f, 0.25f, 3.0f, 0.5f});  // clipped to the screen
    EXPECT_EQ(cam->rect(), Engine::Rect(0.0f, 0.25f, 1.0f, 0.5f));

    cam->SetRect({0.0f, 0.0f, 1.0f, 1.0f});
    cam->SetScreenSize(1920, 1080);
    EXPECT_FLOAT_EQ(cam->aspect(), 1920.0f / 1080.0f);
    cam->SetScreenSize(0, 500);  // refused
    // A zero in either place refuses the whole call, so the width keeps its earlier value.
    EXPECT_EQ(cam->screenWidth(), 1920);
    // An aspect set by hand holds until ResetAspect, which goes back to deriving it from the pixel
    // size.
    cam->SetAspect(2.0f);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    cam->ResetAspect();
    EXPECT_FLOAT_EQ(cam->aspect(), 1920.0f / 1080.0f);

    cam->SetDepthTextureMode(Engine::DepthTextureMode::Depth | Engine::DepthTextureMode::MotionVectors);
    EXPECT_TRUE(Engine::HasFlag(cam->depthTextureMode(), Engine::DepthTextureMode::Depth));
    EXPECT_FALSE(Engine::HasFlag(cam->depthTextureMode(), Engine::DepthTextureMode::DepthNormals));
    cam->SetFieldOfView(500.0f);
    // The field of view is clamped below 180 degrees, where the tangent of its half has no finite
    // value.
    EXPECT_EQ(cam->fieldOfView(), 179.0f);
}

TEST(CameraScreen, FollowsTheInputScreenUnlessGivenItsOwn) {
    World world;
    Camera* cam = MakeCamera(world);
    EXPECT_EQ(cam->pixelHeight(), Camera::kDefaultScreenHeight);  // no Input system yet
    auto& input = world.GetOrCreateSystem<Engine::Input>();
    input.SetScreenSize(720, 1280);
    EXPECT_EQ(cam->pixelWidth(), 720);
    EXPECT_TRUE(Near(cam->WorldToScreenPoint({0.0f, 0.0f, 5.0f}), {360.0f, 640.0f, 5.0f}, 1e-3f));
    cam->SetScreenSize(256, 256);
    // The camera has its own size now, so this change must not show until ResetScreenSize. The
    // camera then takes Input's current size, not the one it followed before.
    input.SetScreenSize(1920, 1080);
    EXPECT_EQ(cam->pixelWidth(), 256);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
    cam->ResetScreenSize();
    EXPECT_EQ(cam->pixelWidth(), 1920);
    EXPECT_FLOAT_EQ(cam->aspect(), 1920.0f / 1080.0f);
}

TEST(CameraList, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    World world;
    EXPECT_EQ(Camera::main(world), nullptr);
    // Left untagged and created first, so it leads the list but must not be chosen as main.
    Camera* ui = MakeCamera(world, "UICamera");
    Camera* first = MakeCamera(world, "First");
    Camera* second = MakeCamera(world, "Second");
    first->gameObject().SetTag(Camera::kMainCameraTag);
    second->gameObject().SetTag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::main(world), first);
    EXPECT_EQ(Camera::allCameras(world), (std::vector<Camera*>{ui, first, second}));

    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(world), second);
    EXPECT_EQ(Camera::allCamerasCount(world), 2);
    // Deactivating the object takes its camera out just as disabling the component does. It stays
    // inactive to the end, so no tagged camera is left once the first is destroyed.
    second->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(world), nullptr);
    first->SetEnabled(true);  // enabled again, it goes to the end of the list
    EXPECT_EQ(Camera::allCameras(world), (std::vector<Camera*>{ui, first}));
    EXPECT_EQ(Camera::main(world), first);
    Engine::Destroy(&first->gameObject());
    // Destroy only asks; the step carries it out.
    world.Step(1);
    EXPECT_EQ(Camera::main(world), nullptr);
}

}  // namespace

namespace {

TEST(CameraData, FieldsWriteReadAndWriteBackTheSameWithClampsOnTheWayIn) {
    World world;
    Camera* cam = MakeCamera(world);
    // Two values are out of range on purpose: the field of view of 400 becomes 179, and the rect
    // from y = 0.5 with height 0.9 would end at 1.4, so its height is cut to 0.5.
    const Engine::Json fields = Engine::Json::parse(R"({
        "clearFlags": "SolidColor", "backgroundColor": {"r": 0.1, "g": 0.2, "b": 0.3, "a": 1},
        "cullingMask": 5, "orthographic": true, "orthographicSize": 12, "fieldOfView": 400,
        "nearClipPlane": 1, "farClipPlane": 90, "rect": {"x": 0, "y": 0.5, "width": 1, "height": 0.9},
        "depth": -1, "depthTextureMode": 1})");
    Engine::JsonReader reader(fields);
    cam->Visit(reader);
    EXPECT_EQ(cam->clearFlags(), Engine::CameraClearFlags::SolidColor);
    EXPECT_TRUE(Near(cam->backgroundColor(), {0.1f, 0.2f, 0.3f, 1.0f}));
    EXPECT_EQ(cam->cullingMask(), 5);
    EXPECT_TRUE(cam->orthographic());
    EXPECT_EQ(cam->fieldOfView(), 179.0f);
    EXPECT_EQ(cam->rect(), Engine::Rect(0.0f, 0.5f, 1.0f, 0.5f));
    EXPECT_EQ(cam->depthTextureMode(), Engine::DepthTextureMode::Depth);

    // The first text already holds the clamped values, so reading it into the copy must change
    // nothing. Comparing the two texts covers the fields without naming each one.
    Engine::JsonWriter first;
    cam->Visit(first);
    Camera* copy = MakeCamera(world, "Copy");
    Engine::JsonReader again(first.document());
    copy->Visit(again);
    Engine::JsonWriter second;
    copy->Visit(second);
    EXPECT_EQ(first.Dump(), second.Dump());
}

}  // namespace

namespace {

// A camera-space canvas maps screen points through the render camera.
TEST(CameraForUi, ServesAsTheCanvasCamera) {
    Engine::World world;
    auto* go = world.CreateGameObject("Main Camera");
    auto* camera = go->AddComponent<Engine::Camera>();
    // Used through the interface, so the test covers what a canvas can reach.
    const Engine::IUiCamera& ui = *camera;
    const Engine::Vector3 world3{0.0f, 0.0f, 10.0f};
    const Engine::Vector3 screen = ui.WorldToScreenPoint(world3);
    EXPECT_NEAR(screen.x, camera->pixelWidth() * 0.5f, 1e-3f);
    EXPECT_NEAR(screen.z, 10.0f, 1e-3f);
    // The point still carries depth 10 in z; the ray through the screen centre goes straight ahead
    // regardless.
    const Engine::Ray ray = ui.ScreenPointToRay(screen);
    EXPECT_NEAR(ray.direction().z, 1.0f, 1e-4f);
}

}  // namespace
