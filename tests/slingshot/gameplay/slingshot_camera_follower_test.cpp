/*
 * Drives a camera follower through its menu, aim, flight and finished states, checking where it
 * puts the camera, how far back it stands and how strongly the ground pulls on its target. State
 * changes reach it as signals on the rig's bus, as direct calls such as BeginFlight, or as shooter
 * states handed to HandleShooterStateChanged. Camera position and ground weight advance when a
 * test calls TickLate, whereas the state distance follows the current pull or the stuntman's
 * flight time without a tick. Shooter and follower share one settings object and one bus with the
 * rig, so a test can change settings midway.
 */
#include "slingshot/gameplay/slingshot_camera_follower.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/camera.h"
#include "framework/commands/provider.h"
#include "slingshot/gameplay/slingshot_input_service.h"
#include "slingshot/gameplay/slingshot_shooter.h"
#include "slingshot/gameplay/slingshot_shot_data.h"
#include "tests/slingshot/gameplay/slingshot_shot_rig.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using SlingshotGame::SlingshotCameraFollower;
using SlingshotGame::SlingshotPointerData;
using CameraState = SlingshotGame::SlingshotCameraFollower::CameraState;

// Tests hand this step to TickLate themselves, so 120 ticks stand for 2 s and 180 for 3 s, however
// fast the test runs.
constexpr float kFrame = 1.0f / 60.0f;

// The shot rig with a shooter over its level and a camera whose follower reads both.
struct CameraFixture : testing::Test {
    // Declared first so that it is built before the other members and destroyed after them; the
    // shooter, camera and follower below are components created in its world.
    SlingshotTestSupport::ShotRig shot;
    std::shared_ptr<SlingshotGame::SlingshotInputService> input =
        std::make_shared<SlingshotGame::SlingshotInputService>();
    std::shared_ptr<Thornvale::Core::Provider<SlingshotGame::SlingshotShooter>> shooters =
        std::make_shared<Thornvale::Core::Provider<SlingshotGame::SlingshotShooter>>();
    SlingshotGame::SlingshotShooter* shooter = nullptr;
    Engine::Camera* camera = nullptr;
    SlingshotCameraFollower* follower = nullptr;

    CameraFixture() {
        shot.rig.world.GetOrCreateSystem<Engine::PhysicsWorld>().layers().SetLayerName(8, "Ground");
        auto& s = *shot.settings;
        s.cameraMenuOffset = {2, 3, -16};
        s.cameraAimOffset = {3, 3, -14};
        s.cameraFlightOffset = {3, 1, -10};
        s.cameraMenuRotation = {8, 0, 0};
        s.cameraAimRotation = {6, 0, 0};
        s.cameraFlightRotation = {4, 0, 0};
        s.cameraFinishedRotation = {12, 0, 0};
        shooter = shot.rig.world.CreateGameObject("Shooter")->AddComponent<SlingshotGame::SlingshotShooter>();
        SlingshotGame::SlingshotShooter::Services services;
        services.LevelParentProvider = shot.parents;
        services.InputService = input;
        services.Settings = shot.settings;
        services.SignalBus = &shot.bus();
        services.FlightControl = shot.flightControl;
        shooter->Use(services);
        // The shooter is registered after it has its services, so the provider given to the
        // follower holds a shooter that is already wired.
        shooters->Registry(shooter);
        Engine::GameObject* eye = shot.rig.world.CreateGameObject("Main Camera");
        camera = eye->AddComponent<Engine::Camera>();
        follower = eye->AddComponent<SlingshotCameraFollower>();
        follower->Use({shot.parents, shooters, shot.settings, &shot.bus()});
        shot.rig.world.Step(2);
    }

    Vector3 CameraPosition() const { return camera->transform().position(); }
    // Where the camera sits for a target in the current state.
    Vector3 Desired(Vector3 target, Vector3 offset, Vector3 euler) const {
        // The distance runs backwards along the view direction, after the offset is added. With no
        // rotation and a distance of 20 the camera would sit 20 further along -z; with a distance
        // of 0 the angles do not affect the position.
        return target + offset + Quaternion::Euler(euler) * Vector3{0, 0, -1} * follower->GetStateDistance();
    }
    // From `height` above the launch point, so that the flight outlasts its ballistic arc.
    SlingshotGame::SlingshotShotData Shot(float vx, float vy, float height = 0.0f) const {
        // Gravity is fixed here at -9.81, which the expected flight durations rely on. The speed
        // is the length of the velocity, so 5 across and 30 up give about 30.4.
        return SlingshotGame::SlingshotShotData(shooter->LaunchPosition() + Vector3{0, height, 0},
                                                {vx, vy, 0}, {}, std::hypot(vx, vy), 0, 1, 1, {0, -9.81f, 0});
    }
};

