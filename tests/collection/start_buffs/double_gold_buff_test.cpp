// The double-gold buff over a real enemy side: archers on an enemy castle and a two-group army,
// every one of them carrying its kill reward.
#include "collection/start_buffs/double_gold_buff.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/armies/battle_armies_controller.h"
#include "battle/scene/castle_unit_spawner.h"
#include "battle/scene/level_content.h"
#include "battle/sides/ai_army_service.h"
#include "battle/sides/ai_bowfolk_service.h"
#include "battle/units/archer.h"
#include "battle/units/unit_death_tracker.h"
#include "engine/core/game_object.h"
#include "engine/scene/template_instantiator.h"
#include "persistence/game_saves/game_save_components.h"
#include "tests/battle/armies/army_test_support.h"
#include "tests/battle/scene/castle_test_support.h"

namespace {

using Bowfolk::StartBuffs::DoubleGoldBuff;

// Adds the kill reward tracker after the ragdoll of a figure template.
std::string Tracked(std::string figure) {
    const std::string ragdoll = R"({"type": "RagdollContoller"})";
    // The search text must match the figure template's spelling and spacing exactly. On a miss,
    // find returns npos and replace throws std::out_of_range, so a changed template stops the test
    // here instead of yielding units without a tracker.
    figure.replace(figure.find(ragdoll), ragdoll.size(), ragdoll + R"(, {"type": "UnitDeathTracker"})");
    return figure;
}

// Three enemy archers on a two-module castle and five warriors in two groups, a kill paying 5
// gold on the saved kill reward level 1 (6 each).
struct EnemySide : ArmyTestSupport::ArmyField {
    // The order matters: the templates are written before anything instantiates them, the save is
    // prepared before either side is set up, and the buff comes last, when the units it acts on
    // already stand. The directory, world and provider come from the ArmyField base.
    EnemySide() {
        // Each unit takes two files: the figure with its tracker, and a unit record whose prefab
        // names that figure. The castle zones and army groups refer to the record, never to the
        // figure.
        dir.Write("Units/TrackedArcher.json", Tracked(UnitTestSupport::FigureTemplate("Archer")));
        dir.Write("Units/EnemyArcher.json", R"({"prefab": "Units/TrackedArcher", "size": {"x": 1, "y": 1}})");
        dir.Write("Units/TrackedWarrior.json", Tracked(UnitTestSupport::FigureTemplate("Warrior")));
        dir.Write("Units/TestWarrior.json",
                  R"({"prefab": "Units/TrackedWarrior", "size": {"x": 1, "y": 1}})");
        using CastleTestSupport::Module;
        using CastleTestSupport::Zone;
        // An archer measures 1 by 1, so the rampart, 2 wide, holds two and the tower top, 1 wide,
        // holds one: 2 + 1 = 3 archers.
        const std::string castle = CastleTestSupport::CastleTemplate(
            "{}", {Module("Keep", {0, 0, 0}, {4, 2, 2},
                          {Zone("Rampart", {0, 2, 0}, {2, 1, 1}, "Units/EnemyArcher")}),
                   Module("Tower", {0, 0, 3}, {2, 6, 2},
                          {Zone("Top", {0, 6, 0}, {1, 1, 1}, "Units/EnemyArcher")})});
        dir.Write("Contents/Castle.json", R"({"name": "Content", "components": [{"type": "LevelContent",
            "fields": {"castle": "Castle"}}], "children": [)" +
                                              castle + "]}");
        // groupsConfig names the child object that carries the group list, and each PositionMarker
        // is a path to one of that object's own children, so renaming Groups, A or B means
        // changing both places. The unit counts give 3 + 2 = 5 warriors.
        dir.Write("Contents/Army.json", R"({"name": "Army", "components": [
            {"type": "LevelContent", "fields": {"groupsConfig": "Groups"}}],
            "children": [{"name": "Groups", "components": [{"type": "BattleGroupsConfig", "fields": {
                "SpawnAngle": -90, "Speed": 6, "StepsQuantity": 4, "groupsInfo": [
                {"PositionMarker": "Groups/A", "UnitsCount": 3, "Archetype": "Units/TestWarrior",
                 "Format": {"ColumnQuantity": 2, "StepBetweenUnits": 1.5, "StepBetweenColumns": 1.5}},
                {"PositionMarker": "Groups/B", "UnitsCount": 2, "Archetype": "Units/TestWarrior",
                 "Format": {"ColumnQuantity": 2, "StepBetweenUnits": 1.5, "StepBetweenColumns": 1.5}}]}}],
              "children": [{"name": "A", "transform": {"position": {"x": 20, "y": 0, "z": -2}}},
                           {"name": "B", "transform": {"position": {"x": 26, "y": 0, "z": 2}}}]}]})");
        // The prepared save also holds one double-gold buff, which the tests below see either
        // spent or kept.
        economy->PrepareInitial();
        economy->SetKillRewardLevel(1);
        auto* spawner = world.CreateGameObject("Spawner")->AddComponent<Bowfolk::CastleUnitSpawner>();
        archers->Use(spawner);
        archers->UseLevel(nullptr, economy);
        archers->Setup(Content("Contents/Castle"), 1);
        controller->Use(nullptr, provider, nullptr);
        army->Use(controller, nullptr, nullptr);
        army->UseLevel(nullptr, economy);
        army->Setup(Content("Contents/Army"), 1);
        // The world owns the buff's object, so the fixture keeps only a plain pointer. It stays
        // valid through the test because the world, a base class member, is destroyed after the
        // members declared here.
        buff = world.CreateGameObject("DoubleGoldBuff")->AddComponent<DoubleGoldBuff>();
        buff->UseServices(nullptr, economy);
        buff->UseEnemies(archers, army);
    }

    // Gives null when the template does not instantiate or its root has no LevelContent; the
    // constructor hands the result to Setup unchecked.
    Bowfolk::LevelContent* Content(const std::string& name) {
        Engine::GameObject* root = world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(name);
        return root ? root->GetComponent<Bowfolk::LevelContent>() : nullptr;
    }
    // The kill reward of every enemy present: archers first, then the army.
    std::vector<int32_t> Rewards() const {
        std::vector<Bowfolk::Unit*> units;
        for (Bowfolk::Archer* archer : archers->Bowfolk()) units.push_back(archer);
        for (Bowfolk::Unit* unit : army->GetUnits()) units.push_back(unit);
        std::vector<int32_t> rewards;
        for (Bowfolk::Unit* unit : units) {
            auto* tracker = unit->gameObject().GetComponent<Bowfolk::UnitDeathTracker>();
            // A unit without a tracker adds -1 instead of being skipped, so the list keeps one
            // entry per unit and a lost tracker shows up as a mismatch with the expected 6 or 12.
            rewards.push_back(tracker ? tracker->RewardMoney() : -1);
        }
        return rewards;
    }

    // These initializers run before the constructor body, so the services it wires together
    // already exist although they are declared below it.
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy =
        std::make_shared<Thornvale::Bowfolk::Save::EconomySave>();
    std::shared_ptr<Bowfolk::AIBowfolkService> archers = std::make_shared<Bowfolk::AIBowfolkService>();
    std::shared_ptr<Bowfolk::Armies::BattleArmiesController> controller =
        std::make_shared<Bowfolk::Armies::BattleArmiesController>();
    std::shared_ptr<Bowfolk::AIArmyService> army = std::make_shared<Bowfolk::AIArmyService>();
    DoubleGoldBuff* buff = nullptr;
};

