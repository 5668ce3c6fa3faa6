// The perk runtime against a battle that only records what it is asked to do: boosts move by
// the change of the god's share alone, god groups and god units are rebuilt with spawn effects
// only where units are new.
#include "collection/gods/statues/god_perk_runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/units/unit_archetype.h"
#include "collection/gods/god_perk.h"
#include "collection/gods/statues/god_perk_battle.h"
#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "tests/collection/gods/gods_test_support.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace {

using namespace Bowfolk;
using Thornvale::Bowfolk::GodAsset;
using Thornvale::Bowfolk::GodPerkLevelSetup;
using Thornvale::Bowfolk::GodPerksLevelSetup;

// Records every step; the god module has room for `room` units.
class RecordingBattle final : public IGodPerkBattle {
public:
    // Returned by reference: the runtime changes this record in place, and tests read the outcome
    // from `boost`.
    Bowfolk::UnitBoostInfo& DefaultBoost() override { return boost; }
    std::vector<BattleGroupSpawnInfo>& ArmyInfo() override { return army; }
    void DestroyArmy() override { calls.push_back("DestroyArmy"); }
    void CreateArmy() override {
        calls.push_back("CreateArmy");
        // A copy, so a later change of `army` leaves the lists already recorded as they were.
        built.push_back(army);
    }
    bool HasGodModule() const override { return hasGodModule; }
    void EnableGodModule() override { calls.push_back("EnableGodModule"); }
    size_t ReplaceGodUnits(const std::vector<const Bowfolk::UnitArchetype*>& archetypes) override {
        calls.push_back("ReplaceGodUnits");
        // Archetypes beyond the room are cut from the end. Four asked with room 3 leave the first
        // three standing, and 3 is returned, from which the runtime can learn how many fitted.
        standing.assign(archetypes.begin(), archetypes.begin() + std::min(archetypes.size(), room));
        return standing.size();
    }
    // The index counts within `standing`, so index 2 is the third unit.
    void PlayGodUnitSpawn(size_t index) override { spawnEffects.push_back(index); }
    void ClearGodUnits() override {
        calls.push_back("ClearGodUnits");
        standing.clear();
    }
    void RefreshPlayerUnits() override { calls.push_back("RefreshPlayerUnits"); }

    Bowfolk::UnitBoostInfo boost;
    std::vector<BattleGroupSpawnInfo> army;
    // The spawn list at each CreateArmy.
    std::vector<std::vector<BattleGroupSpawnInfo>> built;
    bool hasGodModule = true;
    size_t room = 10;
    std::vector<const Bowfolk::UnitArchetype*> standing;
    std::vector<size_t> spawnEffects;
    std::vector<std::string> calls;
};

// Pairs are perk name and value. What the value means depends on the perk: points for a boost, a
// number of units for a unit perk.
GodPerksLevelSetup Tier(std::vector<std::pair<std::string, int32_t>> values) {
    GodPerksLevelSetup tier;
    for (auto& [perk, value] : values) tier.Perks.push_back(GodPerkLevelSetup{perk, value});
    return tier;
}

// Starts from a battle that already has boosts and a group of its own, so a test can tell the
// god's share from what must survive it. The perks are registered by short names, which the tiers
// then refer to.
class GodPerkRuntimeTest : public ::testing::Test {
protected:
    GodPerkRuntimeTest() {
        AddPerk<HPGodPerk>("Hp");
        AddPerk<DamageGodPerk>("Dmg");
        auto melee = AddPerk<MeleeUnitsGodPerk>("Warriors");
        melee->Archetype = warrior;
        melee->GroupNumber = 3;
        melee->Format.ColumnQuantity = 2;
        auto heavy = AddPerk<RangedUnitsGodPerk>("Heavy");
        heavy->Archetype = heavyArcher;
        // The weights 5 and 1 decide which archers are placed first when the module is short of
        // room.
        heavy->UnitWeight = 5;
        auto light = AddPerk<RangedUnitsGodPerk>("Light");
        light->Archetype = lightArcher;
        light->UnitWeight = 1;
        // The boosts without a god: 7 health and 3 arrow damage. Expected totals in the tests are
        // these plus the perk's value.
        battle->boost = {7, 3};
        // The player's own group, not marked as a god group. Rebuilding or disabling must leave it
        // in the list.
        battle->army.push_back(BattleGroupSpawnInfo{});
        battle->army.back().count = 4;
        battle->army.back().groupNumber = 1;
    }

