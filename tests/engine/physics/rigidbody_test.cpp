/*
 * Runs small scenes with rigidbodies and compares velocity, position, spin and sleep state with
 * values from simple formulas. Most tests set the fixed step to 0.02 s, the same as the frame
 * length, so that Step(n) means n simulation steps and n * 0.02 seconds. Gravity or drag is
 * switched off where it would blur the number being checked. The last test has no formula: it
 * plays each scene twice, once with the world brought up to date before the pushes, and requires
 * equal results.
 */
#include "engine/physics/rigidbody.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

#include "tests/engine/physics/physics_test_util.h"

using namespace Engine;
using namespace PhysicsTest;

TEST(Rigidbody, FallsAndRestsOnABox) {
    World world(FiftyHertz());
    world.time().SetFixedDeltaTime(0.02f);
    Box(world, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* crate = Box(world, "Crate", {0, 5, 0}, {1, 1, 1});
    Rigidbody* rb = Body(crate);
    // Twenty steps are 0.4 s, a fall of about 0.8, so the crate is still in the air here and the
    // checks see it in motion.
    world.Step(20);
    EXPECT_LT(crate->transform().position().y, 5.0f);
    EXPECT_LT(rb->velocity().y, -1.0f);
    ASSERT_TRUE(world.RunUntil([&] { return rb->IsSleeping(); }, 500));
    // The floor's top is at -0.5 + 0.5 = 0, so the crate's centre rests half its height above it.
    // The tolerance leaves room for a small contact offset.
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(crate->transform().position().x, 0.0f, 1e-3f);
}

TEST(Rigidbody, FallsWithGravityAtTheFixedStep) {
    // With gravity g and no drag, n steps of dt (semi-implicit Euler) give v = -g n dt.
    World world(FiftyHertz());
    world.time().SetFixedDeltaTime(0.02f);
    Rigidbody* rb = Body(Ball(world, "Ball", {0, 100, 0}, 0.5f));
    world.Step(50);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);
    // Velocity is updated before position, so step k moves the ball by g * dt * dt * k, and 50
    // steps sum to 1275 such parts, about 5.003. The continuous formula gives 4.905, which is
    // outside the tolerance.
    EXPECT_NEAR(rb->transform().position().y, 100.0f - 9.81f * 0.02f * 0.02f * (50 * 51 / 2.0f), 1e-2f);
}

TEST(Rigidbody, GravityOffAndDragFollowTheirFormulas) {
    World world(FiftyHertz());
    world.time().SetFixedDeltaTime(0.02f);
    Rigidbody* rb = Body(Ball(world, "Ball", {0, 0, 0}, 0.5f));
    rb->SetUseGravity(false);
    rb->SetDrag(2.0f);
    rb->SetVelocity({10, 0, 0});
    world.Step(10);
    // Each step divides the speed by 1 + 2 * 0.02 = 1.04, leaving about 6.756 after ten. An
    // exponential decay would give 6.703 and fail.
    EXPECT_NEAR(rb->velocity().x, 10.0f * std::pow(1.0f / (1.0f + 2.0f * 0.02f), 10.0f), 1e-3f);
    EXPECT_FLOAT_EQ(rb->velocity().y, 0.0f);
}

TEST(Rigidbody, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float mass;
        float expected;  // velocity after one step of 0.02 s for a push of 10 along x
    };
    // A mass of 2 separates the modes that divide by mass from those that don't, and the step
    // length separates the continuous ones from the instant ones. The results are 0.1, 0.2, 5 and
    // 10.
    const Case cases[] = {
        {ForceMode::Force, 2.0f, 10.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 2.0f, 10.0f * 0.02f},
        {ForceMode::Impulse, 2.0f, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 2.0f, 10.0f},
    };
    for (const Case& c : cases) {
        World world(FiftyHertz());
        world.time().SetFixedDeltaTime(0.02f);
        Rigidbody* rb = Body(Ball(world, "Ball", {0, 0, 0}, 0.5f), c.mass);
        rb->SetUseGravity(false);
        world.Step(1);
        rb->AddForce({10, 0, 0}, c.mode);
        // Force and Acceleration act over the length of a step, so one step has to run before the
        // velocity is read.
        world.Step(1);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
    }
}

