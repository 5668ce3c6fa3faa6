/*
 * Feeds a rolling stone its contacts by calling OnTriggerEnter and OnTriggerExit by hand, so the
 * order of contacts is exact and does not depend on physics. A stone is built with an explosion
 * beside its trigger, and the bodies carry a fake health component that records every hit. The
 * tests then read those records and the trigger's own counters. A world step is needed before
 * asking whether the stone still exists.
 */
#include "battle/scene/stone_trigger.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle/units/projectiles/arrow_explosion.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "tests/battle/units/projectiles/projectile_test_support.h"

namespace {

using Gameplay::StoneTrigger;
using ProjectileTestSupport::FakeDamagable;

// The raw pointers are good only while the stone exists. After a burst only ref may be asked, as
// it turns false once the trigger is gone.
struct Stone {
    explicit Stone(Engine::World& world) {
        Engine::GameObject* go = world.CreateGameObject("Stone");
        burst = go->AddComponent<Bowfolk::ArrowExplosion>();
        trigger = go->AddComponent<StoneTrigger>();
        trigger->SetExplosions(burst, nullptr);
        ref = trigger;
    }
    StoneTrigger* trigger;
    Bowfolk::ArrowExplosion* burst;
    Engine::Ref<StoneTrigger> ref;
};

// Returns the collider, which is what a contact is reported with, and hands the fake health back
// through the pointer so that a test can read its hits.
Engine::BoxCollider* Body(Engine::World& world, Engine::Vector3 at, FakeDamagable** health) {
    Engine::GameObject* go = world.CreateGameObject("Body");
    go->transform().SetPosition(at);
    auto* collider = go->AddComponent<Engine::BoxCollider>();
    *health = go->AddComponent<FakeDamagable>();
    return collider;
}

// Rolling through a line of four, the stone kills one per contact, each only after the last has
// left it, and bursts after the third.
TEST(StoneTrigger, KillsThreeInTurnThenBursts) {
    ProjectileTestSupport::Range range;
    Stone stone(range.world);
    std::vector<FakeDamagable*> line(4);
    std::vector<Engine::BoxCollider*> bodies;
    // The bodies stand at x 2, 3, 4 and 5, in the order in which the stone would meet them.
    for (int i = 0; i < 4; ++i)
        bodies.push_back(Body(range.world, {2.0f + i, 0, 0}, &line[static_cast<size_t>(i)]));

    stone.trigger->OnTriggerEnter(*bodies[0]);
    // A second body entering before the first has left is not touched.
    stone.trigger->OnTriggerEnter(*bodies[1]);
    EXPECT_EQ(line[0]->hits.size(), 1u);
    EXPECT_TRUE(line[1]->hits.empty());
    EXPECT_FLOAT_EQ(line[0]->hits[0].damage, StoneTrigger::kKillDamage);
    EXPECT_NEAR(line[0]->hits[0].force.x, 5.0f, 1e-4f);
    // The hit names the stone's transform as its source.
    EXPECT_EQ(line[0]->hits[0].transform.Get(), &stone.trigger->transform());

    // Leaving frees the stone for its next kill. The second body, ignored a moment ago, is hit
    // when it enters again.
    stone.trigger->OnTriggerExit(*bodies[0]);
    stone.trigger->OnTriggerEnter(*bodies[1]);
    stone.trigger->OnTriggerExit(*bodies[1]);
    // The step gives a burst that came too early the chance to take effect, so the check after it
    // means something.
    range.world.Step(1);
    ASSERT_TRUE(stone.ref) << "two kills leave it rolling";
    stone.trigger->OnTriggerEnter(*bodies[2]);
    stone.trigger->OnTriggerExit(*bodies[2]);
    stone.trigger->OnTriggerEnter(*bodies[3]);
    // Exactly one hit each: the second body entered twice, but only its second entry counted.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(line[i]->hits.size(), 1u) << i;
    range.world.Step(1);
    EXPECT_FALSE(stone.ref);
}

// A collider without a health component must not use up one of the three kills, nor make the stone
// wait for it to leave.
TEST(StoneTrigger, SomethingWithoutHealthNeitherCountsNorBlocks) {
    ProjectileTestSupport::Range range;
    Stone stone(range.world);
    Engine::GameObject* rock = range.world.CreateGameObject("Rock");
    auto* rockCollider = rock->AddComponent<Engine::BoxCollider>();
    stone.trigger->OnTriggerEnter(*rockCollider);
    EXPECT_FALSE(stone.trigger->exit());
    // The counter runs down from three, so an untouched three means nothing was spent.
    EXPECT_EQ(stone.trigger->unitTouches, 3);
}

}  // namespace
