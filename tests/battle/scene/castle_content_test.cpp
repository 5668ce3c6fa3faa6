// The shipped castles: every land's player castle and every enemy castle builds, and its slots
// take the archers the battle puts there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/scene/castle.h"
#include "battle/scene/castle_module.h"
#include "battle/scene/castle_stack_zone.h"
#include "battle/scene/castle_unit_spawner.h"
#include "battle/scene/level_content.h"
#include "battle/units/archer.h"
#include "battle/units/boss.h"
#include "battle/units/unit_archetype.h"
#include "battle/units/unit_data_library.h"
#include "collection/contracts/replacement_unit.h"
#include "engine/log/log.h"
#include "engine/scene/template_instantiator.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

using Bowfolk::BreakingImpulse;
using Bowfolk::Castle;

// A battlefield that reads the real game data instead of a temporary folder. The tests create it
// as a local object, which lets the player test start over with a new field for each land.
struct ShippedCastles : UnitTestSupport::Battlefield {
    ShippedCastles() {
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource());
        spawner = world.CreateGameObject("Spawner")->AddComponent<Bowfolk::CastleUnitSpawner>();
    }
    // Returns null when the template does not load, has no LevelContent on its root, or brings no
    // castle. The instantiated root stays in the world, so a caller that builds several castles in
    // one field has to destroy it.
    Castle* Build(const std::string& asset) {
        Engine::GameObject* root = world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(asset);
        if (!root) return nullptr;
        auto* content = root->GetComponent<Bowfolk::LevelContent>();
        return content ? content->Castle() : nullptr;
    }
    // An enemy content that brings an army and no castle (an army level).
    bool ArmyOnly(const std::string& asset) {
        // Builds the content only to look at it and destroys it again, so the castle test that
        // follows works on a fresh copy. An asset that fails to load counts as not army-only and
        // then fails in Build.
        Engine::GameObject* root = world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(asset);
        auto* content = root ? root->GetComponent<Bowfolk::LevelContent>() : nullptr;
        const bool armyOnly = content && !content->Castle() && content->GroupsConfig();
        if (root) Engine::Destroy(root);
        return armyOnly;
    }
    Bowfolk::CastleUnitSpawner* spawner = nullptr;
};

const char* const kLands[] = {"Meadow", "Highlands", "Marsh", "Glacier"};

TEST(ShippedCastle, EachLandsPlayerCastleTakesNineArchersOnItsFirstStepAndGrowsInThreeSteps) {
    for (const char* land : kLands) {
        ShippedCastles field;
        Engine::LogCapture log;
        Castle* castle = field.Build(std::string("Levels/Castles/") + land + "/Player");
        ASSERT_NE(castle, nullptr) << land;
        EXPECT_TRUE(castle->IsPlayerCastle());
        castle->Setup(BreakingImpulse{}, 1, nullptr);
        EXPECT_EQ(castle->TotalModuleCount(), 3) << land;
        ASSERT_NE(castle->GodModule(), nullptr);
        ASSERT_NE(castle->SubModule(), nullptr);
        // Both modules exist from the start but stay inactive after Setup, so they must not be
        // taken for missing ones.
        EXPECT_FALSE(castle->GodModule()->gameObject().activeSelf());
        EXPECT_FALSE(castle->SubModule()->gameObject().activeSelf());
        const int slots = field.spawner->GetUnitsCount(castle, nullptr);
        EXPECT_GE(slots, 12) << land;

        auto archer =
            field.world.GetOrCreateSystem<Bowfolk::UnitDataLibrary>().Archetype("Units/PlayerArcher");
        ASSERT_NE(archer, nullptr);
        // One entry for each slot, all pointing at the same archetype. The entries hold a raw
        // pointer, so archer has to stay alive while they are used.
        std::vector<Gods::Processors::ReplacementUnit> entries(static_cast<size_t>(slots),
                                                               {archer.get(), 1, false, nullptr});
        std::vector<Bowfolk::Unit*> units;
        EXPECT_EQ(field.spawner->SpawnUnits(entries, castle, 0, units), slots)
            << "the archetype's slots are the spawner's: the army cap holds";
        EXPECT_EQ(units.size(), static_cast<size_t>(slots));

        // One step hides a module it replaces; every step adds slots.
        bool replaced = false;
        // Starts at 1 because the first module already stands after Setup: three modules leave two
        // activations.
        for (int step = 1; step < castle->TotalModuleCount(); ++step) {
            // Has to run before ActivateNextModule, while Modules() still holds the current set. A
            // step that only adds a module makes the list longer; an equal size means one was
            // hidden for the one added.
            replaced |= castle->GetModulesAfterStep(step).size() == castle->Modules().size();
            castle->ActivateNextModule();
            const int more = field.spawner->GetUnitsCount(castle, nullptr);
            // Compared with the count before the first step, not with the previous step's.
            EXPECT_GT(more, slots) << land << " step " << step;
        }
        EXPECT_TRUE(replaced) << land;
        // Bounds are refreshed after the last activation so that the height check covers the grown
        // castle.
        castle->SetupBounds();
        EXPECT_GT(castle->CastleBounds().size().y, 4.0f);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << land;
    }
}

