// The freezing blast: the damage rule, how it treats units already frozen, and one blast over
// units in and out of its radius.
#include "battle/units/projectiles/snowball_explosion.h"

#include <gtest/gtest.h>

#include <memory>

#include "battle/units/projectiles/projectile.h"
#include "battle/units/ragdoll_contoller.h"
#include "battle/units/unit.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

using Bowfolk::SnowballExplosion;
using Bowfolk::Unit;

constexpr int kUnitsMask = 1 << 6;

// A snowball on its own object: a projectile and the freezing blast beside it. Both components
// belong to the field's world, so the field has to outlive this struct.
struct Snowball {
    explicit Snowball(UnitTestSupport::Battlefield& field, Engine::Vector3 at = {0, 0.9f, 0}) {
        Engine::GameObject* go = field.world.CreateGameObject("Snowball");
        go->transform().SetPosition(at);
        projectile = go->AddComponent<Bowfolk::Projectile>();
        blast = go->AddComponent<SnowballExplosion>();
        blast->SetUnitsMask(kUnitsMask);
        blast->SetUseSlowMotion(false);
        // The ice material already exists here, since member initializers run before the
        // constructor body.
        blast->SetFreezeMaterial(ice);
    }
    // Sets the blast off through the projectile's hit event, at its current place, rather than by
    // calling the blast.
    void Hit() { projectile->SendHitEvent({projectile->transform().position(), nullptr, 0}); }

    std::shared_ptr<Engine::Material> ice = std::make_shared<Engine::Material>("Ice");
    Bowfolk::Projectile* projectile = nullptr;
    SnowballExplosion* blast = nullptr;
};

// The damage is first capped at 9999, then raised to 66% of the health if that is more. Damage 10
// on health 100 gives 66; on health 10 the share is only 6.6, so 10 stands. Damage 20000 gives
// 9999 on health 10, but 13200 on health 20000, as the share is not capped.
TEST(SnowballExplosion, ANewlyFrozenUnitLosesAtLeastItsHealthShareAndAtMostTheCapUnlessTheShareIsMore) {
    const struct {
        float damage;
        float health;
        float dealt;
    } cases[] = {{10, 100, 66}, {10, 10, 10}, {20000, 10, 9999}, {20000, 20000, 13200}, {10, 0, 10}};
    UnitTestSupport::Battlefield field;
    Snowball snowball(field);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.health);
        snowball.blast->SetDamage(c.damage);
        EXPECT_FLOAT_EQ(snowball.blast->FreezeDamageFor(c.health), c.dealt);
    }
}

// With 2 turns set, a unit that was not frozen gets 2 + 1 = 3 and loses 66 of its 100 health. One
// already frozen is not hurt and ends with the larger of its own count and 2.
TEST(SnowballExplosion, FreezesTheUnfrozenLengthensShortFreezesAndLeavesLongerOnes) {
    const struct {
        const char* name;
        int before;
        int after;
        bool hurt;
    } cases[] = {{"Unfrozen", 0, 3, true},
                 {"FrozenForOne", 1, 2, false},
                 {"FrozenForTwo", 2, 2, false},
                 {"FrozenForFive", 5, 5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UnitTestSupport::Battlefield field(R"({"health": 100})");
        Unit* unit = field.Make("Units/Figure", 1, {2, 0, 0});
        ASSERT_NE(unit, nullptr);
        unit->SetFreezeMoves(c.before);
        Snowball snowball(field);
        snowball.blast->SetFreezeMoves(2);
        snowball.Hit();
        EXPECT_EQ(unit->FreezeMoves(), c.after);
        EXPECT_FLOAT_EQ(unit->Health(), c.hurt ? 34.0f : 100.0f);
        EXPECT_FALSE(unit->IsDead());
    }
}

TEST(SnowballExplosion, OneBlastFreezesTheUnitsInItsRadiusForItsTurnsAndEndsTheProjectile) {
    UnitTestSupport::Battlefield field(R"({"health": 100})");
    field.dir.Write("Effects/Frost.json", R"({"name": "Frost"})");
    // Capsule surfaces at 4.9 and 5.1 from the blast.
    Unit* inside = field.Make("Units/Figure", 1, {5.2f, 0, 0});
    Unit* outside = field.Make("Units/Figure", 1, {-5.4f, 0, 0});
    ASSERT_TRUE(inside && outside);
    Snowball snowball(field);
    snowball.blast->SetFreezeMoves(1);
    snowball.blast->SetExplosionPrefab("Effects/Frost");
    snowball.Hit();
    // One turn set gives 2 on a fresh freeze, so the two FreezeTick calls below go from 2 to 1,
    // still frozen, and then to 0.
    EXPECT_EQ(inside->FreezeMoves(), 2);
    EXPECT_TRUE(inside->body()->isKinematic());
    EXPECT_FLOAT_EQ(inside->Health(), 34.0f);
    EXPECT_EQ(outside->FreezeMoves(), 0);
    EXPECT_FLOAT_EQ(outside->Health(), 100.0f);
    // The projectile is only marked for destruction; no step has run since the hit, so the blast
    // can still be read.
    EXPECT_TRUE(snowball.blast->gameObject().IsDestroyPending());
    ASSERT_NE(snowball.blast->explosion(), nullptr);
    EXPECT_EQ(snowball.blast->explosion()->transform().position(), Engine::Vector3(0, 0.9f, 0));

    // Two of the frozen side's turns later the unit moves again.
    inside->FreezeTick();
    EXPECT_TRUE(inside->IsFrozen());
    inside->FreezeTick();
    EXPECT_FALSE(inside->IsFrozen());
}

TEST(SnowballExplosion, AFrozenUnitKilledByTheBlastShattersWithoutARagdoll) {
    UnitTestSupport::Battlefield field(R"({"health": 5})");
    Unit* unit = field.Make("Units/Figure", 1, {1, 0, 0});
    ASSERT_NE(unit, nullptr);
    Snowball snowball(field);
    // The 66% share of 5 health is only 3.3, so it is the blast's default damage that kills here.
    snowball.Hit();
    EXPECT_TRUE(unit->IsDead());
    EXPECT_FALSE(unit->gameObject().activeSelf());
    EXPECT_FALSE(unit->ragdollController()->ragdollDirty());
}

}  // namespace
