/*
 * Checks a projectile blast that damages what is in reach at each hit and then either ends or
 * flies on. A post with a recording damage target stands one unit from the hit, inside the radius
 * of 3. Hits are sent through the projectile, and a reference to the component tells whether it
 * outlived the step.
 */
#include "battle/scene/magic_explosion.h"

#include <gtest/gtest.h>

#include "battle/units/projectiles/projectile.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "tests/battle/units/projectiles/projectile_test_support.h"

namespace {

using Bowfolk::MagicExplosion;
using ProjectileTestSupport::FakeDamagable;

struct MagicCase {
    const char* name;
    bool destroy;
    int hitLayer;
    bool survives;
};

class MagicEnd : public testing::TestWithParam<MagicCase> {};

TEST_P(MagicEnd, ItFliesOnOnlyWhenToldAndTheHitLayerIsNotOneItEndsOn) {
    const MagicCase& c = GetParam();
    ProjectileTestSupport::Range range;
    Engine::GameObject* post = range.world.CreateGameObject("Post");
    post->SetLayer(ProjectileTestSupport::kUnits);
    post->transform().SetPosition({1, 0, 0});
    // The collider gives the post a shape on the units layer for the blast to find.
    post->AddComponent<Engine::BoxCollider>();
    auto* health = post->AddComponent<FakeDamagable>();
    Engine::GameObject* go = range.world.CreateGameObject("Magic");
    auto* projectile = go->AddComponent<Bowfolk::Projectile>();
    auto* magic = go->AddComponent<MagicExplosion>();
    magic->destroy = c.destroy;
    magic->useSlowMotion = false;
    magic->SetUnitsMask(1 << ProjectileTestSupport::kUnits);
    magic->SetDestroyMask(1 << ProjectileTestSupport::kGround);
    magic->SetDamage(7.0f);
    magic->SetRadius(3.0f);
    const Engine::Ref<MagicExplosion> ref(magic);
    projectile->SendHitEvent({{0, 0, 0}, nullptr, c.hitLayer});
    range.world.Step(1);
    ASSERT_EQ(health->hits.size(), 1u);
    EXPECT_FLOAT_EQ(health->hits[0].damage, 7.0f);
    // Not a unit: no push.
    EXPECT_EQ(health->hits[0].force, Engine::Vector3::zero());
    // This stops the test on a mismatch, because the code below uses the projectile, which shares
    // its object with the explosion and is gone once that is destroyed.
    ASSERT_EQ(static_cast<bool>(ref), c.survives);
    if (!c.survives) return;
    projectile->SendHitEvent({{0, 0, 0}, nullptr, c.hitLayer});
    EXPECT_EQ(health->hits.size(), 2u) << "it hurts again at the next hit";
}

// The first two rows differ only in the flag, since layer 0 is not in the destroy mask. The last
// keeps the flag off and hits the ground layer, so the mask alone ends it.
INSTANTIATE_TEST_SUITE_P(
    Table, MagicEnd,
    testing::Values(MagicCase{"Destroy", true, 0, false}, MagicCase{"FliesOn", false, 0, true},
                    MagicCase{"EndsOnItsLayer", false, ProjectileTestSupport::kGround, false}),
    [](const testing::TestParamInfo<MagicCase>& p) { return p.param.name; });

}  // namespace
