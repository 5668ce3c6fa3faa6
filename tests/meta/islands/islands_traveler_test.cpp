#include "meta/islands/islands_traveler.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"

namespace {

using Bowfolk::IslandsTraveler;

// A traveller dragging a rig, seen by a full-screen camera (1080 x 1920), with no map behind it.
struct TravelerFixture : testing::Test {
    Engine::World world;
    Engine::GameObject* rig = world.CreateGameObject("CameraRig");
    Engine::Camera* camera = nullptr;
    IslandsTraveler* traveler = nullptr;
    Engine::Input& input = world.GetOrCreateSystem<Engine::Input>();

    TravelerFixture() {
        Engine::Log::SetConsoleEnabled(false);
        camera = world.CreateGameObject("Camera", &rig->transform())->AddComponent<Engine::Camera>();
        traveler = world.CreateGameObject("Traveler")->AddComponent<IslandsTraveler>();
        traveler->SetCameraController(rig);
        SetZ(15.0f);
    }
    ~TravelerFixture() override { Engine::Log::SetConsoleEnabled(true); }

    float Z() const { return rig->transform().position().z; }
    void SetZ(float z) { rig->transform().SetPosition({0, 0, z}); }
    // A drag of the pointer by `dy` screen pixels (up is positive) over a few frames, then release.
    void Drag(float dy, bool release = true) {
        input.QueuePointerDown({540, 960});
        world.Step(1);
        for (int i = 1; i <= 4; ++i) {
            input.QueuePointerMove({540, 960 + dy * static_cast<float>(i) / 4.0f});
            world.Step(1);
        }
        if (release) {
            input.QueuePointerUp({540, 960 + dy});
            world.Step(1);
        }
    }
    void Tap() { Drag(0.0f); }
};

TEST_F(TravelerFixture, DraggingIsClampedByLandAndIndex) {
    const struct {
        int pack;
        float dy;
        float z;
    } cases[] = {
        {0, -2000, 15},  // pack + index 1: never below the current rest
        {0, 2000, 25},   // index 1: never far past the next land
        {1, 2000, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pack " << c.pack << " dy " << c.dy);
        SetZ(15.0f);
        traveler->StartDragging(camera, c.pack, 1);
        // Dragging the pointer up moves the rig back (lower z) by cameraSpeed per screen height.
        Drag(-c.dy, false);
        EXPECT_FLOAT_EQ(Z(), c.z);
        input.QueuePointerUp({540, 960});
        world.Step(40);
    }
}

TEST_F(TravelerFixture, AReleaseSnapsOnceAndOnlyInsideTheSnapZones) {
    traveler->StartDragging(camera, 1, 1);
    // z -45 with pack + index 2: snaps to the previous rest, no step back.
    SetZ(-45.0f);
    world.Step(40);
    EXPECT_NEAR(Z(), -60.0f, 1e-3f);
    EXPECT_EQ(traveler->Index(), 1);
    // Released between the zones, nothing snaps.
    for (float z : {-30.0f, -10.0f}) {
        input.QueuePointerDown({540, 960});
        world.Step(1);
        SetZ(z);
        input.QueuePointerUp({540, 960});
        world.Step(40);
        EXPECT_FLOAT_EQ(Z(), z);
    }
    // Moved into a zone after a snap, the rig waits for a new press and release.
    Tap();
    world.Step(40);
    SetZ(20.0f);
    world.Step(40);
    EXPECT_NEAR(Z(), 15.0f, 1e-3f);
    SetZ(22.0f);
    world.Step(40);
    EXPECT_FLOAT_EQ(Z(), 22.0f);
    Tap();
    world.Step(40);
    EXPECT_NEAR(Z(), 15.0f, 1e-3f);
}

TEST_F(TravelerFixture, StepsBackAndForwardMoveTheRigOneLand) {
    traveler->StartDragging(camera, 2, 1);
    SetZ(-42.0f);
    world.Step(1);
    EXPECT_NEAR(Z(), 33.0f, 1e-3f);
    EXPECT_EQ(traveler->Index(), 0);
    world.Step(40);
    EXPECT_NEAR(Z(), 33.0f, 1e-3f) << "the snap begun before the step does not pull the rig back";
    Tap();
    world.Step(40);
    EXPECT_NEAR(Z(), 15.0f, 1e-3f);
    // Forward again past z 40 while index is 0.
    SetZ(41.0f);
    world.Step(1);
    EXPECT_NEAR(Z(), -34.0f, 1e-3f);
    EXPECT_EQ(traveler->Index(), 1);
}

}  // namespace
