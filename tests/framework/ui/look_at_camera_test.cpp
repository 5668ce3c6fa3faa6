/*
 * Checks that a billboard object takes over the main camera's rotation as the world steps, keeps
 * its own position, and keeps its own rotation when there is no camera. Each test builds its own
 * world, so the camera of the first is absent from the second.
 */
#include "framework/ui/look_at_camera.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

TEST(LookAtCamera, TakesTheMainCamerasOrientationEveryFrame) {
    Engine::World world;
    auto* cameraObject = world.CreateGameObject("Main Camera");
    cameraObject->SetTag(Engine::Camera::kMainCameraTag);
    cameraObject->AddComponent<Engine::Camera>();
    cameraObject->transform().SetEulerAngles({30, 45, 0});

    auto* bar = world.CreateGameObject("HealthBar");
    bar->transform().SetPosition({5, 2, -3});
    auto* billboard = bar->AddComponent<Thornvale::Coreward::Camera::LookAtCamera>();
    world.Step(1);
    EXPECT_EQ(billboard->mainCamera(), cameraObject->GetComponent<Engine::Camera>());
    // Comparing the angle between the rotations, not their components, matters because a
    // quaternion and its negation describe the same rotation.
    EXPECT_LT(Engine::Quaternion::Angle(bar->transform().rotation(), cameraObject->transform().rotation()),
              0.01f);
    EXPECT_EQ(bar->transform().position(), Engine::Vector3(5, 2, -3)) << "it turns, it does not move";

    // A second, quite different orientation shows that the rotation is followed and not copied
    // once.
    cameraObject->transform().SetEulerAngles({-10, 200, 5});
    world.Step(1);
    EXPECT_LT(Engine::Quaternion::Angle(bar->transform().rotation(), cameraObject->transform().rotation()),
              0.01f);
}

TEST(LookAtCamera, WithoutACameraItLeavesItsObjectAlone) {
    Engine::World world;
    auto* bar = world.CreateGameObject("HealthBar");
    bar->transform().SetEulerAngles({0, 90, 0});
    bar->AddComponent<Thornvale::Coreward::Camera::LookAtCamera>();
    world.Step(2);
    EXPECT_LT(Engine::Quaternion::Angle(bar->transform().rotation(), Engine::Quaternion::Euler({0, 90, 0})),
              0.01f);
}

}  // namespace
