// Steering across the reference path and the jetpack's one boost, on the shot rig's flat level
// with a jetpack whose setup each test picks and whose free access is taken at the start.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "slingshot/gameplay/slingshot_shot_data.h"
#include "slingshot/gameplay/slingshot_stuntman.h"
#include "persistence/settings/settings_instance.h"
#include "slingshot/services/slingshot_jetpack_service.h"
#include "slingshot/services/slingshot_upgrades_settings.h"
#include "tests/slingshot/gameplay/slingshot_shot_rig.h"

namespace {

using Engine::Vector3;
using SlingshotGame::FlightReferenceSample;
using SlingshotGame::SlingshotJetpackUpgradeSetup;
using SlingshotGame::SlingshotUpgradesSettings;
using SlingshotGame::Services::SlingshotJetpackService;
using SlingshotGame::SlingshotShotData;
using SlingshotGame::SlingshotStuntmanState;

SlingshotShotData Shot(float angle, float speed, Vector3 origin = {}) {
    const float r = angle * 3.14159265f / 180.0f;
    return SlingshotShotData(origin, Vector3(std::cos(r), std::sin(r), 0.0f) * speed, {}, speed, angle, 1.0f,
                             1.0f, Vector3(0.0f, -9.81f, 0.0f));
}

struct UpgradesInstance final : Thornvale::Settings::ISettingsInstance<SlingshotUpgradesSettings> {
    std::shared_ptr<SlingshotUpgradesSettings> settings = std::make_shared<SlingshotUpgradesSettings>();
    std::shared_ptr<SlingshotUpgradesSettings> S() const override { return settings; }
};

// The boost's tuning of a rig, in the order the cases list it.
struct BoostTuning {
    float Duration, TransitionPercent, RecoveryDuration, BoostAngle, Distance, MaxHorizontalSpeed, MaxFallSpeed,
        MinimumUpwardSpeed;
};

// The shot rig with a jetpack of that setup wired to its stuntman, its free access taken.
struct JetpackRig {
    SlingshotTestSupport::ShotRig shot;
    std::shared_ptr<UpgradesInstance> upgrades = std::make_shared<UpgradesInstance>();
    int64_t now = 1'000'000'000'000'000LL;
    std::shared_ptr<SlingshotJetpackService> jetpack = std::make_shared<SlingshotJetpackService>();