TEST(Rigidbody, ExplosionForceFallsOffLinearlyWithDistance) {
    World world(FiftyHertz());
    world.time().SetFixedDeltaTime(0.02f);
    const float distances[] = {0.0f, 2.0f, 5.0f, 8.0f, 10.0f, 12.0f};
    std::vector<Rigidbody*> bodies;
    for (float d : distances) {
        // The bodies stand 50 apart in z, so an explosion of radius 10 reaches only its own. The
        // 0.001 offset gives the body at distance 0 a definite direction along x.
        Rigidbody* rb = Body(Ball(world, "Ball", {d + 0.001f, 0, 50.0f * bodies.size()}, 0.5f));
        rb->SetUseGravity(false);
        bodies.push_back(rb);
    }
    for (size_t i = 0; i < bodies.size(); ++i)
        bodies[i]->AddExplosionForce(100.0f, {0, 0, 50.0f * i}, 10.0f, 0.0f, ForceMode::Impulse);
    for (size_t i = 0; i < bodies.size(); ++i) {
        const float d = distances[i] + 0.001f;
        // The mass is 1, so the impulse equals the velocity: at 5.001 it is 100 * (1 - 0.5001),
        // about 49.99. From the radius outwards nothing is applied.
        const float expected = d >= 10.0f ? 0.0f : 100.0f * (1.0f - d / 10.0f);
        EXPECT_NEAR(bodies[i]->velocity().x, expected, 1e-2f) << "distance " << d;
        EXPECT_NEAR(bodies[i]->velocity().y, 0.0f, 1e-5f);
    }
    // The upwards modifier lowers the explosion point for the direction only.
    Rigidbody* lifted = Body(Ball(world, "Lifted", {3, 0, -50}, 0.5f));
    lifted->SetUseGravity(false);
    lifted->AddExplosionForce(100.0f, {0, 0, -50}, 10.0f, 3.0f, ForceMode::Impulse);
    // Lowering the point by 3 makes the direction (3, 3, 0), hence equal x and y. The strength
    // still uses the true distance of 3: 100 * (1 - 0.3) = 70. With the lowered point it would be
    // about 57.6.
    EXPECT_NEAR(lifted->velocity().x, lifted->velocity().y, 1e-3f);
    EXPECT_NEAR(lifted->velocity().magnitude(), 70.0f, 1e-2f);
}

TEST(Rigidbody, KinematicMoveGivesVelocityThatSurvivesTheSwitchToDynamic) {
    World world(FiftyHertz());
    world.time().SetFixedDeltaTime(0.02f);
    GameObject* go = Ball(world, "Mover", {0, 0, 0}, 0.5f);
    Rigidbody* rb = Body(go);
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    for (int i = 1; i <= 5; ++i) {
        // Each target is 0.1 further on and is reached within one step of 0.02 s, which gives the
        // body a velocity of 5.
        rb->MovePosition({0.1f * i, 0, 0});
        world.Step(1);
    }
    EXPECT_NEAR(go->transform().position().x, 0.5f, 1e-5f);
    EXPECT_NEAR(rb->velocity().x, 5.0f, 1e-3f);
    rb->SetIsKinematic(false);
    EXPECT_NEAR(rb->velocity().x, 5.0f, 1e-3f);
    world.Step(10);
    // The body now coasts on the velocity gained from its kinematic moves: ten steps at 5 add 1,
    // ending at 1.5.
    EXPECT_NEAR(go->transform().position().x, 0.5f + 5.0f * 0.2f, 1e-3f);
    // Back to kinematic: no move means no velocity and no motion.
    rb->SetIsKinematic(true);
    // No MovePosition is pending, so the velocity left from the dynamic phase must be dropped
    // rather than carry the body on.
    world.Step(2);
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-5f);
    const float x = go->transform().position().x;
    world.Step(3);
    EXPECT_FLOAT_EQ(go->transform().position().x, x);
}

TEST(Rigidbody, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    World world(FiftyHertz());
    world.time().SetFixedDeltaTime(0.02f);
    GameObject* wall = Box(world, "Wall", {-2, 0.5f, 0}, {1, 1, 1});
    Rigidbody* kin = Body(wall);
    kin->SetIsKinematic(true);
    world.Step(1);
    // The transform is written directly instead of through MovePosition. The body must take the
    // new place without treating the jump of 1 as motion.
    wall->transform().SetPosition({-3, 0.5f, 0});
    world.Step(1);
    EXPECT_NEAR(kin->position().x, -3.0f, 1e-5f);
    EXPECT_NEAR(kin->velocity().x, 0.0f, 1e-5f);  // a teleport, not a move
    GameObject* target = Ball(world, "Target", {0, 0.5f, 0}, 0.5f);
    Rigidbody* dyn = Body(target);
    dyn->SetUseGravity(false);
    for (int i = 0; i < 60; ++i) {
        // The next target is built on the position reached by the last step, so a move and a step
        // must alternate. Over 60 steps the wall goes from x = -3 to 3, meeting the ball after
        // about 20 and carrying it along.
        kin->MovePosition(kin->position() + Vector3{0.1f, 0, 0});
        world.Step(1);
    }
    EXPECT_GT(target->transform().position().x, 1.0f);
}

