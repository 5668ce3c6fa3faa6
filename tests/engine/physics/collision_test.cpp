/*
 * Steps small physics worlds and checks which contact callbacks the objects hear, in what order
 * and with what data. A recording component sits on the objects under test; the world is stepped a
 * fixed number of times or until a callback arrives, and the records are then compared. Further
 * tests cover ignored pairs, friction, destroying objects inside a callback, sleeping bodies, and
 * colliders or materials changed in the middle of a contact. Boxes without a rigidbody serve as
 * the ground.
 */
#include "engine/physics/collision.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/physics/physics_test_util.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {

// Records every physics callback its object hears.
class Recorder : public Component {
public:
    // Optional and not owned. Several recorders may share one log, which then shows the order of
    // callbacks across objects.
    std::vector<std::string>* log = nullptr;
    // Copies, so they can be read after the callback has returned. The colliders they point to
    // must still exist by then.
    std::vector<Collision> enters;
    int stays = 0;
    int exits = 0;
    int triggerEnters = 0;
    int triggerExits = 0;

    void OnCollisionEnter(const Collision& c) override {
        enters.push_back(c);
        Note("enter", c.collider);
    }
    // Stays are only counted and never written to the log, as they can come at every step of a
    // contact.
    void OnCollisionStay(const Collision&) override { ++stays; }
    void OnCollisionExit(const Collision& c) override {
        ++exits;
        Note("exit", c.collider);
    }
    void OnTriggerEnter(Collider& other) override {
        ++triggerEnters;
        Note("trigger-enter", &other);
    }
    void OnTriggerExit(Collider& other) override {
        ++triggerExits;
        Note("trigger-exit", &other);
    }

private:
    // Writes one line such as "Zone trigger-enter Runner": the object that heard it, what it
    // heard, and the other side.
    void Note(const char* what, Collider* other) {
        if (log) log->push_back(gameObject().name() + " " + what + " " + other->gameObject().name());
    }
};

}  // namespace

TEST(Collision, EnterStayExitWithNormalsTowardsEachSide) {
    World world(FiftyHertz());
    world.time().SetFixedDeltaTime(0.02f);
    GameObject* floor = Box(world, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* floorRec = floor->AddComponent<Recorder>();
    GameObject* ball = Ball(world, "Ball", {0, 2, 0}, 0.5f);
    Rigidbody* rb = Body(ball, 3.0f);
    auto* ballRec = ball->AddComponent<Recorder>();
    // The limit of 200 makes a ball that never lands fail the test instead of running for ever.
    ASSERT_TRUE(world.RunUntil([&] { return !ballRec->enters.empty(); }, 200));
    // A reference into the vector, which another enter could reallocate. It is read only before
    // the world is stepped again.
    const Collision& hit = ballRec->enters.front();
    EXPECT_EQ(hit.collider, floor->GetComponent<Collider>());
    // The floor has a collider but no rigidbody, so this side of the collision has no body to
    // name.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.gameObject(), floor);
    ASSERT_GT(hit.contactCount(), 0);
    for (const ContactPoint& p : hit.contacts) {
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);  // from the floor towards the ball
        EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
        EXPECT_EQ(p.thisCollider, ball->GetComponent<Collider>());
    }
    // The ball's underside starts 1.5 above the floor. At a gravity of 9.81 it lands at about
    // sqrt(2 * 9.81 * 1.5) = 5.4, just over the bound.
    EXPECT_GT(hit.relativeVelocity.y, 5.0f);  // the floor rushes up at the ball
    EXPECT_GT(hit.impulse.y, 0.0f);
    ASSERT_EQ(floorRec->enters.size(), 1u);
    const Collision& seenByFloor = floorRec->enters.front();
    EXPECT_EQ(seenByFloor.rigidbody, rb);
    EXPECT_EQ(seenByFloor.transform(), &ball->transform());
    for (const ContactPoint& p : seenByFloor.contacts) EXPECT_NEAR(p.normal.y, -1.0f, 1e-3f);
    // Both sides describe the same contact, so the floor's impulse is the ball's with its sign
    // turned.
    EXPECT_NEAR(seenByFloor.impulse.y, -hit.impulse.y, 1e-4f);
    EXPECT_LT(seenByFloor.relativeVelocity.y, -5.0f);

    world.Step(5);
    EXPECT_GT(ballRec->stays, 0);
    // Throws the ball upwards to break the contact; both sides must then hear the exit.
    rb->SetVelocity({0, 8, 0});
    ASSERT_TRUE(world.RunUntil([&] { return ballRec->exits > 0; }, 50));
    EXPECT_EQ(floorRec->exits, 1);
}

