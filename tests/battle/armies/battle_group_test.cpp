#include "battle/armies/battle_group.h"

#include <gtest/gtest.h>

#include "battle/armies/battle_army.h"
#include "battle/units/unit_type.h"
#include "tests/battle/armies/army_test_support.h"

using ArmyTestSupport::ArmyField;
using ArmyTestSupport::Flat;
using Bowfolk::Armies::BattleGroup;
using Engine::Vector3;

TEST(BattleGroup, SetPowerRoundsHalvesToEvenAndClampsIntoTheIntRange) {
    ArmyField f;
    auto group = f.MakeGroup(1, 1, {});
    Bowfolk::Warrior* w = group->Units().front();
    struct Case {
        float unitPower;
        float health, damage;
    };
    const Case cases[] = {
        {10.0f, 7, 3},                          // 6.67 -> 7, 3 -> 3
        {0.5f, 1, 1},                           // 0.33 -> 0 and -0.5 -> 0, both up to 1
        {3.75f, 2, 2},                          // 2.5 -> 2 (even), 1.75 -> 2
        {5.25f, 4, 1},                          // 3.5 -> 4 (even), 1.25 -> 1
        {1e12f, 2147483647.0f, 2147483647.0f},  // beyond the int range: both at its top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unitPower);
        group->SetPower(c.unitPower);
        EXPECT_EQ(w->Health(), c.health);
        EXPECT_EQ(w->MaxHealth(), c.health);
        EXPECT_EQ(w->FightDamage, c.damage);
        EXPECT_EQ(group->MaxHealth(), c.health);
    }
}

TEST(BattleGroup, SlotsCloseUpWhenAWarriorDiesOrIsDestroyed) {
    ArmyField f;
    auto group = f.MakeGroup(0, 4, {0, 0, 0});
    int destroyedEvents = 0;
    auto connection = group->OnDestroyed.Subscribe([&] { ++destroyedEvents; });
    std::vector<Bowfolk::Warrior*> units = group->Units();
    // A fifth warrior with placement stands on slot 4.
    Bowfolk::Warrior* fifth = f.MakeWarrior(0, {50, 0, 0});
    group->AddUnit(fifth, true);
    EXPECT_LT(Flat(fifth->GetPosition(), group->SlotOf(4)), 1e-4f);
    EXPECT_EQ(group->TotalUnitsCount(), 5);

    units[1]->Damage(UnitTestSupport::Hit(100));
    f.world.Destroy(&units[3]->gameObject());
    f.world.Step(1);
    EXPECT_EQ(group->Count(), 3);
    EXPECT_EQ(group->TotalUnitsCount(), 5);
    group->Move(3.0f, 6.0f);
    ASSERT_TRUE(f.StepUntil([&] { return !group->IsMoving(); }));
    // The warrior from slot 2 took slot 1; the fifth took slot 2.
    EXPECT_LT(Flat(units[2]->GetPosition(), group->SlotOf(1)), 0.6f);
    EXPECT_LT(Flat(fifth->GetPosition(), group->SlotOf(2)), 0.6f);
    EXPECT_NEAR(group->Position().x, 3.0f, 1e-5f);
    EXPECT_EQ(destroyedEvents, 0);

    units[0]->Damage(UnitTestSupport::Hit(100));
    units[2]->Damage(UnitTestSupport::Hit(100));
    EXPECT_TRUE(group->IsAlive());
    fifth->Damage(UnitTestSupport::Hit(100));
    EXPECT_FALSE(group->IsAlive());
    EXPECT_EQ(destroyedEvents, 1);
    EXPECT_EQ(group->GetBounds(), Engine::Bounds());
}

TEST(BattleGroup, AFrozenWarriorSkipsTheMarchButClosesRanks) {
    ArmyField f;
    auto group = f.MakeGroup(0, 2, {0, 0, 0});
    Bowfolk::Warrior* frozen = group->Units()[1];
    frozen->SetFreezeMoves(2);
    const Vector3 start = frozen->GetPosition();
    group->Move(4.0f, 6.0f);
    ASSERT_TRUE(f.StepUntil([&] { return !group->IsMoving(); }));
    EXPECT_LT(Flat(frozen->GetPosition(), start), 1e-4f);
    EXPECT_LT(Flat(group->Units()[0]->GetPosition(), group->SlotOf(0)), 0.6f);
    group->GroupUp(6.0f);
    ASSERT_TRUE(f.StepUntil([&] { return !group->IsMoving(); }));
    EXPECT_LT(Flat(frozen->GetPosition(), group->SlotOf(1)), 0.6f);
    // It turned back to its heading from its set-up.
    EXPECT_NEAR(frozen->transform().eulerAngles().y, frozen->initialAngle(), 0.5f);
}

namespace {

struct CastleCase {
    const char* name;
    int targetsOnCastle;
    int heroes;  // the last `heroes` of three castle units are heroes
    int attackersThatStrike;
    int castleDead;
};

}  // namespace

class CastleAttack : public testing::TestWithParam<CastleCase> {};

TEST_P(CastleAttack, AttackersTakeTheNearestUnitsAndDieWithThem) {
    const CastleCase& c = GetParam();
    ArmyField f(std::string(R"({"health": 10, "damage": 3, "groundLayer": 1, "TargetsOnCastle": )") +
                std::to_string(c.targetsOnCastle) + "}");
    auto group = f.MakeGroup(1, 4, {0, 0, 0});
    auto units = std::make_shared<std::vector<Engine::Ref<Bowfolk::Unit>>>();
    std::vector<Bowfolk::Unit*> castle;
    for (int i = 0; i < 3; ++i) {
        Bowfolk::Unit* u = f.Make<Bowfolk::Unit>("Units/Figure", 0, {-20.0f - static_cast<float>(i), 5, 0});
        if (i >= 3 - c.heroes) u->Setup(0, Bowfolk::UnitType::Hero);
        castle.push_back(u);
        units->emplace_back(u);
    }
    // The enemy's army storms towards -x: the nearest is the one with the largest x.
    ASSERT_TRUE(f.Run(group->FightOnCastleRoutine(*units, -1)));
    int struck = 0;
    for (Bowfolk::Warrior* w : group->Units()) EXPECT_FALSE(w->IsFighting);
    struck = 4 - group->Count();
    EXPECT_EQ(struck, c.attackersThatStrike);
    int dead = 0;
    for (Bowfolk::Unit* u : castle) dead += u->IsDead() ? 1 : 0;
    EXPECT_EQ(dead, c.castleDead);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, CastleAttack,
    testing::Values(
        // The first attacker takes two units, the second the third; then no target is left.
        CastleCase{"TwoPerAttacker", 2, 0, 2, 3},
        // One each: three attackers, the fourth finds nothing.
        CastleCase{"OnePerAttacker", 1, 0, 3, 3},
        // A hero stays a target while it lives: the third and fourth attackers both take it (the
        // first blow lands 0.45 s after its attacker starts, the attackers start 0.2 s apart).
        CastleCase{"HeroLast", 1, 1, 4, 3},
        // The hero also fills the sub-target lists; the second and third attackers start on it
        // before the first one's blow kills it, the fourth after, and finds nothing.
        CastleCase{"HeroFillsSubTargets", 3, 1, 3, 3}),
    [](const testing::TestParamInfo<CastleCase>& p) { return std::string(p.param.name); });