TEST(Rigidbody, ConstraintsFreezeWorldAxes) {
    World world(FiftyHertz());
    world.time().SetFixedDeltaTime(0.02f);
    Rigidbody* rb = Body(Ball(world, "Ball", {0, 10, 0}, 0.5f));
    // Gravity stays on, so the frozen y axis has a real pull to resist. The x axis is left free
    // and must still move, by 1 * 0.2 s = 0.2.
    rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    rb->AddForce({1, 0, 0}, ForceMode::VelocityChange);
    rb->AddTorque({0, 0, 5}, ForceMode::VelocityChange);
    world.Step(10);
    EXPECT_FLOAT_EQ(rb->transform().position().y, 10.0f);
    EXPECT_NEAR(rb->transform().position().x, 0.2f, 1e-3f);
    EXPECT_FLOAT_EQ(rb->angularVelocity().z, 0.0f);
}

TEST(Rigidbody, SleepThresholdZeroNeverSleepsAndGravityChangeWakes) {
    World world(FiftyHertz());
    world.time().SetFixedDeltaTime(0.02f);
    Box(world, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody* sleeper = Body(Box(world, "A", {0, 0.5f, 0}, {1, 1, 1}));
    Rigidbody* awake = Body(Box(world, "B", {5, 0.5f, 0}, {1, 1, 1}));
    awake->SetSleepThreshold(0.0f);
    // Six seconds at rest are enough for the first box to fall asleep. The second sits in the same
    // situation, so its threshold of zero is the only thing keeping it awake.
    world.Step(300);
    EXPECT_TRUE(sleeper->IsSleeping());
    EXPECT_FALSE(awake->IsSleeping());
    // Switching gravity must wake the body at once, without a step, since a sleeping body would
    // otherwise not react to the change.
    sleeper->SetUseGravity(false);
    EXPECT_FALSE(sleeper->IsSleeping());
    sleeper->SetUseGravity(true);
    sleeper->Sleep();
    EXPECT_TRUE(sleeper->IsSleeping());
    sleeper->WakeUp();
    EXPECT_FALSE(sleeper->IsSleeping());
}

TEST(Rigidbody, MaxAngularVelocityClampsSpin) {
    World world(FiftyHertz());
    world.time().SetFixedDeltaTime(0.02f);
    Rigidbody* rb = Body(Ball(world, "Ball", {0, 0, 0}, 0.5f));
    rb->SetUseGravity(false);
    // With no angular drag the clamp alone decides the final spin.
    rb->SetAngularDrag(0.0f);
    rb->SetAngularVelocity({0, 100, 0});
    world.Step(1);
    // The limit is 7 when none has been set.
    EXPECT_NEAR(rb->angularVelocity().magnitude(), 7.0f, 1e-4f);
    rb->SetMaxAngularVelocity(50.0f);
    // The spin has to be set again: the first step has already cut it to 7, and raising the limit
    // does not bring the lost speed back.
    rb->SetAngularVelocity({0, 100, 0});
    world.Step(1);
    EXPECT_NEAR(rb->angularVelocity().magnitude(), 50.0f, 1e-3f);
}

TEST(Rigidbody, CentreOfMassIsAutomaticOrExplicit) {
    World world(FiftyHertz());
    GameObject* go = world.CreateGameObject("Dumbbell");
    Rigidbody* rb = Body(go, 2.0f);
    Box(world, "Left", {-1, 0, 0}, {1, 1, 1}, &go->transform());
    Box(world, "Right", {3, 0, 0}, {1, 1, 1}, &go->transform());
    // The boxes are equal, so the centre is the mean of -1 and 3. No step has run since they were
    // added, so the getter itself must take the new children into account. The object sits at the
    // origin, which makes the local and world values agree.
    EXPECT_NEAR(rb->centerOfMass().x, 1.0f, 1e-4f);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 1.0f, 1e-4f);
    rb->SetCenterOfMass({0, -1, 0});
    EXPECT_NEAR(rb->centerOfMass().y, -1.0f, 1e-5f);
    // An explicit centre replaces the automatic one on all axes, so x falls back from 1 to 0 as
    // well.
    EXPECT_NEAR(rb->centerOfMass().x, 0.0f, 1e-5f);
    rb->ResetCenterOfMass();
    EXPECT_NEAR(rb->centerOfMass().x, 1.0f, 1e-4f);
}

