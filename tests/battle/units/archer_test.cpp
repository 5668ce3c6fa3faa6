/*
 * Exercises an archer on a battlefield with a projectile pool, from the heights that kill it to
 * the arrows it holds and looses. Preparing takes a projectile from the pool into the current
 * hand, and shooting looses another one and ends the aim. A special arrow replaces the usual
 * template for one shot, and doubling adds a shadow shooter. Each test builds its own field, so no
 * pool or archer is shared between them.
 */
#include "battle/units/archer.h"

#include <gtest/gtest.h>

#include <memory>

#include "battle/units/projectile_templates.h"
#include "battle/units/projectiles/projectile.h"
#include "battle/units/projectiles/projectile_pool.h"
#include "battle/units/shadow_shooter.h"
#include "engine/di/signal_bus.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "framework/game/level_signals.h"
#include "framework/game/progression_signals.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

using Bowfolk::Archer;
using Bowfolk::Projectile;

using ArcherField = UnitTestSupport::PooledBattlefield;

// The offset dy is added to a height of 5, at which an archer survives.
struct HeightCase {
    const char* name;
    float dy;
    bool dies;
};

class ArcherHeight : public testing::TestWithParam<HeightCase> {};

TEST_P(ArcherHeight, DiesAtTheNextPhysicsStepWhenFallenOrThrownUp) {
    ArcherField field;
    Archer* archer = field.MakeArcher();
    ASSERT_NE(archer, nullptr);
    archer->EnableCollider(false);  // kinematic: it stays where it is put
    archer->transform().SetPosition({0, 5 + GetParam().dy, 0});
    field.world.Step(3);  // at least one fixed step
    EXPECT_EQ(archer->IsDead(), GetParam().dies);
}

// The limits are not symmetrical: a drop of 1.1 is survived and one of 1.3 kills, while upwards
// 0.3 is survived and 0.31 already kills.
INSTANTIATE_TEST_SUITE_P(Table, ArcherHeight,
                         testing::Values(HeightCase{"Fallen", -1.3f, true},
                                         HeightCase{"SlightlyLower", -1.1f, false},
                                         HeightCase{"Lifted", 0.31f, true},
                                         HeightCase{"AtThreshold", 0.3f, false},
                                         HeightCase{"Standing", 0.0f, false}),
                         [](const testing::TestParamInfo<HeightCase>& param) { return param.param.name; });

// A kinematic body is not pulled by gravity, so an archer without a collider stays in place and
// does not fall through the castle. The collider goes on by one method and off by the other,
// because both must keep the pair in step.
TEST(Archer, ItsBodyIsKinematicExactlyWhileItsColliderIsOff) {
    ArcherField field;
    Archer* archer = field.MakeArcher(1);
    ASSERT_NE(archer, nullptr);
    archer->EnableCollider(true);
    EXPECT_TRUE(archer->capsule()->enabled());
    EXPECT_FALSE(archer->body()->isKinematic());
    archer->EnableColliderFromCastleFeature(false);
    EXPECT_FALSE(archer->capsule()->enabled());
    EXPECT_TRUE(archer->body()->isKinematic());
}

// A scale of 20 gives 10 arrow damage and 20 health, and the power is their sum, 30.
TEST(Archer, ScaleByLevelGivesArrowDamageAndPowerCountsBoth) {
    ArcherField field;
    Archer* archer = field.MakeArcher();
    ASSERT_NE(archer, nullptr);
    archer->ScaleByLevel(20);
    EXPECT_FLOAT_EQ(archer->ArrowDamage, 10.0f);
    EXPECT_FLOAT_EQ(archer->Health(), 20.0f);
    EXPECT_FLOAT_EQ(archer->GetPower(), 30.0f);
}

TEST(Archer, AimingTwiceStartsOnceAndTheEnemyBendsTheOtherWay) {
    ArcherField field;
    Archer* player = field.MakeArcher(0);
    Archer* enemy = field.MakeArcher(1, {20, 5, 0});
    ASSERT_TRUE(player && enemy);
    int started = 0, updated = 0;
    auto a = player->OnStartAim().Subscribe([&] { ++started; });
    auto b = player->OnUpdateAim().Subscribe([&](float) { ++updated; });
    // The first call starts the aim and also sends an update; the second finds the archer already
    // aiming and only updates. That makes one start and two updates.
    player->SetAim(30, 0.5f, true);
    player->SetAim(35, 0.6f, true);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(updated, 2);
    EXPECT_TRUE(player->aiming());
    enemy->SetAim(35, 0.6f, true);
    EXPECT_FLOAT_EQ(player->aimAngle().z, -35.0f);
    EXPECT_FLOAT_EQ(enemy->aimAngle().z, 35.0f);
    // The bone is read only after the world has stepped, and its angle comes back in the range 0
    // to 360, so -35 reads as 325.
    field.world.Step(1);
    EXPECT_NEAR(player->spineBone()->localEulerAngles().z, 360.0f - 35.0f, 1e-3f);
    // The enemy draws with its left hand: the bow went under its right hand.
    EXPECT_EQ(enemy->bow()->transform().parent(), enemy->rightHand());
}