TEST(ShippedCastle, EveryEnemyCastleHasOneOrTwoModulesAndThreeToEightArchersOnItsSlots) {
    // Every enemy content has a castle but the army levels', which bring an army alone.
    ShippedCastles field;
    // Captures from before the asset search, so probing for a number that does not exist must not
    // log an error either.
    Engine::LogCapture log;
    std::vector<std::string> assets = {"Levels/Castles/Tutorial"};
    for (const char* land : kLands)
        for (int i = 1; i <= 15; ++i) {
            // Numbers are padded to two digits: 9 gives Enemy_09, 10 gives Enemy_10.
            const std::string asset =
                std::string("Levels/Castles/") + land + "/Enemy_" + (i < 10 ? "0" : "") + std::to_string(i);
            // Lands may have fewer than 15 enemies, so only the assets that can be read are kept.
            if (field.world.GetOrCreateSystem<Engine::AssetStore>().ReadJson(asset)) assets.push_back(asset);
        }
    // Up to 4 * 15 + 1 = 61 assets are possible. The lower bound stops the test from passing on a
    // nearly empty list, for example with a wrong data root.
    ASSERT_GT(assets.size(), 40u);
    int bosses = 0;
    int armyLevels = 0;
    for (const std::string& asset : assets) {
        if (field.ArmyOnly(asset)) {
            ++armyLevels;
            continue;
        }
        Castle* castle = field.Build(asset);
        ASSERT_NE(castle, nullptr) << asset;
        EXPECT_FALSE(castle->IsPlayerCastle());
        castle->Setup(BreakingImpulse{}, 99999, nullptr);
        EXPECT_GE(castle->Modules().size(), 1u) << asset;
        EXPECT_LE(castle->Modules().size(), 2u) << asset;
        const int slots = field.spawner->GetUnitsCount(castle, nullptr);
        const std::vector<Bowfolk::Unit*> units = field.spawner->SpawnUnits(99999, 1, castle, nullptr);
        EXPECT_GE(slots, 3) << asset;
        EXPECT_LE(slots, 8) << asset;
        EXPECT_EQ(units.size(), static_cast<size_t>(slots)) << asset;
        for (Bowfolk::Unit* unit : units) {
            EXPECT_NE(dynamic_cast<Bowfolk::Archer*>(unit), nullptr) << asset;
            // Adds 1 for a unit that also carries a Boss component. The total is checked after the
            // loop, since most castles need not have one.
            bosses += unit->gameObject().GetComponent<Bowfolk::Boss>() != nullptr;
        }
        // Castle and units are cleared away before the next asset, so the field does not fill up
        // with earlier castles. The unit pointers must not be used after this.
        Engine::Destroy(&castle->transform().root().gameObject());
        for (Bowfolk::Unit* unit : units) Engine::Destroy(&unit->gameObject());
        field.world.Step(1);
    }
    EXPECT_GT(bosses, 0) << "the boss levels' castles hold a boss";
    EXPECT_GT(armyLevels, 0) << "an army level brings its army alone";
    // Army levels skip all castle checks, so the upper limit catches contents that have lost their
    // castle and would otherwise be passed over.
    EXPECT_LT(armyLevels, 5);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