    explicit JetpackRig(BoostTuning t = {1.75f, 0.15f, 0.5f, 20.0f, 30.0f, 100.0f, 25.0f, 5.0f}) {
        SlingshotJetpackUpgradeSetup& j = upgrades->settings->Jetpack;
        j.Duration = t.Duration;
        j.TransitionPercent = t.TransitionPercent;
        j.RecoveryDuration = t.RecoveryDuration;
        j.BoostAngle = t.BoostAngle;
        j.Distance = t.Distance;
        j.MaxHorizontalSpeed = t.MaxHorizontalSpeed;
        j.MaxFallSpeed = t.MaxFallSpeed;
        j.MinimumUpwardSpeed = t.MinimumUpwardSpeed;
        jetpack->Use(upgrades, [this] { return now; });
        jetpack->PrepareInitial();
        EXPECT_TRUE(jetpack->TryActivateFreeAccess());
        shot.stuntman()->Use(shot.settings, &shot.bus(), shot.flightControl, jetpack);
    }
    // The free access runs out.
    void EndAccess() {
        now += static_cast<int64_t>(upgrades->settings->Jetpack.FreeAccessDuration + 1.0f) * 10'000'000LL;
    }
    SlingshotGame::SlingshotStuntman& stuntman() { return *shot.stuntman(); }
};

TEST(SlingshotSteering, TheReferenceSearchOnALoopingPathNeverGoesBack) {
    JetpackRig rig;
    // A path that goes out along +x and loops back over its own start.
    std::vector<FlightReferenceSample> loop;
    for (int i = 0; i <= 20; ++i) {
        const float a = static_cast<float>(i) / 20.0f * 6.2831853f;
        loop.push_back({Vector3(10.0f * std::sin(a), 10.0f - 10.0f * std::cos(a), 0.0f),
                        Vector3(std::cos(a), std::sin(a), 0.0f)});
    }
    rig.stuntman().SetReferenceTrajectory(loop, 8);
    Vector3 r;
    Vector3 u;
    // Right over the start: the nearest segment overall is segment 0, but only 8..12 are looked at.
    rig.stuntman().GetClosestReferenceFrame(loop[0].Position, true, r, u);
    EXPECT_GE(rig.stuntman().ReferenceSegmentIndex(), 8);
    EXPECT_LE(rig.stuntman().ReferenceSegmentIndex(), 12);
    // A search without advancing leaves the progress where it is.
    rig.stuntman().GetClosestReferenceFrame(loop[18].Position, false, r, u);
    EXPECT_GE(rig.stuntman().ReferenceSegmentIndex(), 8);
    EXPECT_LE(rig.stuntman().ReferenceSegmentIndex(), 12);
    const int reached = rig.stuntman().ReferenceSegmentIndex();
    // A point behind the progress is answered from the progress on.
    rig.stuntman().GetClosestReferenceFrame(loop[9].Position, true, r, u);
    EXPECT_GE(rig.stuntman().ReferenceSegmentIndex(), reached);
    // Ahead within the window it moves on, onto the nearest point (the first of two equal ones).
    const int ahead = rig.stuntman().ReferenceSegmentIndex() + 2;
    rig.stuntman().GetClosestReferenceFrame(loop[static_cast<size_t>(ahead) + 1].Position, true, r, u);
    EXPECT_EQ(rig.stuntman().ReferenceSegmentIndex(), ahead);
    EXPECT_NEAR((r - loop[static_cast<size_t>(ahead) + 1].Position).magnitude(), 0.0f, 1e-4f);
}

TEST(SlingshotSteering, AnUnsteeredFlightStaysOnItsReferencePath) {
    JetpackRig rig;
    rig.stuntman().Launch(Shot(35.0f, 22.0f, Vector3(0.0f, 30.0f, 0.0f)));
    for (int i = 0; i < 60; ++i) {
        rig.stuntman().TickFlightSteps();
        Vector3 r;
        Vector3 u;
        rig.stuntman().GetClosestReferenceFrame(rig.stuntman().Context().Position, false, r, u);
        ASSERT_LT((rig.stuntman().Context().Position - r).magnitude(), 1e-3f) << "step " << i;
    }
    EXPECT_EQ(rig.stuntman().FlightControlTargetOffset(), 0.0f);
}

TEST(SlingshotSteering, HeldUpTheTargetOffsetReachesItsLimitAfterAThirdOfASecondAndKeepsItWhenReleased) {
    JetpackRig rig;
    rig.stuntman().Launch(Shot(35.0f, 22.0f, Vector3(0.0f, 30.0f, 0.0f)));
    rig.stuntman().SetFlightControl(1.0f, 1.0f);
    // Flight time runs at the steering's slow motion: step by flight time until 1/3 s has passed.
    const float start = rig.stuntman().FlightSimulationTime();
    while (rig.stuntman().FlightSimulationTime() - start < 0.3f) rig.stuntman().TickFlightSteps();
    EXPECT_LT(rig.stuntman().FlightControlTargetOffset(), 2.0f);
    while (rig.stuntman().FlightSimulationTime() - start < 0.34f) rig.stuntman().TickFlightSteps();
    EXPECT_FLOAT_EQ(rig.stuntman().FlightControlTargetOffset(), 2.0f);
    rig.stuntman().SetFlightControl(0.0f, 0.0f);
    for (int i = 0; i < 30; ++i) rig.stuntman().TickFlightSteps();
    EXPECT_FLOAT_EQ(rig.stuntman().FlightControlTargetOffset(), 2.0f);
    // The body has moved up across the path towards the target.
    Vector3 r;
    Vector3 u;
    rig.stuntman().GetClosestReferenceFrame(rig.stuntman().Context().Position, false, r, u);
    EXPECT_GT(rig.stuntman().Context().Position.y, r.y + 0.5f);
}

TEST(SlingshotSteering, TheDesiredOffsetVelocityIsZeroAtTheTargetAndBrakesWhenMovingTowardsIt) {
    JetpackRig rig;
    rig.stuntman().Launch(Shot(35.0f, 22.0f, Vector3(0.0f, 30.0f, 0.0f)));
    EXPECT_EQ(rig.stuntman().GetDesiredOffsetVelocity(0.0f, 3.0f), 0.0f);
    const float follow = rig.shot.settings->FlightControlTargetFollowTime();
    // Below the target (0) by 1 m and still: straight to it over the follow time.
    EXPECT_FLOAT_EQ(rig.stuntman().GetDesiredOffsetVelocity(-1.0f, 0.0f), 1.0f / follow);
    // Moving towards it fast: no faster than the downward braking can stop in 1 m.
    const float limit = std::sqrt(2.0f * rig.shot.settings->FlightControlDownwardAcceleration());
    EXPECT_LE(rig.stuntman().GetDesiredOffsetVelocity(-1.0f, 50.0f), limit + 1e-5f);
}

struct WeightCase {
    float transition;
    float realTime;
    float expected;
};

TEST(SlingshotJetpack, TheBoostWeightRampsInOnRealTimeWithASmoothstep) {
    // A boost of 2 s: the ramp is transition x 2 s long.
    const std::vector<WeightCase> cases = {
        {0.5f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, {0.5f, 1.0f, 1.0f}, {0.5f, 1.8f, 1.0f},
        {0.25f, 0.25f, 0.5f}, {0.0f, 0.001f, 1.0f}};
    for (const WeightCase& c : cases) {
        JetpackRig rig({2.0f, c.transition, 0.5f, 20.0f, 30.0f, 100.0f, 25.0f, 5.0f});
        rig.stuntman().Launch(Shot(35.0f, 22.0f, Vector3(0.0f, 30.0f, 0.0f)));
        ASSERT_TRUE(rig.stuntman().TryActivateJetpack());
        EXPECT_NEAR(rig.stuntman().GetJetpackBoostWeight(c.realTime), c.expected, 1e-5f)
            << "transition " << c.transition << " at " << c.realTime << " s";
    }
}

TEST(SlingshotJetpack, OneBoostPerFlightAndANewFlightMayBoostAgain) {
    JetpackRig rig;
    rig.stuntman().Launch(Shot(35.0f, 22.0f, Vector3(0.0f, 30.0f, 0.0f)));
    EXPECT_TRUE(rig.stuntman().TryActivateJetpack());
    EXPECT_FALSE(rig.stuntman().TryActivateJetpack());
    EXPECT_TRUE(rig.stuntman().IsJetpackBoostActive());
    // While it lasts, steering is held off.
    rig.stuntman().SetFlightControl(1.0f, 1.0f);
    EXPECT_EQ(rig.shot.flightControl->Control(), 0.0f);
    rig.stuntman().ResetStuntman();
    EXPECT_FALSE(rig.stuntman().TryActivateJetpack()) << "no flight, no boost";
    rig.stuntman().Launch(Shot(35.0f, 22.0f, Vector3(0.0f, 30.0f, 0.0f)));
    EXPECT_TRUE(rig.stuntman().TryActivateJetpack());
    rig.EndAccess();
    rig.stuntman().ResetStuntman();
    rig.stuntman().Launch(Shot(35.0f, 22.0f, Vector3(0.0f, 30.0f, 0.0f)));
    EXPECT_FALSE(rig.stuntman().TryActivateJetpack()) << "without access";
}

TEST(SlingshotJetpack, ABoostCarriesTheFlightFartherAndEndsOnANewReferencePathWithoutItsBonus) {
    auto distance = [](bool boost) {
        JetpackRig rig;
        rig.stuntman().Launch(Shot(35.0f, 22.0f, Vector3(0.0f, 30.0f, 0.0f)));
        const float timeOut = rig.stuntman().MaxFlightDuration();
        if (boost) {
            EXPECT_TRUE(rig.stuntman().TryActivateJetpack());
            // Its own length, its recovery and the safety margin (the end factor is 1 this early).
            const float m = std::max(0.1f, rig.shot.settings->FlightTimeMultiplier());
            EXPECT_NEAR(rig.stuntman().MaxFlightDuration(),
                        timeOut + 1.75f * m + 0.5f * m + rig.shot.settings->FlightDurationSafetyMargin(), 1e-4f);
            EXPECT_GT(rig.stuntman().JetpackTargetBoostSpeed(), 0.0f);
        }
        bool sawBonus = false;
        for (int i = 0; i < 200 && rig.stuntman().State() == SlingshotStuntmanState::Flying; ++i) {
            rig.stuntman().TickFlightSteps();
            sawBonus = sawBonus || rig.stuntman().JetpackVelocityBonus().x > 0.0f;
        }
        EXPECT_EQ(sawBonus, boost);
        // 4 s of real time: the boost (1.75 s) and its recovery (0.5 s) are over.
        EXPECT_FALSE(rig.stuntman().IsJetpackBoostActive());
        EXPECT_EQ(rig.stuntman().JetpackVelocityBonus().sqrMagnitude(), 0.0f);
        // The new reference path starts where the boost left the flight.
        if (boost) {
            EXPECT_GT(rig.stuntman().ReferenceTrajectory().front().Position.x, 20.0f);
            EXPECT_EQ(rig.stuntman().FlightControlTargetOffset(), 0.0f);
        }
        return rig.stuntman().Context().Position.x;
    };
    EXPECT_GT(distance(true), distance(false) + 20.0f);
}

struct SetupCase {
    const char* what;
    BoostTuning setup;
    float startSpeedX;
};

TEST(SlingshotJetpack, BoostsThatCanAddNothingStayFiniteAndKeepTheUpwardFloor) {
    const std::vector<SetupCase> cases = {
        {"no distance", {1.75f, 0.15f, 0.5f, 20.0f, 0.0f, 100.0f, 25.0f, 5.0f}, 20.0f},
        {"no horizontal room", {1.75f, 0.15f, 0.5f, 20.0f, 30.0f, 20.0f, 25.0f, 5.0f}, 20.0f},
        {"no horizontal speed at all", {1.75f, 0.0f, 0.5f, 20.0f, 30.0f, 0.0f, 25.0f, 5.0f}, 20.0f},
    };
    for (const SetupCase& c : cases) {
        JetpackRig rig(c.setup);
        rig.stuntman().Launch(Shot(0.0f, c.startSpeedX, Vector3(0.0f, 30.0f, 0.0f)));
        ASSERT_TRUE(rig.stuntman().TryActivateJetpack()) << c.what;
        for (int i = 0; i < 20; ++i) rig.stuntman().TickFlightSteps();
        const Vector3 v = rig.stuntman().FlightVelocity();
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << c.what;
        EXPECT_LE(v.x, c.startSpeedX + 1e-3f) << c.what << ": no horizontal boost";
        // Past the ramp the vertical speed is held at the minimum upward speed.
        EXPECT_GE(v.y, 5.0f - 1e-3f) << c.what;
    }
}

TEST(SlingshotJetpack, ARecoveryOfZeroCompletesTheBoostOnItsFirstStep) {
    JetpackRig rig({0.1f, 0.15f, 0.0f, 20.0f, 30.0f, 100.0f, 25.0f, 5.0f});
    rig.stuntman().Launch(Shot(35.0f, 22.0f, Vector3(0.0f, 30.0f, 0.0f)));
    ASSERT_TRUE(rig.stuntman().TryActivateJetpack());
    rig.jetpack->Stop();
    EXPECT_TRUE(rig.stuntman().IsJetpackRecovering());
    EXPECT_EQ(rig.stuntman().GetJetpackBoostWeight(0.02f), 0.0f);
    EXPECT_FALSE(rig.stuntman().IsJetpackBoostActive());
}

TEST(SlingshotJetpack, TheJetpackFallsAwayFreeAtTheBoostsEndAndIsReattachedOrDestroyedWithTheStuntman) {
    JetpackRig rig;
    Engine::GameObject* jetpack = rig.stuntman().Jetpack();
    ASSERT_NE(jetpack, nullptr);
    Engine::Transform* parent = jetpack->transform().parent();
    EXPECT_FALSE(jetpack->activeSelf()) << "hidden until a boost";
    rig.stuntman().Launch(Shot(35.0f, 22.0f, Vector3(0.0f, 30.0f, 0.0f)));
    ASSERT_TRUE(rig.stuntman().TryActivateJetpack());
    EXPECT_TRUE(jetpack->activeSelf());
    rig.jetpack->Stop();
    EXPECT_EQ(jetpack->transform().parent(), nullptr) << "detached";
    // A new attempt puts it back on the back, hidden.
    rig.stuntman().ResetStuntman();
    EXPECT_EQ(jetpack->transform().parent(), parent);
    EXPECT_FALSE(jetpack->activeSelf());
    // Detached again, it goes with its stuntman.
    rig.stuntman().Launch(Shot(35.0f, 22.0f, Vector3(0.0f, 30.0f, 0.0f)));
    ASSERT_TRUE(rig.stuntman().TryActivateJetpack());
    rig.jetpack->Stop();
    const Engine::Ref<Engine::GameObject> held(jetpack);
    rig.shot.rig.world.Destroy(&rig.stuntman().gameObject());
    rig.shot.rig.world.Step(1);
    EXPECT_EQ(held.Get(), nullptr);
}

}  // namespace