    template <typename T>
    std::shared_ptr<T> AddPerk(const std::string& name) {
        auto perk = std::make_shared<T>();
        perk->Name = name;
        // The library and the caller share the perk, so fields the constructor sets after this
        // call are seen by the runtime too.
        rig.library->Add(perk);
        return perk;
    }

    // God `index` with one PerkLevels entry per tier.
    const GodAsset& God(size_t index, std::vector<GodPerksLevelSetup> tiers) {
        // Edits a copy of the list and sets it back, which replaces the stored list. A reference
        // returned by an earlier call is therefore not to be used after a new one; take it again
        // with rig.god.
        auto gods = rig.gods->collection->GodAssets();
        gods[index].PerkLevelingTable->PerkLevels = std::move(tiers);
        rig.gods->collection->SetGodAssets(gods);
        return *rig.god(index);
    }

    void SetLevel(const GodAsset& god, int32_t level) {
        // Creates the save record when the god has none yet, because Of is dereferenced on the
        // next line. Levels count from 0: saved level 0 picks the first tier, 1 the second.
        if (!rig.save->Gods().count(god.Name)) rig.save->Create(god.Name);
        rig.save->Of(god.Name)->SetLevel(level);
    }

    // Copies of the god's groups alone, leaving out the player's own group that shares the list.
    std::vector<BattleGroupSpawnInfo> GodGroups() const {
        std::vector<BattleGroupSpawnInfo> groups;
        for (const BattleGroupSpawnInfo& group : battle->army)
            if (group.IsGodGroup) groups.push_back(group);
        return groups;
    }

    GodsTesting::GodsRig rig;
    std::shared_ptr<Bowfolk::UnitArchetype> warrior = std::make_shared<Bowfolk::UnitArchetype>();
    std::shared_ptr<Bowfolk::UnitArchetype> heavyArcher = std::make_shared<Bowfolk::UnitArchetype>();
    std::shared_ptr<Bowfolk::UnitArchetype> lightArcher = std::make_shared<Bowfolk::UnitArchetype>();
    std::shared_ptr<RecordingBattle> battle = std::make_shared<RecordingBattle>();
    // Declared last because it is built from rig.perks and battle.
    GodPerkRuntime runtime{rig.perks, battle};
};

TEST_F(GodPerkRuntimeTest, TheSamePerksTwiceChangeNoBoostAndRebuildTheUnitsQuietly) {
    // Expected boosts are 7 + 20 = 27 and 3 + 5 = 8. Warriors 3 becomes one group of three, and
    // Light 2 becomes two single units in the god module.
    const GodAsset& zeus = God(0, {Tier({{"Hp", 20}, {"Dmg", 5}, {"Warriors", 3}, {"Light", 2}})});
    runtime.Process(zeus, false);
    EXPECT_EQ(battle->boost.BoostHp, 27);
    EXPECT_EQ(battle->boost.BoostArrowDamage, 8);

    // Forgets the steps of the first run, so the order checked at the end is that of the second
    // run alone.
    battle->calls.clear();
    // Spawn effects are asked for here, yet none may play, since the perks are the same as before.
    // If the share were added again, the health boost would be 47 instead of 27.
    runtime.Process(zeus, true);
    // Other boosts in the same record stay; the god's share is counted once.
    EXPECT_EQ(battle->boost.BoostHp, 27);
    EXPECT_EQ(battle->boost.BoostArrowDamage, 8);
    // The army is rebuilt with one god group beside the group that was there before.
    ASSERT_EQ(battle->army.size(), 2u);
    const std::vector<BattleGroupSpawnInfo> gods = GodGroups();
    ASSERT_EQ(gods.size(), 1u);
    EXPECT_EQ(gods[0].count, 3);
    EXPECT_EQ(gods[0].groupNumber, 3);
    EXPECT_EQ(gods[0].Format.ColumnQuantity, 2);
    EXPECT_EQ(gods[0].Archetype, warrior);
    EXPECT_FALSE(gods[0].NeedSpawnVFX) << "no unit is new";
    EXPECT_EQ(battle->standing.size(), 2u);
    EXPECT_TRUE(battle->spawnEffects.empty()) << "the two archers stood there before";
    EXPECT_EQ(battle->calls, (std::vector<std::string>{"DestroyArmy", "CreateArmy", "EnableGodModule",
                                                       "ReplaceGodUnits", "RefreshPlayerUnits"}));
}