TEST_F(CameraFixture, TheMenuSnapsToItsPoseAndTheOtherStatesGlide) {
    shot.bus().Fire<SlingshotGame::SlingshotSwitchToMenu>();
    ASSERT_EQ(follower->State(), CameraState::Menu);
    follower->TickLate(kFrame);
    // The menu pose has no distance term: launch point plus offset is the whole position, reached
    // in the single tick above.
    const Vector3 menu = shooter->LaunchPosition() + Vector3{2, 3, -16};
    EXPECT_LT((CameraPosition() - menu).magnitude(), 1e-4f);
    // A quaternion and its negative describe the same rotation, so the dot product may come out as
    // 1 or -1; the absolute value accepts both.
    EXPECT_NEAR(std::abs(Quaternion::Dot(camera->transform().rotation(), Quaternion::Euler(8, 0, 0))), 1.0f,
                1e-5f);

    shot.bus().Fire<SlingshotGame::SlingshotLevelStarted>();
    ASSERT_EQ(follower->State(), CameraState::Aim);
    follower->TickLate(kFrame);
    const Vector3 aim = Desired(shooter->LaunchPosition(), {3, 3, -14}, {6, 0, 0});
    // The aim pose is (1, 0, 2) away from the menu pose, about 2.24 units. One frame must leave
    // more than 0.1 of that, which rules out a snap, and the 120 ticks below must close it to
    // under 0.01.
    const float left = (CameraPosition() - aim).magnitude();
    EXPECT_GT(left, 0.1f) << "one frame does not get there";
    for (int i = 0; i < 120; ++i) follower->TickLate(kFrame);
    EXPECT_LT((CameraPosition() - aim).magnitude(), 0.01f);
}

TEST_F(CameraFixture, AFullPullPutsTheAimCameraItsMaximumDistanceBehind) {
    shot.bus().Fire<SlingshotGame::SlingshotLevelStarted>();
    EXPECT_FLOAT_EQ(follower->GetStateDistance(), 0.0f);
    input->OnBeginDrag(SlingshotPointerData(0, {540, 960}));
    // The drag is 500 on both axes, about 707 long. The pull is asserted to be exactly full before
    // the distance is checked, because 20 is the value for a pull of 1. The drag is never
    // released: BeginFlight is called while the shooter is still aiming.
    input->OnDrag(SlingshotPointerData(0, {40, 460}));
    ASSERT_EQ(shooter->State(), SlingshotGame::SlingshotShooterState::Aiming);
    ASSERT_FLOAT_EQ(shooter->CurrentShot().Pull01(), 1.0f);
    EXPECT_FLOAT_EQ(follower->GetStateDistance(), 20.0f);
    // The launch keeps the pull's distance as the flight's start.
    follower->BeginFlight(shooter->CurrentShot());
    EXPECT_EQ(follower->State(), CameraState::Flight);
    EXPECT_FLOAT_EQ(follower->FlightStartDistance(), 20.0f);
}

TEST_F(CameraFixture, TheFlightDistancePeaksAtTheApexAndIsBackAtTheStartByTheLanding) {
    const SlingshotGame::SlingshotShotData launch = Shot(5.0f, 30.0f, 60.0f);
    // The same shot goes to both sides: the follower takes its reference duration from it, while
    // the stuntman supplies the flight time that the distance is read at.
    shot.stuntman()->Launch(launch);
    follower->BeginFlight(launch);
    const float reference = follower->FlightReferenceDuration();
    // 2 * 30 / 9.81 is about 6.12 s, the time to climb and return to the starting height. The
    // extra 60 of height is not counted; with it the arc needs about 7.7 s to come down to the
    // launch point's height, later than the last sample near 6.18 s.
    EXPECT_FLOAT_EQ(reference, 2.0f * 30.0f / 9.81f);
    const float start = follower->FlightStartDistance();
    auto flyTo = [&](float time) {
        // Checking the state as well as the time ends the loop if the stuntman stops flying early;
        // the assertion after it then reports that instead of the loop hanging.
        while (shot.stuntman()->State() == SlingshotGame::SlingshotStuntmanState::Flying &&
               shot.stuntman()->FlightSimulationTime() < time)
            shot.stuntman()->TickFlightSteps();
        ASSERT_EQ(shot.stuntman()->State(), SlingshotGame::SlingshotStuntmanState::Flying);
    };
    flyTo(reference * 0.25f);
    // Whole steps may overshoot the requested time, so the expected value uses the time actually
    // reached. Near u = 0.25 the distance is about halfway between the start and 30.
    const float u = shot.stuntman()->FlightSimulationTime() / reference;
    EXPECT_NEAR(follower->GetStateDistance(), start + (30.0f - start) * (u / 0.5f), 1e-3f);
    flyTo(reference * 0.5f);
    EXPECT_NEAR(follower->GetStateDistance(), 30.0f, 0.5f) << "the peak at the apex";
    flyTo(reference * 1.01f);
    // Past the reference duration the distance holds at the start value and does not go on
    // shrinking, although the stuntman is still in the air.
    EXPECT_FLOAT_EQ(follower->GetStateDistance(), start);
}