TEST(Collision, CompoundBodyHearsItsChildrensContacts) {
    World world(FiftyHertz());
    world.time().SetFixedDeltaTime(0.02f);
    Box(world, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    // The cart's root has a body but no collider, so whatever it hears comes from its children.
    GameObject* root = world.CreateGameObject("Cart");
    root->transform().SetPosition({0, 3, 0});
    Body(root, 2.0f);
    auto* rootRec = root->AddComponent<Recorder>();
    GameObject* wheel = Ball(world, "Wheel", {1, 2, 0}, 0.5f);
    wheel->transform().SetParent(&root->transform());
    auto* wheelRec = wheel->AddComponent<Recorder>();
    GameObject* top = Box(world, "Top", {0, 3, 0}, {3, 0.2f, 1}, &root->transform());
    // Asked before any step: a collider finds the body of its parent as soon as it is attached.
    EXPECT_EQ(wheel->GetComponent<Collider>()->attachedRigidbody(), root->GetComponent<Rigidbody>());
    EXPECT_EQ(top->GetComponent<Collider>()->attachedRigidbody(), root->GetComponent<Rigidbody>());
    ASSERT_TRUE(world.RunUntil([&] { return !rootRec->enters.empty(); }, 200));
    // The wheel touched first: the body's object and the wheel's object both hear it.
    EXPECT_EQ(rootRec->enters.front().contacts.front().thisCollider, wheel->GetComponent<Collider>());
    ASSERT_EQ(wheelRec->enters.size(), 1u);
    EXPECT_EQ(wheelRec->enters.front().collider->gameObject().name(), "Floor");
    // Children leaving the body are rebuilt as static colliders.
    wheel->transform().SetParent(nullptr);
    world.Step(1);
    EXPECT_EQ(wheel->GetComponent<Collider>()->attachedRigidbody(), nullptr);
}

TEST(Collision, TriggersEnterAndExitAndLayerMatrixFilters) {
    World world(FiftyHertz());
    world.time().SetFixedDeltaTime(0.02f);
    // Shared by both recorders, so the test fixes the order between the two objects as well as the
    // events.
    std::vector<std::string> log;
    GameObject* zone = Box(world, "Zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    zone->AddComponent<Recorder>()->log = &log;
    GameObject* runner = Ball(world, "Runner", {-3, 0, 0}, 0.25f);
    Rigidbody* rb = Body(runner);
    // Without gravity the runner keeps to a straight line along x and meets nothing but the zone.
    rb->SetUseGravity(false);
    rb->SetVelocity({5, 0, 0});
    runner->AddComponent<Recorder>()->log = &log;
    GameObject* ghost = Ball(world, "Ghost", {-3, 0, 1.5f}, 0.25f);
    ghost->SetLayer(9);
    Rigidbody* ghostBody = Body(ghost);
    ghostBody->SetUseGravity(false);
    ghostBody->SetVelocity({5, 0, 0});
    world.GetOrCreateSystem<PhysicsWorld>().IgnoreLayerCollision(0, 9);
    // At 0.02 a step, 100 steps carry the runner 5 * 2 = 10 units, from x -3 to 7. The zone ends
    // at x 1, so both the enter and the exit fall within the run.
    world.Step(100);
    EXPECT_EQ(log, (std::vector<std::string>{"Zone trigger-enter Runner", "Runner trigger-enter Zone",
                                             "Zone trigger-exit Runner", "Runner trigger-exit Zone"}));
}

TEST(Collision, IgnoreCollisionBetweenTwoColliders) {
    World world(FiftyHertz());
    world.time().SetFixedDeltaTime(0.02f);
    GameObject* floor = Box(world, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* ball = Ball(world, "Ball", {0, 1, 0}, 0.5f);
    Body(ball);
    auto& physics = world.GetOrCreateSystem<PhysicsWorld>();
    // Set as floor and ball but asked as ball and floor below, so the pair must be stored without
    // regard to order.
    physics.IgnoreCollision(*floor->GetComponent<Collider>(), *ball->GetComponent<Collider>());
    EXPECT_TRUE(
        physics.GetIgnoreCollision(*ball->GetComponent<Collider>(), *floor->GetComponent<Collider>()));
    world.Step(50);
    // The floor reaches from y 0 down to -1, so a centre below -1 means that the ball went through
    // it.
    EXPECT_LT(ball->transform().position().y, -1.0f);
}

TEST(Collision, MinimumFrictionCombineLetsABoxSlide) {
    // Each call builds its own world and materials, so the two modes are measured from the same
    // start.
    auto slide = [](PhysicsMaterialCombine mode) {
        World world(FiftyHertz());
        world.time().SetFixedDeltaTime(0.02f);
        auto rough = std::make_shared<PhysicsMaterial>("Rough");
        rough->SetDynamicFriction(1.0f);
        auto slick = std::make_shared<PhysicsMaterial>("Slick");
        slick->SetDynamicFriction(0.0f);
        // Only the crate's material gets the mode; the floor's keeps its default.
        slick->SetFrictionCombine(mode);
        GameObject* floor = Box(world, "Floor", {0, -0.5f, 0}, {100, 1, 20});
        floor->GetComponent<Collider>()->SetSharedMaterial(rough);
        GameObject* crate = Box(world, "Crate", {0, 0.5f, 0}, {1, 1, 1});
        crate->GetComponent<Collider>()->SetSharedMaterial(slick);
        Rigidbody* rb = Body(crate);
        // Lets the crate settle on the floor first, so that the push starts from a resting
        // contact.
        world.Step(5);
        rb->SetVelocity({5, 0, 0});
        world.Step(50);
        return rb->velocity().x;
    };
    // The smaller of 1 and 0 is 0, so nothing slows the crate.
    EXPECT_NEAR(slide(PhysicsMaterialCombine::Minimum), 5.0f, 0.1f);
    EXPECT_LT(slide(PhysicsMaterialCombine::Average), 1.0f);  // friction 0.5 stops it within a second
    // When the two modes differ, one of them wins whichever side it is on. Here Maximum beats
    // Minimum and gives 0.6; below, Multiply beats Average and gives 0.2 * 0.5 = 0.1, where an
    // average would be 0.35.
    EXPECT_FLOAT_EQ(PhysicsMaterial::Combine(0.2f, PhysicsMaterialCombine::Maximum, 0.6f,
                                             PhysicsMaterialCombine::Minimum),
                    0.6f);
    EXPECT_FLOAT_EQ(PhysicsMaterial::Combine(0.2f, PhysicsMaterialCombine::Multiply, 0.5f,
                                             PhysicsMaterialCombine::Average),
                    0.1f);
}

TEST(Collision, CallbacksMayDestroyTheOtherSide) {
    // A receiver that destroys what hit it at once: the other side hears nothing more and nothing crashes.
    class Smasher : public Component {
    public:
        int hits = 0;
        void OnCollisionEnter(const Collision& c) override {
            // Counted before the destroy, since the collider that c points to is gone after it.
            ++hits;
            world().DestroyImmediate(&c.collider->gameObject());
        }
    };
    World world(FiftyHertz());
    world.time().SetFixedDeltaTime(0.02f);
    GameObject* floor = Box(world, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* smasher = floor->AddComponent<Smasher>();
    for (int i = 0; i < 3; ++i) {
        // The balls are 2 apart and 1 wide, so they touch the floor but not each other.
        GameObject* ball = Ball(world, "Ball", {i * 2.0f, 1, 0}, 0.5f);
        Body(ball);
        // Makes each ball a listener too, so there is a second side whose callbacks the destroy
        // must cut off.
        ball->AddComponent<Recorder>();
    }
    world.Step(60);
    EXPECT_EQ(smasher->hits, 3);
    // The floor has no rigidbody, so once the three balls are gone no body may be left behind.
    EXPECT_EQ(world.GetOrCreateSystem<PhysicsWorld>().bodyCount(), 0u);
}

TEST(Collision, DeliveredInTheFixedStepRightAfterThePhysicsStep) {
    // FixedUpdate sees the pose before the step; the callback of the same fixed step sees it after.
    class Watcher : public Component {
    public:
        std::vector<std::string> order;
        void FixedUpdate() override {
            order.push_back("fixed " + std::to_string(world().time().fixedTime()));
        }
        // Notes the phase as well as the time, so a callback delivered outside the fixed step
        // would be told apart by its prefix.
        void OnCollisionEnter(const Collision&) override {
            order.push_back(std::string(world().currentPhase() == FramePhase::FixedStep
                                            ? "contact-in-fixed "
                                            : "contact-elsewhere ") +
                            std::to_string(world().time().fixedTime()));
        }
    };
    WorldOptions options;
    options.frameDelta = 0.066;  // two fixed steps of 0.033 a frame
    World world(options);
    world.time().SetFixedDeltaTime(0.033f);
    Box(world, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    // The ball starts 0.02 above the floor. At a gravity of 9.81 that gap closes in about two
    // fixed steps, and the two frames below hold four.
    GameObject* ball = Ball(world, "Ball", {0, 0.52f, 0}, 0.5f);
    Body(ball);
    auto* watcher = ball->AddComponent<Watcher>();
    world.Step(2);
    ASSERT_GE(watcher->order.size(), 2u);
    std::string contact;
    size_t at = 0;
    // rfind with position 0 tests whether the entry starts with the word. The index is kept so
    // that the entry before it can be looked at.
    for (size_t i = 0; i < watcher->order.size(); ++i)
        if (watcher->order[i].rfind("contact", 0) == 0) {
            contact = watcher->order[i];
            at = i;
        }
    ASSERT_FALSE(contact.empty());
    EXPECT_EQ(contact.rfind("contact-in-fixed", 0), 0u);
    // With 0 here, at - 1 would wrap round to a huge index. The last check cuts off "fixed ", six
    // characters, and the contact's prefix, so only the two times are compared.
    ASSERT_GT(at, 0u);
    // The fixed update just before it ran in the same fixed step.
    EXPECT_EQ(watcher->order[at - 1].substr(6), contact.substr(std::string("contact-in-fixed ").size()));
}

TEST(Collision, AListenerAddedDuringAContactHearsItBeginThenStay) {
    World world(FiftyHertz());
    world.time().SetFixedDeltaTime(0.02f);
    Box(world, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    // With its centre at 0.5 and a radius of 0.5, the ball touches the floor from the start.
    GameObject* ball = Ball(world, "Ball", {0, 0.5f, 0}, 0.5f);
    Rigidbody* rb = Body(ball);
    // Keeps the ball awake, since a sleeping contact raises no stays and the count below would
    // fall short.
    rb->SetSleepThreshold(0.0f);
    world.Step(20);  // resting on the floor with nobody listening
    auto* recorder = ball->AddComponent<Recorder>();
    world.Step(5);
    // The contact began long before the recorder was added, yet the recorder still hears one enter
    // before its stays.
    ASSERT_EQ(recorder->enters.size(), 1u);
    EXPECT_EQ(recorder->enters[0].collider->gameObject().name(), "Floor");
    // Five steps hold the enter and the stays after it; three is asked for rather than an exact
    // count.
    EXPECT_GE(recorder->stays, 3);
    EXPECT_EQ(recorder->exits, 0);
}

TEST(Collision, ACrateAsleepOnTheFloorKeepsItsContactQuietlyAndANewCrateStillLands) {
    World world(FiftyHertz());
    world.time().SetFixedDeltaTime(0.02f);
    Box(world, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* crate = Box(world, "Crate", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody* rb = Body(crate);
    auto* resting = crate->AddComponent<Recorder>();
    ASSERT_TRUE(world.RunUntil([&] { return rb->IsSleeping(); }, 400));
    ASSERT_EQ(resting->enters.size(), 1u);
    // The baseline: it must not move while the crate sleeps and must rise again once it is woken.
    const int staysAwake = resting->stays;
    world.Step(20);
    // Asleep: the contact holds without stays or an exit.
    EXPECT_EQ(resting->stays, staysAwake);
    EXPECT_EQ(resting->exits, 0);
    rb->WakeUp();
    world.Step(3);
    EXPECT_GT(resting->stays, staysAwake);
    // Waking goes on with the old contact, so it brings new stays but no second enter.
    EXPECT_EQ(resting->enters.size(), 1u);
    EXPECT_EQ(resting->exits, 0);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);

    // The floor has long been still; a crate dropped on it lands all the same.
    GameObject* dropped = Box(world, "Dropped", {4, 2, 0}, {1, 1, 1});
    // Dropped at x 4, clear of the first crate at x 0, so the floor is the only thing it can land
    // on.
    Body(dropped);
    auto* landing = dropped->AddComponent<Recorder>();
    ASSERT_TRUE(world.RunUntil([&] { return !landing->enters.empty(); }, 200));
    EXPECT_EQ(landing->enters[0].collider->gameObject().name(), "Floor");
    world.Step(50);
    EXPECT_NEAR(dropped->transform().position().y, 0.5f, 0.02f);
}

TEST(Collision, AColliderSwitchedOffInAContactLeavesWithoutExitAndEntersAgain) {
    // With 0 the collider goes off and on again with no step in between; with 3 the world runs
    // without it. Both must look the same to the listener.
    for (int stepsOff : {0, 3}) {
        World world(FiftyHertz());
        world.time().SetFixedDeltaTime(0.02f);
        GameObject* floor = Box(world, "Floor", {0, -0.5f, 0}, {20, 1, 20});
        // The recorder sits on the floor, the side that stays enabled through the whole test.
        auto* recorder = floor->AddComponent<Recorder>();
        GameObject* crate = Box(world, "Crate", {0, 0.5f, 0}, {1, 1, 1});
        Body(crate)->SetSleepThreshold(0.0f);
        world.Step(10);
        ASSERT_EQ(recorder->enters.size(), 1u) << stepsOff;
        auto* collider = crate->GetComponent<Collider>();
        collider->SetEnabled(false);
        world.Step(stepsOff);
        collider->SetEnabled(true);
        world.Step(3);
        EXPECT_EQ(recorder->exits, 0) << stepsOff;
        // One enter from the first landing and one from the collider coming back, although no exit
        // was heard between them.
        EXPECT_EQ(recorder->enters.size(), 2u) << stepsOff;
    }
}

TEST(Collision, SurfaceChangesDuringAContactTakeEffect) {
    // A crate sliding on ice keeps its speed until its surface turns rough mid-slide.
    struct Case {
        const char* name;
        // A plain function pointer, which works because the lambdas below capture nothing. Each
        // case uses just the argument it needs.
        void (*roughen)(Collider& crate, const std::shared_ptr<PhysicsMaterial>& slick);
    };
    const Case cases[] = {
        {"material edited",
         [](Collider&, const std::shared_ptr<PhysicsMaterial>& slick) {
             // Edits the material that the crate already holds, without setting it on the collider
             // again. The friction goes from min(1, 0) = 0 to the average, 0.5.
             slick->SetFrictionCombine(PhysicsMaterialCombine::Average);
         }},
        {"material swapped",
         [](Collider& crate, const std::shared_ptr<PhysicsMaterial>&) { crate.SetSharedMaterial(nullptr); }},
    };
    for (const Case& c : cases) {
        World world(FiftyHertz());
        world.time().SetFixedDeltaTime(0.02f);
        auto rough = std::make_shared<PhysicsMaterial>("Rough");
        rough->SetDynamicFriction(1.0f);
        auto slick = std::make_shared<PhysicsMaterial>("Slick");
        slick->SetDynamicFriction(0.0f);
        slick->SetFrictionCombine(PhysicsMaterialCombine::Minimum);
        GameObject* floor = Box(world, "Floor", {0, -0.5f, 0}, {200, 1, 20});
        floor->GetComponent<Collider>()->SetSharedMaterial(rough);
        GameObject* crate = Box(world, "Crate", {0, 0.5f, 0}, {1, 1, 1});
        crate->GetComponent<Collider>()->SetSharedMaterial(slick);
        Rigidbody* rb = Body(crate);
        world.Step(5);
        rb->SetVelocity({5, 0, 0});
        world.Step(10);
        // Shows that the crate really was sliding freely; without this, the low speed at the end
        // would prove nothing about the change.
        EXPECT_NEAR(rb->velocity().x, 5.0f, 0.1f) << c.name;
        c.roughen(*crate->GetComponent<Collider>(), slick);
        world.Step(50);
        // In the edited case, friction 0.5 at a gravity of 9.81 takes off about 4.9 in the one
        // second that 50 steps last, leaving roughly 0.1 of the 5.
        EXPECT_LT(rb->velocity().x, 1.0f) << c.name;
    }
}
