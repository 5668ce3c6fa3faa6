#include "battle/armies/battle_armies_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "battle/armies/nav_mesh_warrior.h"
#include "battle/armies/r_fight.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "tests/battle/armies/army_test_support.h"

using ArmyTestSupport::ArmyField;
using ArmyTestSupport::Flat;
using Bowfolk::Armies::ArmyTargetInfo;
using Bowfolk::Armies::BattleArmiesController;
using Engine::Vector3;

TEST(BattleArmiesController, StepDistanceKeepsInfinitiesAndNotANumber) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float remaining;
        int steps;
        float step;  // NaN expected when itself NaN
    };
    const Case cases[] = {{20, 4, 5},
                          {-20, 4, -5},
                          {20, 0, inf},
                          {-20, 0, -inf},
                          {20, -1, -20},
                          {0, -1, 0},
                          {0, 0, std::numeric_limits<float>::quiet_NaN()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.remaining << " / " << c.steps);
        const float step = BattleArmiesController::StepDistanceOf(c.remaining, c.steps);
        if (std::isnan(c.step))
            EXPECT_TRUE(std::isnan(step));
        else
            EXPECT_EQ(step, c.step);
    }
}

namespace {

// A player's army of one two-column group of two at x 0 marching to `target`.
struct March {
    ArmyField f;
    BattleArmiesController controller;
    std::shared_ptr<Bowfolk::Armies::BattleArmy> army;
    March(float target, int steps, Bowfolk::Armies::CastleUnits castle = nullptr) {
        controller.Use(nullptr, f.provider, nullptr);
        army = f.MakeArmy({f.MakeGroup(0, 2, {0, 0, 0})}, 1);
        ArmyTargetInfo info;
        info.TargetPoint = {target, 0, 0};
        info.StepsQuantity = steps;
        info.Speed = 8;
        info.EnemyCastleBowfolk = std::move(castle);
        controller.AddArmyToBattle(0, army, info);
    }
};

}  // namespace

TEST(BattleArmiesController, AMarchCoversItsShareOfTheWayEachTurnThenStormsTheCastle) {
    auto castle = std::make_shared<std::vector<Engine::Ref<Bowfolk::Unit>>>();
    Engine::LogCapture log;
    March m(20, 4, castle);
    std::vector<Bowfolk::Unit*> units;
    for (float z : {0.0f, 1.5f}) {
        units.push_back(m.f.Make<Bowfolk::Unit>("Units/Figure", 1, {24, 3, z}));
        castle->emplace_back(units.back());
    }
    // Registration copied the list while it was empty; the side hands over its filled one.
    m.controller.UpdateEnemyCastleBowfolk(0, castle);
    m.controller.UpdateArmiesInfo();
    EXPECT_EQ(m.controller.Info(0)->StepDistance, 5.0f);
    ASSERT_TRUE(m.f.Run(m.controller.TakeTurnRoutine(0)));
    EXPECT_EQ(m.controller.Info(0)->StepsQuantity, 3);
    EXPECT_EQ(m.army->Position().x, 5.0f);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Info, "MoveRoutine((5.00, "));
    for (Bowfolk::Warrior* w : m.army->Groups()[0]->Units())
        EXPECT_LT(std::fabs(w->GetPosition().x - 5.0f), 0.6f);
    for (int turn = 0; turn < 3; ++turn) ASSERT_TRUE(m.f.Run(m.controller.TakeTurnRoutine(0)));
    // The last step, measured from the lagging front, overshoots and is clamped onto the target.
    EXPECT_EQ(m.army->Position().x, 20.0f);
    EXPECT_TRUE(
        log.ContainsFragment(Engine::LogLevel::Info, "AttackCastleRoutine() - enemyCastleBowfolk.Count = 2"));
    for (Bowfolk::Unit* u : units) EXPECT_TRUE(u->IsDead());
    // The stormers died with their victims, and the dead army is dropped.
    EXPECT_FALSE(m.army->IsAlive());
    EXPECT_EQ(m.controller.ArmyCount(), 0u);
}

