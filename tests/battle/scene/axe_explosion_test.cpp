/*
 * Puts a heavy axe projectile on a test battlefield and follows what its first contact sets off.
 * With no unit in reach the axe is gone by the next frame; with one near, it switches its blade
 * on, winds up on the spot, travels along +x and then ends. The tests call the contact methods
 * directly instead of waiting for physics, so each contact comes at a known moment. An axe must
 * have its settings and be launched before a contact counts, which the fixture's helper sees to.
 */
#include "battle/scene/axe_explosion.h"

#include <gtest/gtest.h>

#include "battle/units/projectiles/heavy_projectile.h"
#include "battle/units/projectiles/projectile.h"
#include "battle/units/projectiles/projectile_path.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/scene/template_instantiator.h"
#include "tests/battle/units/projectiles/projectile_test_support.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

using Gameplay::AxeExplosion;

// A heavy axe load: a body, the axe's blast looking for units, a blade volume that starts off, and
// the spinning mesh.
constexpr const char* kAxeLoad = R"({"name": "AxeLoad", "layer": 9, "components": [
    {"type": "Rigidbody", "fields": {"mass": 20, "isKinematic": true}},
    {"type": "SphereCollider", "fields": {"radius": 0.3}},
    {"type": "HeavyProjectile", "fields": {"poolable": false}},
    {"type": "AxeExplosion", "fields": {"radius": 6, "unitsMask": 64, "deathTrigger": "Blade", "mesh": "Mesh",
                                         "trail": "Trail", "trailParticle": "Sparks", "useSlowMotion": false}}],
  "children": [{"name": "Blade", "active": false}, {"name": "Mesh"}, {"name": "Trail"}, {"name": "Sparks"}]})";

// Adds the axe template to the common battlefield. Axe() returns null when the template can't be
// built, so each test asserts the result before using it.
struct AxeField : UnitTestSupport::Battlefield {
    AxeField() { dir.Write("Projectiles/TestAxeLoad.json", kAxeLoad); }
    AxeExplosion* Axe(Engine::Vector3 at) {
        Engine::InstantiateOptions options;
        options.position = at;
        Engine::GameObject* root = world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(
            "Projectiles/TestAxeLoad", options);
        if (!root) return nullptr;
        root->GetComponent<Bowfolk::Projectile>()->SetSettings(ProjectileTestSupport::Settings());
        // One kinematic step launches it, so contacts count from here on.
        const Bowfolk::ProjectilePath flat(0.0f, 1.0f, at, 0.0f);
        root->GetComponent<Bowfolk::Projectile>()->MoveThroughPath(flat, 0.001f, flat.FlightTime());
        return root->GetComponent<AxeExplosion>();
    }
};

// The axe looks for units on mask 64, which is 1 << 6, so layer 6, within 6 units. This field
// holds none, and the rock is no unit.
TEST(AxeExplosion, WithNobodyInReachItEndsAtOnceAndNeverSpins) {
    AxeField field;
    AxeExplosion* axe = field.Axe({0, 2, 0});
    ASSERT_NE(axe, nullptr);
    // The axe is destroyed during the test, so its end is read through a Ref, which turns false;
    // the raw pointer would dangle.
    const Engine::Ref<AxeExplosion> ref(axe);
    Engine::GameObject* ground = field.world.CreateGameObject("Rock");
    auto* rock = ground->AddComponent<Engine::BoxCollider>();
    axe->OnTriggerEnter(*rock);
    EXPECT_TRUE(axe->hitted());
    EXPECT_FALSE(axe->spinning());
    field.world.Step(1);
    EXPECT_FALSE(ref);
}

TEST(AxeExplosion, WithUnitsNearItSpinsForwardAsABladeAndEndsWhenTheSpinIsOver) {
    AxeField field;
    // The unit is 3 along and 1 below the axe, about 3.2 away and so well inside the radius of 6.
    Bowfolk::Unit* near = field.Make("Units/Figure", 1, {3, 0, 0});
    ASSERT_NE(near, nullptr);
    AxeExplosion* axe = field.Axe({0, 1, 0});
    ASSERT_NE(axe, nullptr);
    const Engine::Ref<AxeExplosion> ref(axe);
    Engine::GameObject* blade = axe->deathTrigger();
    ASSERT_NE(blade, nullptr);
    Engine::GameObject* rockObject = field.world.CreateGameObject("Rock");
    axe->OnTriggerEnter(*rockObject->AddComponent<Engine::BoxCollider>());
    EXPECT_TRUE(blade->activeSelf());
    ASSERT_TRUE(axe->spinning());
    EXPECT_TRUE(axe->trail()->activeSelf());
    EXPECT_FALSE(axe->trailParticle()->activeSelf());
    EXPECT_FALSE(near->IsDead()) << "a contact with no unit cuts nobody";

    // Half a second of wind-up on the spot, turning 1,000 degrees (full turns count), then two
    // seconds of travel: 20 along +x.
    const Engine::Quaternion before = axe->transform().rotation();
    field.world.Step(30);
    ASSERT_TRUE(ref);
    // Thirty summed frame times may pass half a second by a hair, so the travel may have begun.
    EXPECT_NEAR(axe->transform().position().x, 0.0f, 0.01f);
    // 1000 degrees is two full turns and 280 more. Angle compares orientations only, so whole
    // turns drop out and the axe must stand at 280 degrees about -z.
    EXPECT_LT(Engine::Quaternion::Angle(axe->transform().rotation(),
                                        before * Engine::Quaternion::Euler(0.0f, 0.0f, -1000.0f)),
              0.5f);
    // Sixty frames are one of the two seconds of travel, so half of the 20 units.
    field.world.Step(60);
    ASSERT_TRUE(ref);
    EXPECT_NEAR(axe->transform().position().x, 10.0f, 0.5f);
    // That makes 151 frames in all, one more than the 2.5 s of wind-up and travel need, to absorb
    // rounding in the summed frame times.
    field.world.Step(61);
    EXPECT_FALSE(ref);
}

TEST(AxeExplosion, ADirectHitCutsTheUnitAndTheNextContactIsIgnored) {
    AxeField field;
    Bowfolk::Unit* struck = field.Make("Units/Figure", 1, {0, 0, 0});
    // This unit is 32 from the axe, far beyond its radius, so only the second contact could kill
    // it.
    Bowfolk::Unit* other = field.Make("Units/Figure", 1, {30, 0, 0});
    ASSERT_NE(struck, nullptr);
    ASSERT_NE(other, nullptr);
    AxeExplosion* axe = field.Axe({-2, 1, 0});
    ASSERT_NE(axe, nullptr);
    axe->OnProjectileHit({struck->transform().position(), struck, 6});
    EXPECT_TRUE(axe->hitted());
    EXPECT_TRUE(struck->IsDead());
    // The hit point lies at the unit's feet, at height 0, yet the axe keeps its own height of 1.
    EXPECT_NEAR(axe->transform().position().y, 1.0f, 1e-4f);
    axe->OnTriggerEnter(*other->gameObject().GetComponent<Engine::Collider>());
    EXPECT_FALSE(other->IsDead());
}

}  // namespace
