/*
 * Flies a stuntman on a small test rig and checks how flight time advances, when a flight ends,
 * and which poses or shots are accepted. A test changes the rig's settings first, launches a shot
 * built by the local helper, then moves the flight on either one physics step at a time or for a
 * span of seconds. State, flight time, follow position and the rig's finish counter are then read
 * back. Settings have to be written before the launch, because the limits of the flight are
 * checked against them from then on. One test compares the flight with the trajectory prediction
 * for the same shot.
 */
#include "slingshot/gameplay/slingshot_stuntman.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/animation/animator.h"
#include "slingshot/gameplay/slingshot_ballistics.h"
#include "slingshot/gameplay/slingshot_shot_data.h"
#include "slingshot/gameplay/slingshot_trajectory_prediction.h"
#include "tests/slingshot/gameplay/slingshot_shot_rig.h"

namespace {

using Engine::Vector3;
using SlingshotGame::SlingshotShotData;
using SlingshotGame::SlingshotStuntmanState;
using SlingshotTestSupport::ShotRig;

// A shot from the start at `angle` degrees and `speed` m/s under the standard gravity.
SlingshotShotData Shot(float angle, float speed, Vector3 origin = {}) {
    // The degrees are turned into radians for the direction alone; the shot itself keeps the angle
    // in degrees. The direction has length one, so the velocity's length is exactly the speed
    // given: 45 degrees at 25 m/s gives about (17.7, 17.7, 0). A negative angle points the shot
    // below the horizon.
    const float r = angle * 3.14159265f / 180.0f;
    return SlingshotShotData(origin, Vector3(std::cos(r), std::sin(r), 0.0f) * speed, {}, speed, angle, 1.0f,
                             1.0f, Vector3(0.0f, -9.81f, 0.0f));
}

// One row of the timing table. The expected advance is the fixed step of 0.02 s times both
// factors, so a multiplier of 2 with a steering scale of 0.5 gives 0.02 x 2 x 0.5 = 0.02 s.
struct SubStepCase {
    float timeMultiplier;
    float steeringScale;
    float expectedAdvance;
};

TEST(SlingshotStuntmanFlight, OnePhysicsStepAdvancesFlightTimeByTheMultipliersInSubStepsOfTheFixedStep) {
    const SubStepCase cases[] = {
        {2.0f, 1.0f, 0.04f}, {2.0f, 0.5f, 0.02f}, {1.0f, 1.0f, 0.02f}, {3.0f, 1.0f, 0.06f}};
    for (const SubStepCase& c : cases) {
        ShotRig shot;
        shot.settings->flightTimeMultiplier = c.timeMultiplier;
        // With no final slowdown the advance depends on the two factors of the row and nothing
        // else.
        shot.settings->finalFlightSlowdownFraction = 0.0f;
        shot.settings->flightControlTimeScale = c.steeringScale;
        // A ramp time of zero makes the steering scale apply in full on the very first step; with
        // a ramp the single step below would land somewhere between the two speeds.
        shot.settings->flightControlSlowdownTime = 0.0f;
        shot.stuntman()->Launch(Shot(45.0f, 25.0f));
        if (c.steeringScale < 1.0f) {
            // Steering held: slow motion at once (no ramp).
            shot.stuntman()->SetFlightControl(0.0f, 1.0f);
        }
        shot.stuntman()->TickFlightSteps();
        EXPECT_NEAR(shot.stuntman()->FlightSimulationTime(), c.expectedAdvance, 1e-6f)
            << "multiplier " << c.timeMultiplier << ", steering scale " << c.steeringScale;
    }
}

// The slowdown depends on the share of the ballistic duration already flown, so the test gathers
// pairs of share and multiplier over a whole flight and compares them with the formula afterwards.
TEST(SlingshotStuntmanFlight, TheLastThirtyPercentOfTheBallisticDurationSlowsLinearlyToSixTenths) {
    ShotRig shot;
    // The time-out has to lie well past 1.2 times the ballistic duration, or the flight would
    // finish before the stretch after the slowdown is sampled.
    shot.settings->maxFlightTime = 100.0f;
    // A shot over a ground far below, so nothing ends it early.
    shot.stuntman()->Launch(Shot(45.0f, 25.0f, Vector3(0.0f, 500.0f, 0.0f)));
    const float duration = shot.stuntman()->FlightDuration();
    struct Sample {
        float fraction;
        float multiplier;
    };
    std::vector<Sample> seen;
    // Running to 1.2 times the duration collects samples from beyond its end, where the multiplier
    // has to hold its lowest value. The state check stops the loop if the flight finishes sooner.
    while (shot.stuntman()->State() == SlingshotStuntmanState::Flying &&
           shot.stuntman()->FlightSimulationTime() < duration * 1.2f) {
        // The pair is taken before the step, so both numbers belong to the same moment of the
        // flight.
        seen.push_back({shot.stuntman()->FlightSimulationTime() / duration,
                        shot.stuntman()->GetFinalFlightSpeedMultiplier()});
        shot.stuntman()->TickFlightSteps();
    }
    // An empty list would let the loop below pass without checking anything, and reading its last
    // element would be undefined.
    ASSERT_FALSE(seen.empty());
    for (const Sample& s : seen) {
        // The share is mapped onto 0 to 1 across the last three tenths. At 0.85 of the flight u is
        // 0.5 and the multiplier 0.8; before 0.7 u stays 0 and the multiplier 1; past the end u
        // stays 1 and the multiplier 0.6.
        const float u = std::clamp((std::min(s.fraction, 1.0f) - 0.7f) / 0.3f, 0.0f, 1.0f);
        EXPECT_NEAR(s.multiplier, 1.0f - 0.4f * u, 1e-5f) << "at " << s.fraction << " of the flight";
    }
    EXPECT_NEAR(seen.back().multiplier, 0.6f, 1e-6f) << "stays at 0.6 after the ballistic duration";
}

// Slowing the end of a flight changes how fast its time runs and must not move the landing point.
// The same shot is therefore compared with its prediction once without the slowdown and once with
// it.
TEST(SlingshotStuntmanFlight, AnUnsteeredFlightHitsWhereThePredictionSaid) {
    for (const float slowdown : {0.0f, 0.3f}) {
        ShotRig shot;
        shot.settings->finalFlightSlowdownFraction = slowdown;
        const SlingshotShotData launch = Shot(40.0f, 24.0f);
        std::vector<Vector3> points;
        // The prediction is made before the launch, while the stuntman still waits, and the same
        // shot data is then flown, so both start from equal conditions.
        const auto predicted = SlingshotGame::SlingshotTrajectoryPrediction::Predict(
            launch, shot.settings.get(), shot.stuntman(), &points, 0.0f, 120);
        ASSERT_TRUE(predicted.HasLanding());
        shot.stuntman()->Launch(launch);
        shot.FlyFor(30.0f);
        ASSERT_EQ(shot.stuntman()->State(), SlingshotStuntmanState::Finished);
        // The body stops a skin short of the hit along the last step.
        EXPECT_NEAR(shot.stuntman()->FollowPosition().x, predicted.LandingPoint().x, 0.5f)
            << "slowdown " << slowdown;
        // The flat-ground range of this shot is 24² x sin 80° / 9.81, about 58 m. The lower bound
        // shows that the two agree on a real flight and not on a hit next to the start.
        EXPECT_GT(predicted.Distance(), 40.0f);
        // The 30 s given to the flight run far past the landing, so this also shows that the steps
        // after the end announce nothing more.
        EXPECT_EQ(shot.finished, 1) << "one SlingshotStuntmanFinished per flight";
        // Steps ended by a hit: never a forward speed below zero, nothing that is not a number.
        EXPECT_GE(shot.stuntman()->FlightVelocity().x, 0.0f);
        EXPECT_TRUE(std::isfinite(shot.stuntman()->FollowPosition().y));
    }
}

TEST(SlingshotStuntmanFlight, TheGroundUnderTheLaunchIsIgnoredForTheFirstTenthOfASecond) {
    // A shot diving into the ground it starts on: no hit before 0.1 s of flight time, then at once.
    ShotRig shot;
    // Ten degrees below the horizon at 10 m/s means 1.7 m/s downwards from the first moment, so it
    // is the ignore time alone that holds the hit back.
    shot.stuntman()->Launch(Shot(-10.0f, 10.0f));
    shot.stuntman()->TickFlightSteps();  // 0.04 s
    shot.stuntman()->TickFlightSteps();  // 0.08 s
    EXPECT_EQ(shot.stuntman()->State(), SlingshotStuntmanState::Flying);
    // This step runs from 0.08 s to 0.12 s of flight time and so crosses the tenth of a second at
    // which the ground starts to count.
    shot.stuntman()->TickFlightSteps();
    EXPECT_EQ(shot.stuntman()->State(), SlingshotStuntmanState::Finished) << "it does not tunnel";
    EXPECT_EQ(shot.finished, 1);
}

TEST(SlingshotStuntmanFlight, AFlightStartedTouchingTheGroundLiftsOffAfterTheIgnoreTime) {
    // A low shot still touching the ground at 0.1 s: moving away from it is no hit.
    ShotRig shot;
    // With no ignore time the ground counts from the first sub-step, while the body still touches
    // it. The flight can go on only if a contact it is moving away from is not taken as a hit.
    shot.settings->launchCollisionIgnoreDuration = 0.0f;
    shot.stuntman()->Launch(Shot(20.0f, 10.0f));
    shot.FlyFor(0.2f);
    EXPECT_EQ(shot.stuntman()->State(), SlingshotStuntmanState::Flying) << "it does not stick";
    // On flat ground this shot stays up for about 2 x 3.42 / 9.81 = 0.7 s, so the first check has
    // to fall after 0.2 s of flight and before that landing.
    EXPECT_GT(shot.stuntman()->FlightSimulationTime(), 0.2f);
    shot.FlyFor(10.0f);
    EXPECT_EQ(shot.stuntman()->State(), SlingshotStuntmanState::Finished) << "and lands later";
    // The flat range is about 6.5 m. Passing 3 m rules out a flight that ended beside its start.
    EXPECT_GT(shot.stuntman()->FollowPosition().x, 3.0f);
}

TEST(SlingshotStuntmanFlight, AFlightThatHitsNothingEndsAtItsTimeOutWhereItIs) {
    ShotRig shot;
    shot.settings->collisionMask = Engine::LayerMask(1 << 20);  // nothing there
    // Twice 14.14 / 9.81 gives the 2.9 s of ballistic flight. With the 2 s margin that is 4.9 s,
    // and the larger of this and the 15 s setting becomes the limit.
    shot.stuntman()->Launch(Shot(45.0f, 20.0f));
    EXPECT_FLOAT_EQ(shot.stuntman()->MaxFlightDuration(), 15.0f)
        << "the ballistic 2.9 s plus 2 s is below 15 s";
    shot.FlyFor(60.0f);
    EXPECT_EQ(shot.stuntman()->State(), SlingshotStuntmanState::Finished);
    // The last sub-step may run a little past 15 s; never a whole step.
    EXPECT_GE(shot.stuntman()->FlightSimulationTime(), 15.0f);
    // The limit is looked at after each sub-step of at most 0.02 s, so the overshoot stays below
    // one sub-step.
    EXPECT_LT(shot.stuntman()->FlightSimulationTime(), 15.02f);
    EXPECT_EQ(shot.finished, 1);
    // A step on a finished flight must do nothing: a second announcement would make listeners
    // handle the same flight twice.
    shot.stuntman()->TickFlightSteps();
    EXPECT_EQ(shot.finished, 1) << "nothing more after the end";
}

// The multiplier of 10 packs ten sub-steps into one physics step, so the end of the flight falls
// in the middle of the step. The sub-steps left over must not move the time on.
TEST(SlingshotStuntmanFlight, AStateChangeInsideAPhysicsStepStopsItsRemainingSubSteps) {
    ShotRig shot;
    shot.settings->flightTimeMultiplier = 10.0f;
    shot.settings->maxFlightTime = 0.05f;
    // Without the margin, and with a level shot that does not rise, the ballistic estimate cannot
    // lift the limit above 0.05 s. The sub-steps end at 0.02, 0.04 and 0.06 s, and the third is
    // the first one past it.
    shot.settings->flightDurationSafetyMargin = 0.0f;
    shot.settings->collisionMask = Engine::LayerMask(1 << 20);
    // Duration 0.05 s: the third of ten sub-steps ends the flight.
    shot.stuntman()->Launch(Shot(0.0f, 10.0f, Vector3(0.0f, 5.0f, 0.0f)));
    shot.stuntman()->TickFlightSteps();
    EXPECT_EQ(shot.stuntman()->State(), SlingshotStuntmanState::Finished);
    EXPECT_NEAR(shot.stuntman()->FlightSimulationTime(), 0.06f, 1e-5f)
        << "three sub-steps of 0.02 s, not ten";
}

// The reference path is the free flight up to the time-out and pays no attention to the ground,
// although this shot would land after about 2 s.
TEST(SlingshotStuntmanFlight, TheReferencePathRunsFromTheLaunchToTheTimeOutInFixedSteps) {
    ShotRig shot;
    shot.stuntman()->Launch(Shot(30.0f, 20.0f));
    const auto& path = shot.stuntman()->ReferenceTrajectory();
    // 750 steps of 0.02 s, give or take the float sum's last sliver.
    EXPECT_GE(path.size(), 751u);
    // 15 s in steps of 0.02 s make 750 steps, and the starting point adds one more entry. If the
    // summed time falls just short of 15 s, one extra step is taken.
    EXPECT_LE(path.size(), 752u);
    EXPECT_FLOAT_EQ(path.front().Position.x, 0.0f);
    // The upward speed starts at 20 x sin 30° = 10 m/s and loses 9.81 m/s in each second, which
    // leaves about -137 m/s after 15 s.
    EXPECT_NEAR(path.back().Velocity.y, 20.0f * 0.5f - 9.81f * 15.0f, 1e-2f);
}

TEST(SlingshotStuntmanFlight, AimingDrawsTheBodyBackAndAnInvalidShotReturnsItToTheLaunchPoint) {
    ShotRig shot;
    const SlingshotShotData aim(Vector3{}, Vector3(10, 10, 0), {}, 14.0f, 45.0f, 0.5f, 0.5f,
                                Vector3(0, -9.81f, 0));
    shot.stuntman()->SetAimPose(aim, -1.0f);
    EXPECT_EQ(shot.stuntman()->State(), SlingshotStuntmanState::Aiming);
    // The pose is read after the world has stepped, so the check sees where the body really went.
    // The shot points towards +x, hence the body is drawn towards -x.
    shot.rig.world.Step(3);
    EXPECT_NEAR(shot.stuntman()->FollowPosition().x, -0.5f, 1e-4f)
        << "pulled back by Pull01 x VisualPullMultiplier";
    shot.stuntman()->SetAimPose(SlingshotShotData::Invalid({}), 0.0f);
    shot.rig.world.Step(1);
    EXPECT_NEAR(shot.stuntman()->FollowPosition().x, 0.0f, 1e-4f);
    // The invalid pose brings the body back, and it is this call that the test relies on for the
    // ready state.
    shot.stuntman()->Prepare({});
    EXPECT_EQ(shot.stuntman()->State(), SlingshotStuntmanState::Ready);
}

TEST(SlingshotStuntmanFlight, ShotsThatAreNotNumbersLaunchNothing) {
    ShotRig shot;
    // The bad number sits in the origin while the velocity is valid, so a check of the velocity
    // alone would let this shot through.
    const float nan = std::nanf("");
    shot.stuntman()->Launch(Shot(45.0f, 20.0f, Vector3(nan, 0.0f, 0.0f)));
    EXPECT_EQ(shot.stuntman()->State(), SlingshotStuntmanState::Ready);
    shot.stuntman()->Launch(SlingshotShotData::Invalid({}));
    EXPECT_EQ(shot.stuntman()->State(), SlingshotStuntmanState::Ready);
}

TEST(SlingshotStuntmanFlight, TheAnimatorGetsOnlyTheParametersItHas) {
    // A controller with FlightNormalized alone: the other four parameters are left alone quietly.
    ShotRig shot(R"({"parameters": [{"name": "FlightNormalized", "type": "Float"}],
        "layers": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle", "length": 1}]}]})");
    // The capture starts after the rig is built, so it counts what aiming, launching and flying
    // write to the log and not what the setup wrote.
    Engine::LogCapture log;
    const SlingshotShotData aim(Vector3{}, Vector3(10, 10, 0), {}, 14.0f, 45.0f, 0.5f, 0.5f,
                                Vector3(0, -9.81f, 0));
    shot.stuntman()->SetAimPose(aim, 1.0f);
    shot.stuntman()->Launch(Shot(45.0f, 20.0f, Vector3(0.0f, 50.0f, 0.0f)));
    shot.FlyFor(1.0f);
    auto* animator = shot.stuntman()->gameObject().GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // The parameter is the share of the ballistic duration already flown, compared here with the
    // stuntman's own time and duration after the last step.
    EXPECT_NEAR(animator->GetFloat("FlightNormalized"),
                shot.stuntman()->FlightSimulationTime() / shot.stuntman()->FlightDuration(), 1e-5f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning) + log.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