TEST(DoubleGoldBuff, ATakenBuffDoublesTheKillGoldOfEveryEnemyArcherAndWarriorPresent) {
    EnemySide side;
    const std::vector<int32_t> before = side.Rewards();
    // The parentheses build eight entries of 6, one per enemy; braces would make a two-entry list.
    // A wrong start ends the test, since the doubled values would then prove nothing.
    ASSERT_EQ(before, std::vector<int32_t>(8, 6)) << "three archers and five warriors, 5 + 1 each";
    // Activating spends the buff, taking the saved count from 1 to 0, while the rewards change
    // only in Apply.
    side.buff->TryActivate();
    ASSERT_TRUE(side.buff->IsActive());
    EXPECT_EQ(side.economy->DoubleGoldBuffCount(), 0);
    side.buff->Apply();
    // Rewards reads the trackers afresh on each call, so this sees the live units: 6 * 2 = 12.
    EXPECT_EQ(side.Rewards(), std::vector<int32_t>(8, 12));
    // Applying twice does not quadruple: the reward is doubled, not multiplied again.
    side.buff->Apply();
    EXPECT_EQ(side.Rewards(), std::vector<int32_t>(8, 12));
}

TEST(DoubleGoldBuff, AnUntakenBuffPaysAsBefore) {
    EnemySide side;
    // Apply without TryActivate must leave the rewards at 6 and the one saved buff unspent.
    side.buff->Apply();
    EXPECT_EQ(side.Rewards(), std::vector<int32_t>(8, 6));
    EXPECT_EQ(side.economy->DoubleGoldBuffCount(), 1);
}

}  // namespace