TEST_F(GodPerkRuntimeTest, SwitchingGodsGivesBackTheFirstGodsShareBeforeAddingTheSecond) {
    God(0, {Tier({{"Hp", 20}})});
    God(1, {Tier({{"Hp", 10}, {"Warriors", 2}})});
    // Taken after both edits: an edit replaces the list.
    const GodAsset& zeus = *rig.god(0);
    const GodAsset& ares = *rig.god(1);
    runtime.Process(zeus, false);
    EXPECT_EQ(battle->boost.BoostHp, 27);
    // Takes back the 20 health of the first god: 27 returns to 7. Without this step before the
    // next god, his 10 would land on 27 and give 37, not 17.
    runtime.Disable();
    EXPECT_EQ(battle->boost.BoostHp, 7) << "the boost without gods";
    EXPECT_EQ(battle->boost.BoostArrowDamage, 3);
    EXPECT_TRUE(battle->standing.empty());
    runtime.Process(ares, true);
    EXPECT_EQ(battle->boost.BoostHp, 17);
    ASSERT_EQ(GodGroups().size(), 1u);

    // Deselecting: the god's share, groups and units go; the player's own group stays.
    runtime.Disable();
    EXPECT_EQ(battle->boost.BoostHp, 7);
    ASSERT_EQ(battle->army.size(), 1u);
    EXPECT_FALSE(battle->army[0].IsGodGroup);
    EXPECT_EQ(runtime.MeleeGroupCount(), 0u);
}

