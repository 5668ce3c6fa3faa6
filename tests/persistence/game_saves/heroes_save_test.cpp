/*
 * Checks that hero records stay in step with the archetypes in the settings, whether the game
 * starts fresh, loads a save or migrates old preferences. Records are keyed by the lower-cased
 * archetype name. PrepareInitial or Deserialize comes first, and OnPostLoad then reconciles: it
 * creates missing records, drops those without an archetype and connects the records to the save
 * scheduler. Checks that need hero records after a load therefore run after OnPostLoad.
 */
#include "persistence/game_saves/heroes_save.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "tests/persistence/game_saves/game_saves_test_support.h"
#include "tests/persistence/saves/save_test_support.h"

namespace {

using namespace Thornvale::Bowfolk::Save;
using Engine::LogCapture;
using Engine::LogLevel;
using GameSaveTests::GameSavesRig;

TEST(HeroArchetype, TheSaveKeyIsTheStoredSaveNameLowerCased) {
    struct Case {
        const char* stored;
        const char* key;
    };
    // Only letters change: IceMAGE_2 becomes icemage_2, with its underscore and digit kept.
    for (const Case& c : {Case{"Archer", "archer"}, Case{"IceMAGE_2", "icemage_2"}, Case{"troll", "troll"}})
        EXPECT_EQ((HeroArchetype{c.stored}.SaveName()), c.key) << c.stored;
}

TEST(HeroesSave, AFreshStartCreatesOneRecordPerArchetypeAfterTheLoadAndAsksForOneSave) {
    GameSavesRig rig({"Archer", "Troll"});
    auto heroes = rig.Get<HeroesSave>();
    heroes->PrepareInitial();
    EXPECT_TRUE(heroes->Heroes().empty());
    rig.scheduler->requests = 0;
    // On a fresh start the records appear here; PrepareInitial leaves the map empty.
    heroes->OnPostLoad({}, {});
    ASSERT_EQ(heroes->Heroes().size(), 2u);
    // Create asks once per record; the after-load step asks once more.
    EXPECT_EQ(rig.scheduler->requests, 3);
    auto archer = heroes->Of("archer");
    ASSERT_NE(archer, nullptr);
    EXPECT_EQ(archer->Name(), "archer");
    EXPECT_EQ(archer->Level(), 1);
    EXPECT_FALSE(archer->IsBought());
    EXPECT_EQ(archer->EquipIndex(), -1);
    EXPECT_EQ(archer->BoughtLevel(), -1);
}

TEST(HeroesSave, ReconcilesLoadedRecordsWithTheSettings) {
    GameSavesRig rig({"Archer", "Mage"});
    auto heroes = rig.Get<HeroesSave>();
    auto stored = std::make_shared<HeroesSaveData>();
    stored->Heroes.emplace("archer", HeroInfo("archer", 5, true, 0, 3, false, false, false, false, 0));
    // No archetype has this key, so the after-load step removes it with an error.
    stored->Heroes.emplace("goblin", HeroInfo("goblin"));
    // Keys compare exactly: a record under the stored name as written no longer fits.
    stored->Heroes.emplace("Mage", HeroInfo("Mage", 9, true, 1, 1, false, false, false, false, 0));
    heroes->Deserialize(stored, {});

    // Before the after-load step a record changes without asking for a save.
    rig.scheduler->requests = 0;
    // The value set here must survive the reconciliation below, even though the change itself
    // asked for no save.
    heroes->Of("archer")->SetAdViewsCount(2);
    EXPECT_EQ(rig.scheduler->requests, 0);

    LogCapture log;
    // Three stored records meet two archetypes. The archer fits and stays, goblin and Mage go with
    // one error each, and mage, which then has no record, is created at level 1, so two remain.
    heroes->OnPostLoad({}, {});
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Hero with SaveName 'goblin' no longer exists in setup and will be removed."));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Hero with SaveName 'Mage' no longer exists in setup and will be removed."));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    ASSERT_EQ(heroes->Heroes().size(), 2u);
    EXPECT_EQ(heroes->Of("archer")->Level(), 5);
    EXPECT_EQ(heroes->Of("archer")->AdViewsCount(), 2);
    EXPECT_EQ(heroes->Of("mage")->Level(), 1);

    rig.scheduler->requests = 0;
    heroes->Of("archer")->SetLevel(6);
    EXPECT_EQ(rig.scheduler->requests, 1);
    // The stored data's records were copied, not shared.
    EXPECT_EQ(stored->Heroes.at("archer").Level(), 5);
}

TEST(HeroesSave, SerializeCopiesEveryRecord) {
    GameSavesRig rig({"Archer"});
    auto heroes = rig.Get<HeroesSave>();
    heroes->PrepareInitial();
    heroes->OnPostLoad({}, {});
    auto saved = heroes->Serialize();
    // Changed after the snapshot was taken; the snapshot must still hold level 1, or later play
    // would alter data already handed over for saving.
    heroes->Of("archer")->SetLevel(4);
    EXPECT_EQ(saved->Heroes.at("archer").Level(), 1);
}