TEST(BattleArmiesController, NoStepsLeftMeetsAnyArmyAndMinusOneMarchesAway) {
    {
        March m(20, 0);
        auto enemy = m.f.MakeArmy({m.f.MakeGroup(1, 1, {200, 0, 0})}, -1);
        ArmyTargetInfo info;
        info.TargetPoint = {-20, 0, 0};
        info.StepsQuantity = 100;
        m.controller.AddArmyToBattle(1, enemy, info);
        m.controller.UpdateArmiesInfo();
        EXPECT_TRUE(std::isinf(m.controller.Info(0)->StepDistance));
        EXPECT_NE(m.controller.CheckOnNeedFight(*m.controller.Info(0)), nullptr);
        // The enemy's own step (2.2) is far short of the gap.
        EXPECT_EQ(m.controller.CheckOnNeedFight(*m.controller.Info(1)), nullptr);
    }
    {
        // -1 reverses the step: the army walks 20 away from its target, and being past its
        // steps it storms a castle (here none listed: the attack is skipped).
        March m(20, -1);
        ASSERT_TRUE(m.f.Run(m.controller.TakeTurnRoutine(0)));
        EXPECT_EQ(m.army->Position().x, -20.0f);
        EXPECT_EQ(m.controller.Info(0)->StepsQuantity, -2);
    }
    {
        // Standing on the target with no steps left: not a number, clamped to a step of 0.
        March m(0, 0);
        m.controller.UpdateArmiesInfo();
        EXPECT_TRUE(std::isnan(m.controller.Info(0)->StepDistance));
        ASSERT_TRUE(m.f.Run(m.controller.TakeTurnRoutine(0)));
        EXPECT_EQ(m.army->Position().x, 0.0f);
        EXPECT_EQ(m.controller.Info(0)->StepsQuantity, -1);
    }
}

TEST(BattleArmiesController, ArmiesExactlyTwoStepsApartDoNotMeet) {
    March m(40, 4);  // step (40 - 0) / 4 = 10
    for (float gap : {20.0f, 19.9f}) {
        auto enemy = m.f.MakeArmy({m.f.MakeGroup(1, 1, {gap, 0, 0})}, -1);
        m.controller.AddArmyToBattle(1, enemy, ArmyTargetInfo{nullptr, {-40, 0, 0}, 4, 6});
        m.controller.UpdateArmiesInfo();
        EXPECT_EQ(m.controller.CheckOnNeedFight(*m.controller.Info(0)) != nullptr, gap < 20.0f) << gap;
    }
}

namespace {

// Two armies on a nav mesh: the player's four at x -6 against the enemy's two at x 6.
struct Battle {
    ArmyField f;
    BattleArmiesController controller;
    std::shared_ptr<Bowfolk::Armies::BattleArmy> player, enemy;
    explicit Battle(bool withPlane = true) {
        Bowfolk::NavMeshService* nav = f.MakeNavMesh(withPlane);
        controller.Use(nullptr, f.provider, nullptr, nav);
        player = f.MakeArmy({f.MakeGroup(0, 4, {-8, 0, 0})}, 1);
        enemy = f.MakeArmy({f.MakeGroup(1, 2, {6, 0, 0})}, -1);
        controller.AddArmyToBattle(0, player, ArmyTargetInfo{nullptr, {40, 0, 0}, 4, 6});
        controller.AddArmyToBattle(1, enemy, ArmyTargetInfo{nullptr, {-40, 0, 0}, 4, 6});
    }
};

}  // namespace

