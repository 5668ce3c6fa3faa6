/*
 * Checks how a unit takes damage, counts down a freeze, scales its health and dies, with or
 * without a ragdoll. The tests get their unit from a Battlefield, whose Make also sets the team
 * and the starting health, then act on it and read back its state and events. Damage and freeze
 * ticks run from tables of cases. Whatever needs time is driven by stepping the world by hand, at
 * sixty steps to the second, so results do not depend on the real clock.
 */
#include "battle/units/unit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "battle/units/ragdoll_contoller.h"
#include "engine/log/log.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

using Bowfolk::DamageInfo;
using Bowfolk::DamageReserved;
using Bowfolk::Unit;

// One hit on a unit with `health` points. `name` becomes part of the test's name, so it has to be
// unique within the table and made of letters and digits.
struct DamageCase {
    const char* name;
    float health;
    float damage;
    // The amount the report must give, which is what the unit really lost: a hit of 25 on 10
    // health reports 10.
    float reserved;
    float healthAfter;
    bool dies;
};

class UnitDamage : public testing::TestWithParam<DamageCase> {};

TEST_P(UnitDamage, TakesAtMostItsHealthAndReportsWhatItTook) {
    const DamageCase& c = GetParam();
    UnitTestSupport::Battlefield field;
    Unit* unit = field.Make("Units/Figure");
    ASSERT_NE(unit, nullptr);
    unit->SetHealth(c.health);
    // Both callbacks write to this one list, which is how the order of the two events can be
    // compared.
    std::vector<std::string> order;
    std::vector<DamageReserved> reports;
    auto dead = unit->OnDead().Subscribe([&] { order.push_back("dead"); });
    auto reserved = unit->OnDamageReserved().Subscribe([&](const DamageReserved& r) {
        order.push_back("reserved");
        reports.push_back(r);
    });
    DamageInfo hit;
    hit.damage = c.damage;
    hit.force = {1, 2, 3};
    hit.point = {4, 5, 6};
    unit->Damage(hit);

    // Stops the test here if there is no report, since the lines below index the first one. A hit
    // of zero, a negative one and NaN still have to send exactly one.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FLOAT_EQ(reports[0].damage, c.reserved);
    EXPECT_EQ(reports[0].force, Engine::Vector3(1, 2, 3));
    EXPECT_EQ(reports[0].point, Engine::Vector3(4, 5, 6));
    EXPECT_FLOAT_EQ(unit->Health(), c.healthAfter);
    EXPECT_EQ(unit->IsDead(), c.dies);
    // A killing hit tells of the death before the damage.
    const std::vector<std::string> expected =
        c.dies ? std::vector<std::string>{"dead", "reserved"} : std::vector<std::string>{"reserved"};
    EXPECT_EQ(order, expected);

    // A dead unit ignores every further hit: no event, no change.
    if (c.dies) {
        unit->Damage(hit);
        EXPECT_EQ(reports.size(), 1u);
        EXPECT_EQ(order.size(), 2u);
    }
}

// Besides the ordinary amounts the table holds those that slip through careless comparisons: a
// negative hit must not heal, NaN compares false with everything and must count as 0, and infinity
// must be cut to the 10 points the unit has.
INSTANTIATE_TEST_SUITE_P(
    Table, UnitDamage,
    testing::Values(DamageCase{"Zero", 10, 0, 0, 10, false}, DamageCase{"Part", 10, 4, 4, 6, false},
                    DamageCase{"OverHealth", 10, 25, 10, 0, true}, DamageCase{"Exact", 10, 10, 10, 0, true},
                    DamageCase{"Negative", 10, -5, 0, 10, false},
                    DamageCase{"NaN", 10, std::numeric_limits<float>::quiet_NaN(), 0, 10, false},
                    DamageCase{"Infinite", 10, std::numeric_limits<float>::infinity(), 10, 0, true}),
    [](const testing::TestParamInfo<DamageCase>& param) { return param.param.name; });

