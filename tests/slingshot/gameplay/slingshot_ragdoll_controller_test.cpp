/*
 * Follows the ragdoll controller through its states: Inactive, Active after a landing, Settled
 * once it rests, and back to Inactive on a reset. An activation takes the flight's velocity, the
 * hit point and the surface normal, and decides whether the body first slides along the ground.
 * Contacts and physics steps then decide when the slide ends and when the bodies are frozen. The
 * counts of steps in these tests rest on a physics step of 1/32 s, so 16 steps are half a second
 * and 256 are eight seconds.
 */
#include "slingshot/gameplay/slingshot_ragdoll_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/physics/collision.h"
#include "engine/physics/physics_material.h"
#include "slingshot/gameplay/slingshot_ragdoll_contact.h"
#include "tests/slingshot/gameplay/ragdoll_test_rig.h"

namespace {

using Engine::Vector3;
using SlingshotGame::SlingshotRagdollState;
using SlingshotTestSupport::kRagdollTestStep;
using SlingshotTestSupport::RagdollTestRig;

// Straight up, the normal of flat ground.
const Vector3 kLevel{0.0f, 1.0f, 0.0f};
// The face of a 60 degree rise, as a flight coming down on it meets it.
const Vector3 kSteep{-0.8660254f, 0.5f, 0.0f};

// Every case activates the ragdoll; what differs is whether a slide starts. In the sliding case
// the ground speed is 20, since the fall of -10 lies along the normal and the depth of 5 is
// dropped. It keeps 0.85 of that and gains the start impulse: 20 * 0.85 + 5 = 22.
TEST(SlingshotRagdollController, ActivationSlidesOnlyOnLowGroundWithSpeedToSpare) {
    const struct Case {
        const char* name;
        Vector3 normal;
        Vector3 velocity;
        float slideMaxDuration;
        float startImpulse;
        bool withSettings;
        bool slides;
        float slideSpeed;
    } cases[] = {
        {"level ground", kLevel, {20, -10, 5}, 2, 5, true, true, 20 * 0.85f + 5},
        {"too steep a slope", kSteep, {20, -10, 0}, 2, 5, true, false, 0},
        {"slide switched off", kLevel, {20, -10, 0}, 0, 5, true, false, 0},
        {"a normal without x or y", {0, 0, 1}, {20, -10, 0}, 2, 5, true, false, 0},
        {"too slow along the ground", kLevel, {0.3f, -4, 0}, 2, 0, true, false, 0},
        {"no settings", kLevel, {20, -10, 0}, 2, 5, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RagdollTestRig r;
        r.settings->slideMaxDuration = c.slideMaxDuration;
        r.settings->slideStartImpulse = c.startImpulse;
        // Taking the settings away must still allow the activation, just without a slide.
        if (!c.withSettings) r.controller->Use(nullptr);
        // The hit lies close to the centre of mass of the first body, which makes that body the
        // nearest one and the one to be knocked.
        const Vector3 hit = r.bodies[0]->worldCenterOfMass() + Vector3{0.3f, -0.1f, 0.0f};
        ASSERT_TRUE(r.controller->Activate(c.velocity, hit, c.normal));
        EXPECT_EQ(r.state(), SlingshotRagdollState::Active);
        EXPECT_EQ(r.controller->Sliding(), c.slides);
        if (c.slides) {
            EXPECT_FLOAT_EQ(r.controller->SlideSpeed(), c.slideSpeed);
        }
        for (size_t i = 0; i < r.bodies.size(); ++i) {
            Engine::Rigidbody* body = r.bodies[i];
            EXPECT_FALSE(body->isKinematic());
            EXPECT_TRUE(body->useGravity());
            EXPECT_TRUE(r.colliders[i]->enabled());
            EXPECT_EQ(body->interpolation(), Engine::RigidbodyInterpolation::Interpolate);
            EXPECT_EQ(body->velocity().z, 0.0f) << "the depth of the flight is dropped";
            // Only a landing without a slide knocks the body nearest the hit.
            const Vector3 inherited{c.velocity.x, c.velocity.y, 0.0f};
            if (i == 0 && !c.slides) {
                EXPECT_GT((body->velocity() - inherited).magnitude(), 0.02f);
            } else {
                // This branch also covers the bodies of a sliding landing. They still carry the
                // flight's velocity of (20, -10) right after the activation, so the slide speed of
                // 22 is held by the controller and not yet written to them.
                EXPECT_LT((body->velocity() - inherited).magnitude(), 1e-4f);
            }
        }
        // The hips alone are compared with the other body here: the first body is held in depth
        // while the second has no constraints.
        EXPECT_NE(r.bodies[0]->constraints() & SlingshotGame::SlingshotRagdollController::FreezeDepthPosition,
                  0u);
        EXPECT_EQ(r.bodies[1]->constraints(), 0u);
        EXPECT_FALSE(r.controller->Activate(c.velocity, hit, c.normal)) << "a second activation is refused";
        EXPECT_EQ(r.state(), SlingshotRagdollState::Active);
    }
}

// One rig has no parts at all and the other has parts but no collider on the hips. In both the
// refusal must leave the rig untouched: still Inactive, still kinematic, and followed by its root
// position because there are no usable hips to follow.
TEST(SlingshotRagdollController, ARigWithoutAUsableHipsPartIsNeverActivated) {
    for (const bool withParts : {false, true}) {
        RagdollTestRig r(withParts, /*withHipsCollider=*/false);
        EXPECT_FALSE(r.controller->Activate({10, -5, 0}, {}, kLevel));
        EXPECT_EQ(r.state(), SlingshotRagdollState::Inactive);
        for (Engine::Rigidbody* body : r.bodies) EXPECT_TRUE(body->isKinematic());
        EXPECT_EQ(r.controller->FollowPosition(), r.root->transform().position());
    }
}

TEST(SlingshotRagdollController, NumbersThatAreNotFiniteNeverReachABody) {
    RagdollTestRig r;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Bad numbers do not refuse the landing, they are kept out of it. The activation succeeds, but
    // no slide starts from a normal or a speed that is not finite.
    ASSERT_TRUE(r.controller->Activate({nan, inf, 0}, {nan, 0, 0}, {nan, nan, 0}));
    EXPECT_FALSE(r.controller->Sliding());
    // A few steps let physics work with whatever was stored, so a NaN that slipped into a body
    // would show in its position or velocity.
    r.world.Step(3);
    for (Engine::Rigidbody* body : r.bodies) {
        const Vector3 p = body->position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_TRUE(std::isfinite(body->velocity().x));
    }
}

// A slide that has not met the ground is dropped after 0.15 s. Four steps of 1/32 s make 0.125 s,
// still inside the wait, and the fifth makes 0.156 s. The start height of 40 keeps the ground out
// of reach in that time.
TEST(SlingshotRagdollController, ASlideStartedInTheAirWaitsForTheGroundForAShortWhile) {
    RagdollTestRig r;
    r.root->transform().SetPosition({0.0f, 40.0f, 0.0f});
    r.world.Step(1);
    ASSERT_TRUE(r.controller->Activate({15, 0, 0}, {}, kLevel));
    ASSERT_TRUE(r.controller->Sliding());
    r.world.Step(4);  // 0.125 s of slide time
    EXPECT_TRUE(r.controller->Sliding());
    r.world.Step(1);  // past 0.15 s
    EXPECT_FALSE(r.controller->Sliding());
    EXPECT_FALSE(r.controller->TouchedGround());
}

// The slide reads the contacts the reporters hand in; these are handed in by hand so that one
// touch decides each case.
TEST(SlingshotRagdollController, ABackwardFacingTouchEndsTheSlideUnlessItsColliderIsGone) {
    enum class Wall { Present, Disabled, Deactivated, Destroyed };
    // The four variants hand in identical touches and differ in what happens to the wall's
    // collider afterwards.
    for (const Wall wall : {Wall::Present, Wall::Disabled, Wall::Deactivated, Wall::Destroyed}) {
        SCOPED_TRACE(static_cast<int>(wall));
        RagdollTestRig r;
        // High above the ground the bodies meet nothing by themselves, so the two touches below
        // are the ones that count.
        r.root->transform().SetPosition({0.0f, 40.0f, 0.0f});
        r.world.Step(1);
        ASSERT_TRUE(r.controller->Activate({15, 0, 0}, {}, kLevel));
        auto* reporter = r.bodies[0]->gameObject().GetComponent<SlingshotGame::SlingshotRagdollContact>();
        ASSERT_NE(reporter, nullptr);
        ASSERT_EQ(reporter->Owner(), r.controller);
        Engine::Collision floor;
        floor.collider = r.ground;
        floor.contacts.push_back({{}, kLevel, 0.0f, 0.0f, nullptr, r.ground});
        Engine::Collision face;
        face.collider = r.slope;
        // The normal points mostly towards -x while the slide runs towards +x, so this face stands
        // in the way.
        face.contacts.push_back({{}, {-0.95f, 0.3f, 0.0f}, 0.0f, 0.0f, nullptr, r.slope});
        r.controller->UpdateContact(*reporter, floor, false);
        r.controller->UpdateContact(*reporter, face, false);
        // One reporter now holds two entries, so touches are told apart by collider as well as by
        // reporter.
        ASSERT_EQ(r.controller->ContactCount(), 2u);
        // The collider goes away without a report that the touch ended. The controller has to find
        // that out when it next reads its contacts.
        if (wall == Wall::Disabled) r.slope->SetEnabled(false);
        if (wall == Wall::Deactivated) r.slope->gameObject().SetActive(false);
        if (wall == Wall::Destroyed) r.world.DestroyImmediate(&r.slope->gameObject());
        // The controller is ticked directly, without a world step, so physics cannot add or end
        // touches in between.
        r.controller->TickPhysicsStep(kRagdollTestStep);
        // With the wall present the slide ends at once and the floor is not recorded as touched.
        // With the wall gone the floor decides: the slide goes on and the ground counts as
        // touched.
        EXPECT_EQ(r.controller->Sliding(), wall != Wall::Present);
        EXPECT_EQ(r.controller->TouchedGround(), wall != Wall::Present);
        // A touch that ends leaves the map.
        r.controller->UpdateContact(*reporter, floor, true);
        // The entry left is the wall's, even where its collider was destroyed. The tick passes
        // over such a touch but does not remove it from the map.
        EXPECT_EQ(r.controller->ContactCount(), 1u);
    }
}

TEST(SlingshotRagdollController, TheSlideRunsOnItsOwnSurfaceAndGivesTheAuthoredOneBack) {
    // A weak pointer observes the material without keeping it alive, and it is declared outside
    // the block so that it can be read after the rig is gone.
    std::weak_ptr<Engine::PhysicsMaterial> material;
    {
        RagdollTestRig r;
        ASSERT_TRUE(r.controller->Activate({20, -8, 0}, {}, kLevel));
        ASSERT_TRUE(r.controller->Sliding());
        // Bound by reference, so the test does not become another owner of the material.
        const auto& slide = r.controller->SlideMaterial();
        ASSERT_NE(slide, nullptr);
        material = slide;
        EXPECT_EQ(slide->name(), "Slingshot runtime ground slide");
        // Minimum makes a contact use the lower friction of the two surfaces, so rough ground
        // cannot raise it above the slide's own 0.08.
        EXPECT_EQ(slide->frictionCombine(), Engine::PhysicsMaterialCombine::Minimum);
        EXPECT_EQ(slide->bounceCombine(), Engine::PhysicsMaterialCombine::Minimum);
        EXPECT_FLOAT_EQ(slide->dynamicFriction(), 0.08f);
        EXPECT_FLOAT_EQ(slide->bounciness(), 0.0f);
        for (size_t i = 0; i < r.bodies.size(); ++i) {
            EXPECT_EQ(r.colliders[i]->sharedMaterial(), slide);
            EXPECT_FLOAT_EQ(r.bodies[i]->drag(), 0.1f);
        }
        r.controller->ResetToAnimated();
        for (size_t i = 0; i < r.bodies.size(); ++i) {
            // The rig's colliders were authored without a material, so giving the authored one
            // back means null. The drag likewise returns from the slide's 0.1 to 1.5.
            EXPECT_EQ(r.colliders[i]->sharedMaterial(), nullptr);
            EXPECT_FLOAT_EQ(r.bodies[i]->drag(), 1.5f);
        }
        r.world.DestroyImmediate(r.root);
    }
    EXPECT_TRUE(material.expired()) << "the slide's surface goes with its controller";
}

TEST(SlingshotRagdollController, ARestingRigSettlesAtTheEarliestAfterHalfASecondAndAMovingOneAtEight) {
    const struct Case {
        const char* name;
        Vector3 velocity;
        int settleStep;
    } cases[] = {
        // Still from the first step: the settle delay decides.
        {"still", {0, 0, 0}, 16},
        // Always faster than the settle speed: the time limit decides.
        {"drifting", {0.5f, 0, 0}, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RagdollTestRig r;
        // Gravity, slide and drag are all taken out, so a body keeps the velocity it was given.
        // The drifting case therefore stays at 0.5 until the time limit, and a sleep threshold of
        // 0 keeps physics from putting a slow body to rest first.
        r.physics().SetGravity({});
        r.settings->slideMaxDuration = 0.0f;
        for (Engine::Rigidbody* body : r.bodies) {
            body->SetDrag(0.0f);
            body->SetSleepThreshold(0.0f);
        }
        ASSERT_TRUE(r.controller->Activate(c.velocity, {0, -50, 0}, kLevel));
        // The allowance of 10 s lies beyond the 8 s limit, so a rig that fails to settle shows up
        // as a wrong step count.
        const int steps = r.StepUntilSettled(10.0f);
        EXPECT_EQ(steps, c.settleStep);
        EXPECT_EQ(r.settled, 1);
        EXPECT_EQ(r.state(), SlingshotRagdollState::Settled);
        const Vector3 hips = r.controller->FollowPosition();
        for (Engine::Rigidbody* body : r.bodies) {
            EXPECT_TRUE(body->isKinematic()) << "frozen where it is";
            EXPECT_EQ(body->velocity(), Vector3{});
        }
        // Further steps must neither move the frozen body nor raise the settled event again.
        r.world.Step(10);
        EXPECT_EQ(r.controller->FollowPosition(), hips);
        EXPECT_EQ(r.settled, 1) << "raised once";
        EXPECT_FALSE(r.controller->Activate(c.velocity, {}, kLevel)) << "settled is not inactive";
    }
}

// Puts the stuntman on the flat ground, as a flight that hits it leaves it.
void StandOnTheGround(RagdollTestRig& r) {
    r.root->transform().SetPosition({0.0f, 0.0f, 0.0f});
    r.world.Step(1);
}

// Lands on the flat ground and slides to rest; where it ends up.
Vector3 LandAndSettle(RagdollTestRig& r, int& steps) {
    StandOnTheGround(r);
    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(r.controller->Activate({14, -6, 0}, r.root->transform().position(), kLevel));
    // Nine seconds outlast the eight-second limit, so the rig settles within this call even if it
    // never comes to rest.
    steps = r.StepUntilSettled(9.0f);
    return r.controller->FollowPosition();
}

TEST(SlingshotRagdollController, ALandingSlidesForwardSettlesAndGoesBackToTheAnimationTheSameEveryTime) {
    RagdollTestRig first;
    StandOnTheGround(first);
    // Read in the animated pose before the landing. It is the reference for the slide's length
    // and, further down, for the pose after the reset.
    const Vector3 start = first.controller->FollowPosition();
    int steps = 0;
    const Vector3 end = LandAndSettle(first, steps);
    EXPECT_EQ(first.state(), SlingshotRagdollState::Settled);
    EXPECT_TRUE(first.controller->TouchedGround());
    EXPECT_GE(steps, 16);
    EXPECT_LT(steps, 256) << "comes to rest before the time limit";
    EXPECT_GT(end.x - start.x, 4.0f) << "slid forward";
    EXPECT_GT(end.y, -0.1f) << "lies on the ground";
    EXPECT_LT(end.y, 0.6f) << "lies on the ground";
    EXPECT_NEAR(end.z, start.z, 0.01f) << "the hips keep to the track's plane";

    // A new rig, not a reset one, repeats the landing. It takes one idle step fewer than the
    // first, which stood on the ground twice, and must still end at exactly the same place after
    // the same number of steps.
    RagdollTestRig second;
    int secondSteps = 0;
    const Vector3 again = LandAndSettle(second, secondSteps);
    EXPECT_EQ(secondSteps, steps);
    EXPECT_EQ(again, end) << "bit for bit";

    // A settled ragdoll refuses a new activation, so this reset is what makes the last line of the
    // test possible.
    first.controller->ResetToAnimated();
    EXPECT_EQ(first.state(), SlingshotRagdollState::Inactive);
    const Vector3 back = first.controller->FollowPosition();
    EXPECT_LT((back - start).magnitude(), 1e-4f) << "the bones are back in the animation's pose";
    // The reset undoes what the activation switched on: free bodies, gravity, colliders, the depth
    // lock on the hips and interpolation.
    for (size_t i = 0; i < first.bodies.size(); ++i) {
        EXPECT_TRUE(first.bodies[i]->isKinematic());
        EXPECT_FALSE(first.bodies[i]->useGravity());
        EXPECT_FALSE(first.colliders[i]->enabled());
        EXPECT_EQ(first.bodies[i]->constraints(), 0u);
        EXPECT_EQ(first.bodies[i]->interpolation(), Engine::RigidbodyInterpolation::None);
    }
    EXPECT_TRUE(first.controller->Activate({14, -6, 0}, {}, kLevel)) << "ready for the next attempt";
}

}  // namespace