TEST_F(CameraFixture, TheGroundPullsALowFlightsTargetAndLetsGoBeyondTheRaysReach) {
    follower->BeginFlight(Shot(10.0f, 0.0f));
    Engine::Transform& stuntman = shot.stuntman()->transform();
    // The stuntman is placed by hand and not launched, so its height stays constant while the
    // weight settles over 3 s of ticks.
    stuntman.SetPosition({20, 10, 0});
    for (int i = 0; i < 180; ++i) follower->TickLate(kFrame);
    ASSERT_TRUE(follower->HasGroundHeight());
    EXPECT_NEAR(follower->GroundHeight(), 0.0f, 1e-3f);
    EXPECT_NEAR(follower->GroundWeight(), 0.5f, 1e-3f) << "below the fade start: the full share";
    // Beyond the ray's 100 m the influence fades out over the blend time.
    stuntman.SetPosition({20, 150, 0});
    follower->TickLate(kFrame);
    // One tick may take less than 0.1 off the settled 0.5, so losing the ground must not drop the
    // weight at once.
    EXPECT_GT(follower->GroundWeight(), 0.4f);
    for (int i = 0; i < 180; ++i) follower->TickLate(kFrame);
    EXPECT_LT(follower->GroundWeight(), 0.01f);
    // A fade start at or above its end is brought just below it.
    shot.settings->cameraFlightGroundFadeStartHeight = 95.0f;
    shot.settings->cameraFlightGroundFadeEndHeight = 90.0f;
    // Heights 90.5 and 89.5 are both within the ray's 100 m, so the difference in weight comes
    // from the fade and not from a missed ray. With the start at 95 and the end at 90, the fade
    // has to fit between these two heights.
    stuntman.SetPosition({20, 90.5f, 0});
    for (int i = 0; i < 240; ++i) follower->TickLate(kFrame);
    EXPECT_NEAR(follower->GroundWeight(), 0.0f, 1e-3f) << "the fade is over at its end";
    stuntman.SetPosition({20, 89.5f, 0});
    for (int i = 0; i < 240; ++i) follower->TickLate(kFrame);
    EXPECT_NEAR(follower->GroundWeight(), 0.5f, 1e-3f) << "and still full just below it";
}

TEST_F(CameraFixture, TheShootersStatesMoveTheCameraButNeverOutOfTheMenu) {
    using State = SlingshotGame::SlingshotShooterState;
    const struct {
        CameraState from;
        State shooter;
        CameraState to;
    } cases[] = {
        {CameraState::Menu, State::Ready, CameraState::Menu},
        {CameraState::Menu, State::Aiming, CameraState::Menu},
        {CameraState::Finished, State::Ready, CameraState::Aim},
        {CameraState::Flight, State::Aiming, CameraState::Aim},
        {CameraState::Aim, State::Flying, CameraState::Flight},
        {CameraState::Flight, State::Finished, CameraState::Finished},
    };
    // One follower serves all rows, so each row first puts it into its own starting state.
    for (const auto& c : cases) {
        if (c.from == CameraState::Menu) follower->ShowMenu();
        if (c.from == CameraState::Aim) follower->ShowAim();
        if (c.from == CameraState::Flight) follower->BeginFlight(Shot(10, 10));
        if (c.from == CameraState::Finished) {
            // Finished is entered by way of a flight because the row before leaves the follower in
            // the menu, where shooter states do not move it.
            follower->BeginFlight(Shot(10, 10));
            follower->HandleShooterStateChanged(State::Finished);
        }
        follower->HandleShooterStateChanged(c.shooter);
        EXPECT_EQ(follower->State(), c.to) << static_cast<int>(c.from) << " " << static_cast<int>(c.shooter);
    }
}

}  // namespace