TEST(Unit, AFrozenUnitThatDiesThawsAndVanishesWithoutARagdoll) {
    UnitTestSupport::Battlefield field;
    Unit* unit = field.Make("Units/Figure");
    ASSERT_NE(unit, nullptr);
    unit->SetFreezeMoves(2);
    int thawed = 0;
    unit->AddOnUnfreeze([&] { ++thawed; });
    // Far more than the unit's health, so this one hit kills while two frozen turns remain. The
    // death itself has to run the thaw callbacks, exactly once, as no tick will come any more.
    unit->Damage(UnitTestSupport::Hit(100));
    EXPECT_TRUE(unit->IsDead());
    EXPECT_EQ(thawed, 1);
    EXPECT_FALSE(unit->gameObject().activeSelf());
    EXPECT_FALSE(unit->ragdollController()->ragdollDirty());
}

struct FreezeCase {
    int before;
    int after;
    bool thaws;
};

class UnitFreezeTick : public testing::TestWithParam<FreezeCase> {};

// From 3 the count goes to 2 without a thaw, from 1 to 0 with one. From 0 it stays at 0 and must
// not call the callbacks, so ticking a unit that is not frozen is harmless.
TEST_P(UnitFreezeTick, CountsDownOnceAndThawsOnTheLastTurn) {
    UnitTestSupport::Battlefield field;
    Unit* unit = field.Make("Units/Figure");
    ASSERT_NE(unit, nullptr);
    unit->SetFreezeMoves(GetParam().before);
    int thawed = 0;
    unit->AddOnUnfreeze([&] { ++thawed; });
    unit->FreezeTick();
    EXPECT_EQ(unit->FreezeMoves(), GetParam().after);
    EXPECT_EQ(thawed, GetParam().thaws ? 1 : 0);
    EXPECT_EQ(unit->IsFrozen(), GetParam().after >= 1);
}

INSTANTIATE_TEST_SUITE_P(Table, UnitFreezeTick,
                         testing::Values(FreezeCase{3, 2, false}, FreezeCase{1, 0, true},
                                         FreezeCase{0, 0, false}));

TEST(Unit, ScaleByLevelGrowsHealthWithTheLevelAndTheBoostAndPowerFollowsCurrentHealth) {
    UnitTestSupport::Battlefield field;
    Unit* unit = field.Make("Units/Figure");
    ASSERT_NE(unit, nullptr);
    // Set before scaling so that the boost enters the result: the base health of 10 becomes 18 at
    // level 10 with 20 percent.
    unit->HpBoostPercent = 20;
    unit->ScaleByLevel(10);
    EXPECT_FLOAT_EQ(unit->Health(), 18.0f);
    EXPECT_FLOAT_EQ(unit->MaxHealth(), 18.0f);
    EXPECT_FLOAT_EQ(unit->GetPower(), 18.0f);
    unit->Damage(UnitTestSupport::Hit(9));
    // A hit of 9 leaves 9 of 18, and the power drops with it while it would stay at 18 if it
    // followed the maximum.
    EXPECT_FLOAT_EQ(unit->GetPower(), 9.0f);
}

// Team 1 is the enemy and team 0 the player. The team also decides the hand in use, left for the
// enemy and right for the player, and the height comes from the template's capsule.
TEST(Unit, AnEnemyBodyNeverSleepsAndAPlayerBodyKeepsItsThreshold) {
    UnitTestSupport::Battlefield field;
    Unit* enemy = field.Make("Units/Figure", 1);
    Unit* player = field.Make("Units/Figure", 0);
    ASSERT_TRUE(enemy && player);
    EXPECT_EQ(enemy->body()->sleepThreshold(), 0.0f);
    EXPECT_GT(player->body()->sleepThreshold(), 0.0f);
    EXPECT_EQ(enemy->currentHand(), enemy->leftHand());
    EXPECT_EQ(player->currentHand(), player->rightHand());
    EXPECT_FLOAT_EQ(enemy->Height(), 1.8f);
}