TEST(HeroesSave, OfAnUnknownKeyLogsAndGivesNone) {
    GameSavesRig rig;
    auto heroes = rig.Get<HeroesSave>();
    LogCapture log;
    EXPECT_EQ(heroes->Of("ghost"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Could not find the hero key - ghost, please check if the hero "
                             "list is up to date in the settings."));
}

// A rig whose preferences hold old progress (some levels played), with these heroes.
struct MigratingRig {
    // The old keys are written before the rig is built, so they are in place for whatever the rig
    // makes from the preferences.
    MigratingRig(std::vector<std::string> heroNames, const std::function<void(Engine::Prefs&)>& write) {
        prefs->SetInt("G_LevelsPlayed", 3);
        write(*prefs);
        rig = std::make_unique<GameSavesRig>(std::move(heroNames), 1.0 / 60.0, prefs);
    }
    // Member order matters: the folder must exist before the preferences take a path in it, and
    // destruction in reverse order lets the rig go first and the folder last.
    SaveTests::TempDir dir;
    std::shared_ptr<Engine::Prefs> prefs = std::make_shared<Engine::Prefs>(dir / "prefs.json");
    std::unique_ptr<GameSavesRig> rig;
};

TEST(HeroesSave, AMovedHeroReadsTheKeysOfItsNameAsWrittenAndKeepsItsLowerCasedKeyAfterTheLoad) {
    MigratingRig m({"IceMage"}, [](Engine::Prefs& prefs) {
        // Old keys use the name as written, so the level is 7 and the 2 under the lower-cased name
        // is ignored.
        prefs.SetInt("IceMageLevel", 7);
        prefs.SetInt("icemageLevel", 2);  // not the hero's key
        prefs.SetInt("G_IceMageForceToShowProposal", 1);
        // Conflicts on purpose with the G_ key above: the record ends up true, so the prefixed key
        // decides.
        prefs.SetInt("IceMageForceToShowProposal", 0);
    });
    auto heroes = m.rig->Get<HeroesSave>();
    heroes->PrepareInitial();
    heroes->OnPostLoad({}, {});
    ASSERT_EQ(heroes->Heroes().size(), 1u);
    auto mage = heroes->Of("icemage");
    ASSERT_NE(mage, nullptr);
    EXPECT_EQ(mage->Level(), 7);
    EXPECT_TRUE(mage->ForceToShowProposal());
    EXPECT_EQ(mage->Name(), "icemage");
    m.rig->scheduler->requests = 0;
    mage->SetLevel(8);
    EXPECT_EQ(m.rig->scheduler->requests, 1) << "the moved record got the scheduler after the load";
}

TEST(HeroesSave, TwoArchetypesWithOneKeyOnTheMigrationPathKeepTheFirstRecord) {
    // Both names lower-case to archer. The first in the list wins, so the level is 3 and the 8 of
    // ARCHERLevel is not taken.
    MigratingRig m({"Archer", "ARCHER"}, [](Engine::Prefs& prefs) {
        prefs.SetInt("ArcherLevel", 3);
        prefs.SetInt("ARCHERLevel", 8);
    });
    auto heroes = m.rig->Get<HeroesSave>();
    LogCapture log;
    // When migrating, records are made already in this call, so the clash is logged before the
    // after-load step runs.
    heroes->PrepareInitial();
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsFragment(LogLevel::Error, "[HeroesSave]"));
    heroes->OnPostLoad({}, {});
    ASSERT_EQ(heroes->Heroes().size(), 1u);
    EXPECT_EQ(heroes->Of("archer")->Level(), 3);
}

TEST(HeroesSave, ThePricesReadLevelsAndTheLowestBoughtHero) {
    GameSavesRig rig({"Archer", "Mage", "Troll"});
    auto heroes = rig.Get<HeroesSave>();
    heroes->PrepareInitial();
    heroes->OnPostLoad({}, {});
    auto levels = rig.Get<Thornvale::Bowfolk::IHeroLevels>();
    EXPECT_EQ(levels.get(), static_cast<Thornvale::Bowfolk::IHeroLevels*>(heroes.get()));
    EXPECT_EQ(levels->LowestBoughtHeroLevel(), std::nullopt) << "nobody is bought";
    heroes->Of("archer")->SetLevel(6);
    heroes->Of("archer")->SetIsBought(true);
    heroes->Of("troll")->SetLevel(4);
    heroes->Of("troll")->SetIsBought(true);
    // The mage stays unbought, so its 2 must not count: among the bought levels 6 and 4 the lowest
    // is 4.
    heroes->Of("mage")->SetLevel(2);
    EXPECT_EQ(levels->LowestBoughtHeroLevel(), 4);
    EXPECT_EQ(levels->LevelOf("archer"), 6);
    LogCapture log;
    // An unknown hero gives nullopt and also logs an error, whereas the god levels stay silent.
    EXPECT_EQ(levels->LevelOf("ghost"), std::nullopt);
    EXPECT_TRUE(log.ContainsFragment(LogLevel::Error, "Could not find the hero key - ghost"));
}

}  // namespace