TEST(Archer, HoldsAPooledProjectileInItsHandAndLoosesAnotherWithItsDamageAndTeam) {
    ArcherField field;
    Archer* archer = field.MakeArcher(1);
    ASSERT_NE(archer, nullptr);
    archer->ScaleByLevel(20);
    Projectile* held = archer->PrepareProjectile();
    ASSERT_NE(held, nullptr);
    Projectile* prefab = archer->ArrowTemplate();
    EXPECT_EQ(held->PoolPrefab(), prefab);
    EXPECT_EQ(held->Team(), 1);
    EXPECT_EQ(held->transform().parent(), archer->currentHand());
    EXPECT_EQ(held->transform().localPosition(), Engine::Vector3::zero());
    // A child's world scale includes its parents' scales, so the arrow's local scale has to cancel
    // the hand's for it to keep its size of 2.
    EXPECT_FLOAT_EQ(held->transform().lossyScale().x, 2.0f);  // the template's scale, whatever the hand's
    EXPECT_EQ(field.pool->activeCount(), 1u);

    // Preparing again gives the held one back to the pool first and takes it out again.
    Engine::Ref<Projectile> first(held);
    Projectile* again = archer->PrepareProjectile();
    // The same object comes back because the returned one is idle again when the next is taken.
    // Taking first and returning afterwards would hand out a different projectile.
    EXPECT_EQ(again, first.Get());
    EXPECT_EQ(field.pool->activeCount(), 1u);

    Projectile* shot = archer->Shoot();
    ASSERT_NE(shot, nullptr);
    // The arrow in flight is not the one shown in the hand, so a pointer kept from
    // PrepareProjectile must not be used to follow the shot.
    EXPECT_NE(shot, again);
    EXPECT_FLOAT_EQ(shot->Damage(), 10.0f);
    EXPECT_EQ(shot->Team(), 1);
    EXPECT_TRUE(shot->gameObject().activeInHierarchy());
    EXPECT_EQ(archer->aimArrow(), nullptr);
    EXPECT_FALSE(archer->aiming());
    shot->ReturnToPool();
    // Idle projectiles are counted by prefab, so a spent arrow has to go back under the template
    // it was made from.
    EXPECT_EQ(field.pool->idleCount(prefab), 1u);
}

TEST(Archer, ASpecialArrowLastsOneShot) {
    ArcherField field;
    Archer* archer = field.MakeArcher();
    ASSERT_NE(archer, nullptr);
    field.dir.Write("Projectiles/FireArrow.json",
                    R"({"name": "FireArrow", "components": [{"type": "Projectile"}]})");
    Projectile* fire =
        field.world.GetOrCreateSystem<Bowfolk::ProjectileTemplates>().Template("Projectiles/FireArrow");
    ASSERT_NE(fire, nullptr);
    archer->SetSpecialArrow(fire);
    EXPECT_EQ(archer->Shoot()->PoolPrefab(), fire);
    // Shooting clears the special arrow, so the next preparation falls back to the archer's own
    // template.
    EXPECT_EQ(archer->specialArrow(), nullptr);
    EXPECT_EQ(archer->PrepareProjectile()->PoolPrefab(), archer->ArrowTemplate());
}

TEST(Archer, AZeroScaledHandHoldsNothing) {
    ArcherField field;
    Archer* archer = field.MakeArcher();
    ASSERT_NE(archer, nullptr);
    Engine::Ref<Projectile> held(archer->PrepareProjectile());
    ASSERT_TRUE(held);
    // Under a hand of zero scale no local scale can give the arrow its proper size, so preparing
    // returns null, which callers must expect. The arrow held before still goes back to the pool,
    // leaving none active.
    archer->transform().SetLocalScale({0, 0, 0});
    EXPECT_EQ(archer->PrepareProjectile(), nullptr);
    EXPECT_TRUE(held->pooled());
    EXPECT_EQ(field.pool->activeCount(), 0u);
}

TEST(Archer, DoublingTwiceMakesOneShadowShooterUntilItEnds) {
    ArcherField field;
    Archer* archer = field.MakeArcher();
    ASSERT_NE(archer, nullptr);
    archer->EnableDoubleArrows();
    const auto first = archer->ShadowShooter();
    ASSERT_NE(first, nullptr);
    archer->EnableDoubleArrows();
    EXPECT_EQ(archer->ShadowShooter(), first) << "the second call makes no other shooter";
    EXPECT_TRUE(archer->ArrowsDoubled());
    EXPECT_EQ(first->Origin.Get(), archer);
    // One call ends the doubling although it was enabled twice: the calls are not counted, so
    // enabling and disabling need not be paired.
    archer->DisableDoubleArrows();
    EXPECT_FALSE(archer->ArrowsDoubled());
    EXPECT_EQ(archer->ShadowShooter(), nullptr);
}

}  // namespace