TEST(Unit, DiesIntoARagdollThatFallsAndIsHiddenTenSecondsLater) {
    UnitTestSupport::Battlefield field;
    Unit* unit = field.Make("Units/Figure", 1, {0, 0, 0});
    ASSERT_NE(unit, nullptr);
    Bowfolk::RagdollContoller* ragdoll = unit->ragdollController();
    ASSERT_NE(ragdoll, nullptr);
    ASSERT_EQ(ragdoll->rigidbodies().size(), 5u);
    // The template leaves the limbs non-kinematic, so it is the ragdoll controller that holds them
    // still while the unit lives.
    for (auto* limb : ragdoll->rigidbodies()) EXPECT_TRUE(limb->isKinematic());
    int enabled = 0;
    auto onEnabled = ragdoll->Enabled().Subscribe([&] { ++enabled; });

    // The push goes along x at a height of 1.3, where the torso sits.
    unit->Damage(UnitTestSupport::Hit(100, Engine::Vector3{30, 0, 0}, Engine::Vector3{0, 1.3f, 0}));
    EXPECT_TRUE(unit->IsDead());
    EXPECT_FALSE(unit->capsule()->enabled());
    for (auto* c : ragdoll->colliders()) EXPECT_TRUE(c->enabled());

    field.world.Step(12);  // past the 0.1 s blend and the next physics step
    EXPECT_EQ(enabled, 1);
    EXPECT_FALSE(unit->enabled());
    for (auto* limb : ragdoll->rigidbodies()) EXPECT_FALSE(limb->isKinematic());
    // Index 1 is the torso because the template lists it right after the pelvis; reordering the
    // limbs there would make this test watch another one.
    Engine::Rigidbody* torso = ragdoll->rigidbodies()[1];
    // Read after the blend, so the distance below counts only movement made as a free body.
    const float startX = torso->transform().position().x;
    field.world.Step(60);
    EXPECT_GT(torso->transform().position().x, startX + 0.5f);  // pushed along the hit
    EXPECT_LT(torso->transform().position().y, 1.3f);           // and fallen
    EXPECT_GT(torso->transform().position().y, -0.5f);          // onto the ground, not through it
    EXPECT_TRUE(unit->gameObject().activeSelf());

    field.world.Step(10 * 60);
    EXPECT_TRUE(ragdoll->Removed());
    EXPECT_FALSE(unit->gameObject().activeSelf());
}

TEST(Unit, AUnitWithoutARagdollVanishesAndLogsOneErrorNamingItsTemplate) {
    UnitTestSupport::Battlefield field;
    Unit* unit = field.Make("Units/NoRagdoll");
    ASSERT_NE(unit, nullptr);
    // Starts after the unit is made, so only errors logged by the death are counted.
    Engine::LogCapture capture;
    int dead = 0;
    auto onDead = unit->OnDead().Subscribe([&] { ++dead; });
    unit->Damage(UnitTestSupport::Hit(100));
    EXPECT_EQ(dead, 1);
    EXPECT_FALSE(unit->gameObject().activeSelf());
    ASSERT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
    // The error quotes the name written inside the template, not the path it was loaded from.
    EXPECT_TRUE(capture.ContainsFragment(Engine::LogLevel::Error, "'TestFigure'"));
}

TEST(Unit, ANonFiniteHitNeverReachesABody) {
    UnitTestSupport::Battlefield field;
    Unit* unit = field.Make("Units/Figure", 1);
    ASSERT_NE(unit, nullptr);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    unit->Damage(UnitTestSupport::Hit(100, Engine::Vector3{nan, inf, 0}, Engine::Vector3{inf, 0, nan}));
    field.world.Step(30);
    // Joined limbs pass a bad value on to each other, so all of them are checked and not only the
    // one nearest the hit.
    for (auto* limb : unit->ragdollController()->rigidbodies()) {
        const Engine::Vector3 p = limb->transform().position();
        const Engine::Vector3 v = limb->velocity();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    }
    unit->LookDirection({nan, 0, 1});
    EXPECT_EQ(unit->transform().rotation(), Engine::Quaternion::identity());
}

}  // namespace
