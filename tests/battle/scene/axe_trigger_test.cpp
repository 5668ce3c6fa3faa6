/*
 * Calls the axe blade's trigger handler directly and checks its two effects: a killing hit on
 * whatever entered, and a blast that pushes bodies and breaks structures on the masked layers. The
 * first test sets the mask to 0 so that the hit can be read alone. The second lets one collider
 * enter twice, to tell what happens once from what happens on each contact.
 */
#include "battle/scene/axe_trigger.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/battle/units/destruction/destruction_test_support.h"
#include "tests/battle/units/projectiles/projectile_test_support.h"

namespace {

using Gameplay::AxeTrigger;

// Makes a blade whose blast radius of 10 takes in everything the tests place, so the mask alone
// decides what the blast can reach.
AxeTrigger* Blade(Engine::World& world, Engine::Vector3 at, int mask) {
    Engine::GameObject* go = world.CreateGameObject("Blade");
    go->transform().SetPosition(at);
    auto* blade = go->AddComponent<AxeTrigger>();
    blade->mask = mask;
    blade->radius = 10.0f;
    blade->force = 50.0f;
    return blade;
}

TEST(AxeTrigger, WhatEntersIsKilledWithTheBladeAsItsSource) {
    DestructionTestSupport::Workshop shop;
    Engine::GameObject* post = shop.world.CreateGameObject("Post");
    auto* collider = post->AddComponent<Engine::BoxCollider>();
    auto* health = post->AddComponent<ProjectileTestSupport::FakeDamagable>();
    AxeTrigger* blade = Blade(shop.world, {0, 1, 0}, 0);
    blade->OnTriggerEnter(*collider);
    ASSERT_EQ(health->hits.size(), 1u);
    EXPECT_FLOAT_EQ(health->hits[0].damage, AxeTrigger::kKillDamage);
    EXPECT_EQ(health->hits[0].transform.Get(), &blade->transform());
    // The reported point is the blade's own position, not that of the post, which was left where
    // it was created.
    EXPECT_EQ(health->hits[0].point, Engine::Vector3(0, 1, 0));
    EXPECT_EQ(health->hits[0].force, Engine::Vector3::zero());
}

// A structure is broken and pushed the first time only; a loose body is pushed every time.
TEST(AxeTrigger, TheBladeBreaksAStructureOnceButPushesALooseBodyEveryTime) {
    DestructionTestSupport::Workshop shop;
    Bowfolk::DestructionBody* wall = shop.Wall(3, 3, true, {2, 0, 0});
    shop.Settle();
    Engine::GameObject* crate = shop.world.CreateGameObject("Crate");
    crate->transform().SetPosition({-3, 1, 0});
    auto* body = crate->AddComponent<Engine::Rigidbody>();
    // Without gravity the crate's speed comes from the blade's pushes and not from falling, so the
    // two speeds can be compared.
    body->SetUseGravity(false);
    auto* crateCollider = crate->AddComponent<Engine::BoxCollider>();
    // Two bits are set: the wall's layer, and bit 0 for layer 0.
    AxeTrigger* blade = Blade(shop.world, {0, 1, 0}, (1 << DestructionTestSupport::kWallLayer) | 1);

    blade->OnTriggerEnter(*crateCollider);
    shop.world.Step(3);
    const int broken = DestructionTestSupport::BrokenCount(*wall);
    EXPECT_GT(broken, 0);
    EXPECT_EQ(blade->forceAppliedCount(), 1u);
    const float firstSpeed = body->velocity().magnitude();
    EXPECT_GT(firstSpeed, 0.0f);

    blade->OnTriggerEnter(*crateCollider);
    shop.world.Step(3);
    EXPECT_EQ(DestructionTestSupport::BrokenCount(*wall), broken);
    // The count covers structures only: it is 1 after the first contact, which pushed the crate as
    // well, and the crate's second push leaves it there.
    EXPECT_EQ(blade->forceAppliedCount(), 1u);
    EXPECT_GT(body->velocity().magnitude(), firstSpeed + 1e-3f);
}

}  // namespace