TEST(Rigidbody, AddedAndRemovedAtRunTime) {
    World world(FiftyHertz());
    world.time().SetFixedDeltaTime(0.02f);
    GameObject* go = Ball(world, "Ball", {0, 10, 0}, 0.5f);
    world.Step(5);
    EXPECT_FLOAT_EQ(go->transform().position().y, 10.0f);  // static collider
    Rigidbody* rb = Body(go);
    world.Step(5);
    EXPECT_LT(go->transform().position().y, 10.0f);
    // Only the Rigidbody component goes. The object and its collider stay, static again at the
    // height reached, which the counts at the end confirm. The pointer must not be used after this
    // call.
    world.DestroyImmediate(rb);
    const float y = go->transform().position().y;
    world.Step(5);
    EXPECT_FLOAT_EQ(go->transform().position().y, y);
    auto& physics = world.GetOrCreateSystem<PhysicsWorld>();
    EXPECT_EQ(physics.bodyCount(), 0u);
    EXPECT_EQ(physics.colliderCount(), 1u);
}

TEST(Rigidbody, ContinuousDetectionStopsAFastBallAtAThinWall) {
    struct Case {
        CollisionDetectionMode mode;
        bool passesThrough;
    };
    const Case cases[] = {{CollisionDetectionMode::Discrete, true},
                          {CollisionDetectionMode::Continuous, false},
                          {CollisionDetectionMode::ContinuousDynamic, false}};
    for (const Case& c : cases) {
        World world(FiftyHertz());
        world.time().SetFixedDeltaTime(0.02f);
        // The wall spans x from 4.95 to 5.05. At 4 units a step the ball's centre goes from 4 to
        // 8, so with radius 0.1 it never overlaps the wall at the end of a step, and only a
        // continuous mode can notice it.
        Box(world, "Wall", {5, 0, 0}, {0.1f, 10, 10});
        Rigidbody* rb = Body(Ball(world, "Bullet", {0, 0, 0}, 0.1f));
        rb->SetUseGravity(false);
        rb->SetCollisionDetectionMode(c.mode);
        rb->SetVelocity({200, 0, 0});  // 4 units a step
        world.Step(5);
        // After five free steps the ball would be at x = 20, well clear of the limit, so the
        // comparison is not a close one.
        EXPECT_EQ(rb->transform().position().x > 5.0f, c.passesThrough) << static_cast<int>(c.mode);
    }
}

