#include "battle/armies/warrior_summoner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "battle/armies/battle_armies_controller.h"
#include "battle/armies/battle_army.h"
#include "battle/armies/battle_group.h"
#include "battle/scene/level_content.h"
#include "battle/sides/ai_army_service.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "engine/scene/template_instantiator.h"
#include "framework/boot/world_template_instantiator.h"
#include "tests/battle/armies/army_test_support.h"

namespace {

using Bowfolk::AIArmyService;
using Bowfolk::Warrior;
using Engine::Vector3;
using Thornvale::Bowfolk::Unit::WarriorSummoner;

// An enemy army of one group (three columns 1.5 apart at x 20) led by one warrior of
// `archetype`, the summoner or a plain swordsman, made through a container that knows the
// army's service; five more swordsmen join the group, on slots 1 to 5.
struct SummonField : ArmyTestSupport::ArmyField {
    explicit SummonField(const std::string& leader = "Units/Summoner", int minUnitsForFormation = 0) {
        std::string summoner = UnitTestSupport::FigureTemplate("WarriorSummoner");
        const std::string hand = R"("leftHand": "LeftHand")";
        summoner.replace(summoner.find(hand), hand.size(),
                         hand + R"(, "warriorPrefab": "Units/WarriorFigure")");
        dir.Write("Units/SummonerFigure.json", summoner);
        dir.Write("Units/Summoner.json", R"({"prefab": "Units/SummonerFigure", "size": {"x": 1, "y": 1}})");
        dir.Write("Units/Swordsman.json", R"({"prefab": "Units/WarriorFigure", "size": {"x": 1, "y": 1}})");
        dir.Write("Contents/Led.json", R"({"name": "Led", "components": [
            {"type": "LevelContent", "fields": {"groupsConfig": "Groups"}}],
            "children": [{"name": "Groups", "components": [{"type": "BattleGroupsConfig", "fields": {
                "SpawnAngle": -90, "Speed": 6, "StepsQuantity": 4, "groupsInfo": [
                {"PositionMarker": "Groups/A", "UnitsCount": 1, "Archetype": ")" +
                                           leader + R"(",
                 "Format": {"ColumnQuantity": 3, "StepBetweenUnits": 1.5, "StepBetweenColumns": 1.5,
                            "MinUnitsForFormation": )" +
                                           std::to_string(minUnitsForFormation) + R"(}}]}}],
              "children": [{"name": "A", "transform": {"position": {"x": 20, "y": 0, "z": 0}}}]}]})");
        container.SetWorld(world);
        container.Bind<Engine::ITemplateInstantiator>().FromInstance(
            std::make_shared<Bowfolk::WorldTemplateInstantiator>(world));
        container.Bind<AIArmyService, Bowfolk::ISummonersArmy>().FromInstance(service);
        controller->Use(nullptr, provider, nullptr);
        service->Use(controller, nullptr, &container);
        Engine::GameObject* root =
            world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Contents/Led");
        service->Setup(root->GetComponent<Bowfolk::LevelContent>(), 1);
        group = service->BattleGroups().front();
        for (int i = 0; i < 5; ++i) {
            Warrior* w = MakeWarrior(1, group->Position());
            group->AddUnit(w, true);
            service->SetupUnit(w);
        }
        service->SetupArmy();
        world.Step(1);  // the summoner finds its group before its first frame
    }

    // Seconds of game time one army turn takes.
    double Turn() {
        const double start = world.time().timeAsDouble();
        EXPECT_TRUE(Run(controller->TakeTurnRoutine(1)));
        return world.time().timeAsDouble() - start;
    }

    Engine::DiContainer container;
    std::shared_ptr<Bowfolk::Armies::BattleArmiesController> controller =
        std::make_shared<Bowfolk::Armies::BattleArmiesController>();
    std::shared_ptr<AIArmyService> service = std::make_shared<AIArmyService>();
    std::shared_ptr<Bowfolk::Armies::BattleGroup> group;
};

// After its march step the summoner calls three swordsmen onto the group's next slots (6, 7, 8),
// enemies counted by the army's service; its step takes 1 + 1 + 2 s longer than a plain leader's.
TEST(WarriorSummoner, AMarchStepGrowsItsGroupOfSixToNineOnSlotsSixToEightAfterFourSecondsMore) {
    SummonField plain("Units/Swordsman");
    const double plainTurn = plain.Turn();
    EXPECT_EQ(plain.group->Count(), 6);

    SummonField f;
    auto* summoner = dynamic_cast<WarriorSummoner*>(f.group->Units().front());
    ASSERT_NE(summoner, nullptr);
    EXPECT_EQ(summoner->battleGroup(), f.group.get());
    const double turn = f.Turn();
    // A plain leader waits one frame after its step.
    EXPECT_NEAR(turn - plainTurn, 4.0, 0.1);

    const std::vector<Warrior*> units = f.group->Units();
    ASSERT_EQ(units.size(), 9u);
    for (int slot = 6; slot < 9; ++slot) {
        SCOPED_TRACE(slot);
        Warrior* summoned = units[static_cast<size_t>(slot)];
        EXPECT_EQ(dynamic_cast<WarriorSummoner*>(summoned), nullptr);
        EXPECT_EQ(summoned->Team(), 1);
        EXPECT_EQ(summoned->transform().parent(), summoner->transform().parent());
        EXPECT_LT(ArmyTestSupport::Flat(summoned->transform().position(), f.group->SlotOf(slot)), 1e-3f);
    }
    EXPECT_EQ(f.service->CurrentUnitsCount(), 9);
    EXPECT_EQ(f.service->TotalUnitCount(), 9);
    // The service tracks the new warriors' hits.
    const float health = f.service->CurrentHealth();
    units[7]->Damage(UnitTestSupport::Hit(4));
    EXPECT_EQ(f.service->CurrentHealth(), health - 4.0f);
}

// The group is looked up once: after it has merged into another group of its kind, the summons
// still join it, though it no longer belongs to the army.
TEST(WarriorSummoner, AfterItsGroupMergedAwayItKeepsSummoningIntoThatGroup) {
    SummonField f("Units/Summoner", 6);
    auto other = std::make_shared<Bowfolk::Armies::BattleGroup>();
    other->Setup(f.group->GroupArchetype(), f.group->Format(), {30, 0, 0});
    for (int i = 0; i < 2; ++i) other->AddUnit(f.MakeWarrior(1, {30, 0, 0}), true);
    const std::shared_ptr<Bowfolk::Armies::BattleArmy>& army = f.service->BattleArmy();
    army->AddGroup(other);
    army->ResetFormation();
    ASSERT_EQ(other->Count(), 8) << "the group of six merged into the other";
    const auto& groups = army->Groups();
    ASSERT_EQ(std::find(groups.begin(), groups.end(), f.group), groups.end());

    auto* summoner = dynamic_cast<WarriorSummoner*>(f.group->Units().front());
    ASSERT_NE(summoner, nullptr);
    ASSERT_TRUE(f.Run(summoner->SpawnUnit()));
    EXPECT_EQ(summoner->battleGroup(), f.group.get());
    EXPECT_EQ(f.group->Count(), 9);
    EXPECT_EQ(other->Count(), 8);
}

// A frozen summoner takes 10000 at once: that kills a summoner of usual health.
TEST(WarriorSummoner, FreezingItDealsTenThousandDamageAtOnce) {
    const struct {
        float health;
        bool dies;
        float left;
    } cases[] = {{10.0f, true, 0.0f}, {25000.0f, false, 15000.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.health);
        ArmyTestSupport::ArmyField f;
        f.dir.Write("Units/SummonerFigure.json", UnitTestSupport::FigureTemplate("WarriorSummoner"));
        auto* summoner = f.Make<WarriorSummoner>("Units/SummonerFigure");
        ASSERT_NE(summoner, nullptr);
        summoner->SetHealth(c.health);
        summoner->SetFreezeMoves(1);
        summoner->SetFreeze(nullptr, "");
        EXPECT_EQ(summoner->IsDead(), c.dies);
        if (!c.dies) {
            EXPECT_EQ(summoner->Health(), c.left);
        }
    }
}

// A summoner outside any enemy group says so once and calls nobody, but keeps the summon's timing.
TEST(WarriorSummoner, OneOutsideAnyGroupCallsNobody) {
    ArmyTestSupport::ArmyField f;
    Engine::LogCapture log;
    std::string summoner = UnitTestSupport::FigureTemplate("WarriorSummoner");
    const std::string hand = R"("leftHand": "LeftHand")";
    summoner.replace(summoner.find(hand), hand.size(), hand + R"(, "warriorPrefab": "Units/WarriorFigure")");
    f.dir.Write("Units/SummonerFigure.json", summoner);
    auto* stray = f.Make<WarriorSummoner>("Units/SummonerFigure");
    ASSERT_NE(stray, nullptr);
    stray->Use(std::make_shared<AIArmyService>(), nullptr, nullptr);
    f.world.Step(1);
    EXPECT_EQ(stray->battleGroup(), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    const double start = f.world.time().timeAsDouble();
    ASSERT_TRUE(f.Run(stray->ActionAfterMove()));
    EXPECT_NEAR(f.world.time().timeAsDouble() - start, 4.0, 0.1);
    EXPECT_EQ(f.world.FindObjectsOfType<Warrior>().size(), 1u);
}

}  // namespace