TEST(BattleArmiesController, ArmiesThatMeetFightOnTheNavMeshUntilOneIsGoneAndTheWinnerClosesRanks) {
    Engine::LogCapture log;
    Battle b;
    ASSERT_TRUE(b.f.Run(b.controller.TakeTurnRoutine(0), 20000));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "END FIGHT"));
    EXPECT_FALSE(b.enemy->IsAlive());
    ASSERT_TRUE(b.player->IsAlive());
    EXPECT_EQ(b.controller.ArmyCount(), 1u);
    // Every proxy is gone, and the survivors stand on their slots again.
    EXPECT_EQ(b.f.world.GetOrCreateSystem<Engine::NavMesh>().agentCount(), 0u);
    const auto& group = b.player->Groups()[0];
    const std::vector<Bowfolk::Warrior*> survivors = group->Units();
    for (size_t i = 0; i < survivors.size(); ++i) {
        EXPECT_LT(Flat(survivors[i]->GetPosition(), group->SlotOf(static_cast<int32_t>(i))), 0.6f);
        EXPECT_FALSE(survivors[i]->IsMoving);
        EXPECT_TRUE(survivors[i]->ShieldAvailable() || !survivors[i]->shield());
    }
}

TEST(BattleArmiesController, WithoutANavMeshTheFightEndsAtOnceAndBothArmiesCloseRanks) {
    Engine::LogCapture log;
    Battle b(false);
    ASSERT_TRUE(b.f.Run(b.controller.TakeTurnRoutine(0)));
    // One error naming the service without a plane, however many proxies were asked for.
    EXPECT_EQ(log.Lines(Engine::LogLevel::Error),
              std::vector<std::string>{"[NavMeshService] 'NavMesh' has no plane; fights end at once"});
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "END FIGHT"));
    EXPECT_TRUE(b.player->IsAlive());
    EXPECT_TRUE(b.enemy->IsAlive());
    for (const auto& army : {b.player, b.enemy})
        for (const auto& group : army->Groups()) {
            const std::vector<Bowfolk::Warrior*> units = group->Units();
            for (size_t i = 0; i < units.size(); ++i)
                EXPECT_LT(Flat(units[i]->GetPosition(), group->SlotOf(static_cast<int32_t>(i))), 0.6f);
        }
}

TEST(RFight, EqualDistancesPickTheEarlierEnemyAndReachIsInclusive) {
    ArmyField f;
    Bowfolk::NavMeshService* nav = f.MakeNavMesh();
    Bowfolk::Warrior* own = f.MakeWarrior(0, {0, 0, 0});
    Bowfolk::Warrior* a = f.MakeWarrior(1, {0, 0, 3});
    Bowfolk::Warrior* b = f.MakeWarrior(1, {0, 0, -3});
    auto* p = nav->CreateNavMeshWarrior(own);
    auto* pa = nav->CreateNavMeshWarrior(a);
    auto* pb = nav->CreateNavMeshWarrior(b);
    ASSERT_TRUE(p && pa && pb);
    Bowfolk::FightArmyInfo enemies;
    enemies.Units = {pa, pb};
    EXPECT_EQ(Bowfolk::RFight::FindNearest(*p, enemies), pa);
    enemies.Units = {pb, pa};
    EXPECT_EQ(Bowfolk::RFight::FindNearest(*p, enemies), pb);
    // Reach: two agent radii (2 x 0.3 each) and the attack range 1 = 2.2.
    struct Case {
        float z;
        bool strikes;
    };
    const float reach = p->Agent()->radius() + pa->Agent()->radius() + static_cast<float>(own->AttackRange());
    EXPECT_FLOAT_EQ(reach, 2.2f);
    for (const Case& c : {Case{reach, true}, Case{reach + 0.05f, false}}) {
        pa->transform().SetPosition({0, 0, c.z});
        p->transform().SetPosition({0, 0, 0});
        p->SetTarget(*pa);
        EXPECT_EQ(own->IsFighting, c.strikes) << c.z;
        EXPECT_EQ(p->Agent()->isStopped(), c.strikes) << c.z;
        f.world.Step(90);  // the blow and its cooldown
    }
}