TEST_F(GodPerkRuntimeTest, AnUpgradePlaysSpawnEffectsOnlyOnTheNewUnits) {
    struct Case {
        const char* name;
        // Tier 1 and tier 2 of the god.
        std::vector<std::pair<std::string, int32_t>> before, after;
        // Passed as the second argument of Process for the upgraded tier. When false, new units
        // appear without effects.
        bool changeGod;
        bool wantGroupEffect;
        // Index of the first unit in the melee group that plays the effect. Going from 3 to 5
        // warriors gives 3, so units 3 and 4 play it; a raised boost gives 0, the whole group.
        int32_t wantEffectFrom;
        std::vector<size_t> wantUnitEffects;
    };
    const Case cases[] = {
        {"a ranged kind from 2 to 3 plays one effect", {{"Light", 2}}, {{"Light", 3}}, true, false, 0, {2}},
        {"a melee group from 3 to 5 plays from unit 3",
         {{"Warriors", 3}},
         {{"Warriors", 5}},
         true,
         true,
         3,
         {}},
        {"a raised boost plays on every unit",
         {{"Hp", 5}, {"Warriors", 3}, {"Light", 2}},
         {{"Hp", 10}, {"Warriors", 5}, {"Light", 3}},
         true,
         true,
         0,
         {0, 1, 2}},
        {"without spawn effects asked, none",
         {{"Warriors", 3}, {"Light", 2}},
         {{"Warriors", 5}, {"Light", 3}},
         false,
         false,
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new battle and runtime for each case, because the runtime remembers the units and
        // boosts it last applied. This battle has no player group and no boosts set by the
        // fixture.
        auto fresh = std::make_shared<RecordingBattle>();
        GodPerkRuntime subject{rig.perks, fresh};
        const GodAsset& god = God(2, {Tier(c.before), Tier(c.after)});
        // The first run, at saved level 0, stands up the `before` tier quietly. It is the state
        // that the second run, at level 1, is compared with to find the new units.
        SetLevel(god, 0);
        subject.Process(god, false);
        SetLevel(god, 1);
        subject.Process(god, c.changeGod);
        const auto gods = std::count_if(fresh->army.begin(), fresh->army.end(),
                                        [](const BattleGroupSpawnInfo& g) { return g.IsGodGroup; });
        // The case with archers alone makes no melee group, so there is nothing to check here for
        // it.
        if (gods > 0) {
            const BattleGroupSpawnInfo& group =
                *std::find_if(fresh->army.begin(), fresh->army.end(),
                              [](const BattleGroupSpawnInfo& g) { return g.IsGodGroup; });
            EXPECT_EQ(group.NeedSpawnVFX, c.wantGroupEffect);
            if (c.wantGroupEffect) {
                EXPECT_EQ(group.SpawnVFXFromIndex, c.wantEffectFrom);
            }
        }
        // From 2 to 3 archers the units 0 and 1 stood there before, so index 2 alone plays. With a
        // raised boost all three do.
        EXPECT_EQ(fresh->spawnEffects, c.wantUnitEffects);
    }
}

TEST_F(GodPerkRuntimeTest, TheHeaviestRangedKindsFillTheModuleFirst) {
    // Room for three while the tier asks for four. Light is listed first, but Heavy weighs 5
    // against 1, so both heavy archers go in and one light archer takes the last place.
    battle->room = 3;
    const GodAsset& ymir = God(2, {Tier({{"Light", 2}, {"Heavy", 2}})});
    runtime.Process(ymir, true);
    EXPECT_EQ(battle->standing, (std::vector<const Bowfolk::UnitArchetype*>{
                                    heavyArcher.get(), heavyArcher.get(), lightArcher.get()}));
    EXPECT_EQ(runtime.GodUnitArchetypes(), battle->standing) << "the dropped tail is not remembered";
    EXPECT_EQ(battle->spawnEffects, (std::vector<size_t>{0, 1, 2}));
}

TEST_F(GodPerkRuntimeTest, WithoutAGodModuleTheRangedUnitsAreClearedInsteadOfBuilt) {
    const GodAsset& zeus = God(0, {Tier({{"Light", 2}})});
    // Run once with the module present, so there are two units to clear when it is gone.
    runtime.Process(zeus, false);
    ASSERT_EQ(battle->standing.size(), 2u);
    battle->hasGodModule = false;
    battle->calls.clear();
    // The god and tier are unchanged, but the missing module must still empty both the battle's
    // units and the runtime's own memory of them.
    runtime.Process(zeus, false);
    EXPECT_TRUE(battle->standing.empty());
    EXPECT_TRUE(runtime.GodUnitArchetypes().empty());
    EXPECT_EQ(std::count(battle->calls.begin(), battle->calls.end(), "ReplaceGodUnits"), 0);
    EXPECT_EQ(std::count(battle->calls.begin(), battle->calls.end(), "ClearGodUnits"), 1);
}

TEST_F(GodPerkRuntimeTest, PerksWorthNothingOrWithoutAKindAddNothing) {
    // Has no Archetype, so its value of 4 must not become a group.
    AddPerk<MeleeUnitsGodPerk>("NoKind");
    // Zero and negative values count as nothing: Dmg -5 leaves the arrow damage at 3 rather than
    // lowering it to -2.
    const GodAsset& zeus = God(0, {Tier({{"Hp", 0}, {"Dmg", -5}, {"NoKind", 4}, {"Light", 0}})});
    runtime.Process(zeus, true);
    EXPECT_EQ(battle->boost.BoostHp, 7);
    EXPECT_EQ(battle->boost.BoostArrowDamage, 3);
    EXPECT_TRUE(GodGroups().empty());
    EXPECT_TRUE(battle->standing.empty());
}

TEST_F(GodPerkRuntimeTest, AMissingPerkOrOneWithoutItsUnitKindIsOneErrorNamingTheGodAndIsSkipped) {
    // Perks come from real asset files here. Health is complete, NoUnits names no unit kind, and
    // Gone, used in the tier below, is never written.
    TestSupport::TempAssetDir dir;
    dir.Write("Gods/Perks/Health.json", R"({"$type": "HPGodPerk", "Description": "Health +p0%"})");
    dir.Write("Gods/Perks/NoUnits.json", R"({"$type": "RangedUnitsGodPerk", "UnitWeight": 2})");
    Engine::World world;
    // The root has to be set before the first perk is looked up, or the names would not lead to
    // the files just written.
    world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(dir.path());
    auto library = std::make_shared<GodPerkLibrary>(&world.GetOrCreateSystem<Engine::AssetStore>(),
                                                    [](std::string_view) { return nullptr; });
    auto perks = std::make_shared<GodPerkAccess>(rig.save, library);
    GodPerkRuntime subject{perks, battle};
    const GodAsset& ymir =
        God(2, {Tier({{"Gods/Perks/Health", 15}, {"Gods/Perks/Gone", 3}, {"Gods/Perks/NoUnits", 2}})});

    Engine::LogCapture log;
    // Applied twice on purpose: health must be 7 + 15 = 22 and not 37, and the two bad perks, Gone
    // and NoUnits, must give two error lines rather than four.
    subject.Process(ymir, true);
    subject.Process(ymir, true);
    EXPECT_EQ(battle->boost.BoostHp, 22) << "the health perk still applies, once";
    EXPECT_TRUE(battle->standing.empty());
    const std::vector<std::string> errors = log.Lines(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u) << "one line per bad perk, not per application";
    for (const std::string& line : errors) EXPECT_NE(line.find("God 'Ymir'"), std::string::npos) << line;
}

}  // namespace