// A push on a body whose world has changes waiting must land exactly as it would after a full
// flush of the world, however many other bodies still wait for theirs.
TEST(Rigidbody, PushesRightAfterStructuralChangesSeeTheBodyAsAFullFlushWould) {
    struct Case {
        const char* name;
        // Changes the scene, then pushes; `flush` makes the world current first when the
        // reference run asks for it.
        void (*play)(World& world, const std::function<void()>& flush);
        // Whether the bodies' paths over the next steps are compared too: bodies resting on each
        // other are solved in the order they joined the world, which the two runs need not share.
        bool paths;
    };
    const Case cases[] = {
        {"pieces leave a kinematic wall one by one and are pushed at once",
         [](World& world, const std::function<void()>& flush) {
             GameObject* wall = world.CreateGameObject("Wall");
             Body(wall)->SetIsKinematic(true);
             std::vector<GameObject*> pieces;
             for (int i = 0; i < 8; ++i)
                 pieces.push_back(Box(world, "Piece", {0, 0.5f + static_cast<float>(i), 0}, {1, 1, 1},
                                      &wall->transform()));
             world.Step(1);
             // Every second piece leaves, which changes the wall's shape each time while the
             // remaining pieces stay in it. The masses and impulses differ per piece, so a push
             // that lands on the wrong body shows up.
             for (int i = 1; i < 8; i += 2) {
                 pieces[i]->transform().SetParent(nullptr, true);
                 pieces[i]->SetLayer(3);
                 Rigidbody* rb = Body(pieces[i], 0.5f + static_cast<float>(i));
                 // Does nothing in the run under test, so the pushes meet a body added a moment
                 // ago, with its new parent and layer still waiting.
                 flush();
                 rb->AddForce({0, 1, static_cast<float>(i)}, ForceMode::Impulse);
                 rb->AddExplosionForce(40.0f, {0.3f, 4.0f, -2.0f}, 20.0f, 0.5f, ForceMode::Impulse);
             }
         },
         false},
        {"a collider added under a body moves its centre before a push off the centre",
         [](World& world, const std::function<void()>& flush) {
             Rigidbody* rb = Body(Box(world, "Crate", {0, 5, 0}, {1, 1, 1}), 2.0f);
             world.Step(1);
             // The handle pulls the centre of mass away from the crate's middle.
             Box(world, "Handle", {2, 5, 0}, {1, 2, 1}, &rb->transform());
             flush();
             // The turning effect depends on the distance from the centre of mass to (0, 6, 0), so
             // a centre that ignores the handle would give a different spin.
             rb->AddForceAtPosition({0, 0, 5}, {0, 6, 0}, ForceMode::Impulse);
         },
         true},
        {"a child moved inside its body and a torque",
         [](World& world, const std::function<void()>& flush) {
             Rigidbody* rb = Body(Box(world, "Crate", {0, 5, 0}, {1, 1, 1}), 2.0f);
             GameObject* arm = Box(world, "Arm", {1, 5, 0}, {1, 1, 1}, &rb->transform());
             world.Step(1);
             // The arm goes from beside the crate to above it, changing centre and inertia, and
             // the same torque then yields another spin.
             arm->transform().SetLocalPosition({0, 3, 0});
             flush();
             rb->AddTorque({0, 0, 3}, ForceMode::Impulse);
             rb->AddForce({1, 0, 0}, ForceMode::Impulse);
         },
         true},
        {"a layer pair ignored just before the push",
         [](World& world, const std::function<void()>& flush) {
             Rigidbody* rb = Body(Box(world, "Crate", {0, 0.6f, 0}, {1, 1, 1}));
             rb->gameObject().SetLayer(4);
             world.Step(1);
             // The crate hangs 0.1 above the floor, which is on layer 0, and is pushed down.
             // Whether it lands or falls through in the 20 steps depends on this setting having
             // taken effect.
             world.GetOrCreateSystem<PhysicsWorld>().IgnoreLayerCollision(4, 0);
             flush();
             rb->AddForce({0, -2, 0}, ForceMode::Impulse);
         },
         true},
    };
    // Every body's motion, centre and inertia right after the pushes, and where asked 20 steps later.
    const auto run = [](const Case& c, bool fullFlush) {
        World world(FiftyHertz());
        world.time().SetFixedDeltaTime(0.02f);
        Box(world, "Floor", {0, -0.5f, 0}, {20, 1, 20});
        auto& physics = world.GetOrCreateSystem<PhysicsWorld>();
        c.play(world, [&] {
            // The query serves only to bring the world up to date. It looks far from the scene,
            // and its result is dropped.
            if (fullFlush) physics.OverlapSphere({100, 100, 100}, 0.1f);
        });
        std::vector<float> state;
        // Adds 15 floats per body, so the two runs can only be matched by index if they list their
        // bodies in the same order.
        const auto read = [&] {
            for (Rigidbody* rb : world.FindObjectsOfType<Rigidbody>())
                for (const Vector3& v : {rb->velocity(), rb->angularVelocity(), rb->worldCenterOfMass(),
                                         rb->inertiaTensor(), rb->transform().position()})
                    state.insert(state.end(), {v.x, v.y, v.z});
        };
        // Read before any step, so a difference here comes from the push itself and not from the
        // simulation after it.
        read();
        if (c.paths) {
            world.Step(20);
            read();
        }
        return state;
    };
    for (const Case& c : cases) {
        const std::vector<float> reference = run(c, true);
        const std::vector<float> pushed = run(c, false);
        // The sizes must agree before the loop, which uses one index for both lists. The check for
        // an empty reference stops a scene without bodies from passing unnoticed.
        ASSERT_EQ(pushed.size(), reference.size()) << c.name;
        ASSERT_FALSE(reference.empty()) << c.name;
        for (size_t i = 0; i < reference.size(); ++i)
            EXPECT_NEAR(pushed[i], reference[i], 1e-4f) << c.name << " value " << i;
    }
}
