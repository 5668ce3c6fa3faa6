/*
 * Runs the save components inside a GameSavesRig, which hands out the shared components and counts
 * the save requests that their setters raise. A component gets its state in one of two ways:
 * PrepareInitial makes the first record when there is no save document, and Deserialize takes a
 * stored one. The two differ in what an unset member becomes, and several tests turn on that.
 * OldProgressRig puts a preferences store underneath, from which PrepareInitial carries over old
 * progress if at least one level was played.
 */
#include "persistence/game_saves/game_save_components.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"

#include "tests/persistence/game_saves/game_saves_test_support.h"
#include "tests/persistence/saves/save_test_support.h"

namespace {

using namespace Thornvale::Bowfolk::Save;
using GameSaveTests::GameSavesRig;

TEST(GameSaveComponents, AFreshStartHasThreeBombsOneOfEveryOtherChargeFullVolumesAndVibrationOn) {
    GameSavesRig rig;
    auto economy = rig.Get<EconomySave>();
    economy->PrepareInitial();
    EXPECT_EQ(economy->BombCount(), 3);
    for (int32_t charge : {economy->ArmyAbilityCount(), economy->DoublingArrowsCount(), economy->PigCount(),
                           economy->MeteorCount(), economy->CastleBuffCount(), economy->HeroBuffCount(),
                           economy->DoubleGoldBuffCount()})
        EXPECT_EQ(charge, 1);
    EXPECT_EQ(economy->GearLevel(), 0);
    EXPECT_EQ(economy->GearBarProgress(), 0);

    auto settings = rig.Get<SettingsSave>();
    settings->PrepareInitial();
    // Sound and haptics read the same component through their interfaces.
    auto sound = rig.Get<Bowfolk::ISoundSettings>();
    auto vibration = rig.Get<Bowfolk::IVibrationSettings>();
    // The cast comes before the comparison because an interface pointer may hold another address
    // than the object it belongs to. Being one object is what lets the change through settings
    // below show up in vibration.
    EXPECT_EQ(sound.get(), static_cast<Bowfolk::ISoundSettings*>(settings.get()));
    EXPECT_EQ(sound->SFXVol(), 1.0f);
    EXPECT_EQ(sound->MusicVol(), 1.0f);
    EXPECT_EQ(sound->AmbientVol(), 1.0f);
    // Pins only that vibration isn't off, leaving the exact starting value open.
    EXPECT_NE(vibration->Taptic(), Bowfolk::IVibrationSettings::kOff);
    settings->SetTaptic(Bowfolk::IVibrationSettings::kOff);
    EXPECT_EQ(vibration->Taptic(), Bowfolk::IVibrationSettings::kOff);
}

TEST(GameSaveComponents, EverySetterAsksForASaveEvenWhenTheValueIsUnchanged) {
    GameSavesRig rig;
    auto ads = rig.Get<AdsSave>();
    ads->SetCountAdAbility(0);
    // The same value again still counts as a request: setters don't compare with the old value
    // first.
    ads->SetCountAdAbility(0);
    EXPECT_EQ(rig.scheduler->requests, 2);
    auto proposals = rig.Get<ProposalsSave>();
    // One call stores both the flag and the level but asks for a single save, which takes the
    // total from 2 to 3.
    proposals->RegisterSlingshotEntry(12);
    EXPECT_TRUE(proposals->HasEnteredSlingshot());
    EXPECT_EQ(proposals->LastSlingshotEntryLevel(), 12);
    EXPECT_EQ(rig.scheduler->requests, 3);
}

TEST(GameSaveComponents, SerializeHandsOutACopyTheComponentNoLongerChanges) {
    GameSavesRig rig;
    auto progress = rig.Get<GameProgressSave>();
    progress->PrepareInitial();
    // UsedAbilities() gives access to the live list, so this edits the component directly.
    progress->UsedAbilities().push_back("Meteor");
    auto saved = progress->Serialize();
    // Changes made after Serialize: if the record shared its list with the component, "Pig" would
    // turn up in it.
    progress->UsedAbilities().push_back("Pig");
    progress->SetNeedBuildCastle(true);
    EXPECT_EQ(saved->UsedAbilities, std::vector<std::string>{"Meteor"});
    EXPECT_FALSE(saved->NeedBuildCastle);
}

TEST(GameSaveComponents, MarkShownAsksForOneSavePerNewKeyAndSurvivesTheTrip) {
    GameSavesRig rig;
    auto unlocks = rig.Get<FeatureUnlockSave>();
    unlocks->MarkShown(FeatureKey::Skins);
    // The second mark of a known key changes nothing and so asks for no save, unlike the plain
    // setters above.
    unlocks->MarkShown(FeatureKey::Skins);
    EXPECT_EQ(rig.scheduler->requests, 1);
    EXPECT_TRUE(unlocks->WasShown(FeatureKey::Skins));
    EXPECT_FALSE(unlocks->WasShown(FeatureKey::Shop));

    auto stored = std::make_shared<FeatureUnlockSaveData>();
    // Unsorted and with a duplicate on purpose: {600, 0, 600} must come back as {0, 600}. Reading
    // also replaces the earlier state, so the Skins mark is gone afterwards.
    stored->ShownFeatureKeys = {600, 0, 600};
    unlocks->Deserialize(stored, {});
    EXPECT_FALSE(unlocks->WasShown(FeatureKey::Skins));
    EXPECT_TRUE(unlocks->WasShown(FeatureKey::SlingshotGame));
    EXPECT_EQ(unlocks->Serialize()->ShownFeatureKeys, (std::vector<int32_t>{0, 600}));
}

TEST(GameSaveComponents, FreeRouletteAttemptsAreCountedAgainstTheAllowedNumber) {
    GameSavesRig rig;
    auto progress = rig.Get<GameProgressSave>();
    struct Case {
        int32_t allowed;
        bool first;
        bool second;
    };
    // With 1 allowed, the first try finds 0 used and succeeds, and the second finds 1 used and is
    // refused. Zero and negative limits refuse at once.
    for (const Case& c :
         {Case{1, true, false}, Case{0, false, false}, Case{-3, false, false}, Case{2, true, true}}) {
        // One component serves all cases, so its used count is cleared for each. The request
        // counter is zeroed after that, leaving the two tries as the only source of requests.
        progress->PrepareInitial();
        rig.scheduler->requests = 0;
        EXPECT_EQ(progress->TryConsumeFreeRouletteAttempt(c.allowed), c.first) << c.allowed;
        EXPECT_EQ(progress->TryConsumeFreeRouletteAttempt(c.allowed), c.second) << c.allowed;
        // A refused try must not ask for a save, so requests equal successes.
        EXPECT_EQ(rig.scheduler->requests, int(c.first) + int(c.second)) << c.allowed;
    }
    auto stored = std::make_shared<GameProgressSaveData>();
    // A negative count is read as 0; kept as it is, -2 would grant two extra attempts.
    stored->FreeRouletteAttemptsUsed = -2;
    progress->Deserialize(stored, {});
    EXPECT_EQ(progress->FreeRouletteAttemptsUsed(), 0);
}

TEST(GameSaveComponents, TheShowOnStartMarkIsNeitherSavedNorAsksForASave) {
    GameSavesRig rig;
    auto proposals = rig.Get<ProposalsSave>();
    proposals->SetTryShowPopupOnStart(true);
    EXPECT_TRUE(proposals->TryShowPopupOnStart());
    EXPECT_EQ(rig.scheduler->requests, 0);
    proposals->SetLastHeroOfferId("offer");
    EXPECT_EQ(proposals->Serialize()->LastHeroOfferId, std::optional<std::string>("offer"));
    // An empty id is stored as no value at all, while the getter still answers with an empty text,
    // so callers never handle the optional.
    proposals->SetLastHeroOfferId("");
    EXPECT_FALSE(proposals->Serialize()->LastHeroOfferId.has_value());
    EXPECT_EQ(proposals->LastHeroOfferId(), "");
}

TEST(GameSaveComponents, AStoredRecordMissingAMemberReadsTheRecordDefaultNotTheFreshValue) {
    GameSavesRig rig;
    auto economy = rig.Get<EconomySave>();
    // A default record acts like a stored one without the member. It gives 0 bombs, not the 3 of a
    // fresh start, so an existing save isn't topped up with starting charges.
    economy->Deserialize(std::make_shared<EconomySaveData>(), {});
    EXPECT_EQ(economy->BombCount(), 0);
}

TEST(GameSaveComponents, EachAbilityKindKeepsItsOwnCharges) {
    using Thornvale::Bowfolk::AbilityType;
    GameSavesRig rig;
    auto economy = rig.Get<EconomySave>();
    economy->Deserialize(std::make_shared<EconomySaveData>(), {});
    const struct {
        AbilityType type;
        // Points at the getter named after the ability, so the general AbilityCount and the named
        // getter are proven to read the same counter.
        int32_t (EconomySave::*field)() const;
    } kinds[] = {{AbilityType::Bomb, &EconomySave::BombCount},
                 {AbilityType::DoublingArrows, &EconomySave::DoublingArrowsCount},
                 {AbilityType::Army, &EconomySave::ArmyAbilityCount},
                 {AbilityType::Pig, &EconomySave::PigCount},
                 {AbilityType::Meteor, &EconomySave::MeteorCount}};
    int32_t count = 10;
    // Writes all five before reading any, with the distinct values 11 to 15, so two kinds sharing
    // a counter would show as a wrong number.
    for (const auto& kind : kinds) economy->SetAbilityCount(kind.type, ++count);
    count = 10;
    for (const auto& kind : kinds) {
        EXPECT_EQ((economy.get()->*kind.field)(), ++count) << static_cast<int>(kind.type);
        EXPECT_EQ(economy->AbilityCount(kind.type), count);
    }
    // None has no counter: the write is dropped and the read gives 0.
    economy->SetAbilityCount(AbilityType::None, 99);
    EXPECT_EQ(economy->AbilityCount(AbilityType::None), 0);
}

// A rig over a preferences store holding old progress, with the hero Archer and the god Sea.
struct OldProgressRig {
    explicit OldProgressRig(const std::function<void(Engine::Prefs&)>& write) {
        // The keys are written before the rig is built over the same store, so they are in place
        // before any component is prepared.
        write(*prefs);
        rig = std::make_unique<GameSavesRig>(std::vector<std::string>{"Archer"}, 1.0 / 60.0, prefs);
        // Set after the rig exists but before PrepareAll, which is when the god records are made.
        rig->gods->gods = {{"Sea", std::nullopt}};
    }
    // Every registered component's first record, as a load without a save document makes them.
    void PrepareAll() {
        for (const auto& saveable : rig->Get<Thornvale::Saves::ISaveableRegistry>()->Saveables())
            saveable->PrepareInitial();
    }
    template <typename T>
    std::shared_ptr<T> Get() {
        return rig->Get<T>();
    }
    // Declaration order matters. The store's path needs the directory first, and destruction runs
    // backwards, so the rig goes before the directory it works in.
    SaveTests::TempDir dir;
    std::shared_ptr<Engine::Prefs> prefs = std::make_shared<Engine::Prefs>(dir / "prefs.json");
    std::unique_ptr<GameSavesRig> rig;
};

TEST(GameSaveComponents, TheFirstStartAfterAnUpdateTakesEveryComponentFromItsOldKeys) {
    OldProgressRig run([](Engine::Prefs& prefs) { GameSaveTests::WriteOldProgress(prefs); });
    run.PrepareAll();
    GameSaveTests::ExpectOldProgress(run);
    EXPECT_FALSE(run.Get<FeatureUnlockSave>()->WasShown(FeatureKey::Shop));
    EXPECT_FALSE(run.Get<StarterPackSave>()->RegularBought());
}

TEST(GameSaveComponents, OldKeysThatAreAbsentGiveTheOldSchemasDefaults) {
    // One played level is the smallest count that starts the move from old keys; every other key
    // is left out.
    OldProgressRig run([](Engine::Prefs& prefs) { prefs.SetInt("G_LevelsPlayed", 1); });
    run.PrepareAll();
    auto economy = run.Get<EconomySave>();
    EXPECT_EQ(economy->BombCount(), 3);
    for (int32_t charge :
         {economy->ArmyAbilityCount(), economy->PigCount(), economy->MeteorCount(),
          economy->CastleBuffCount(), economy->HeroBuffCount(), economy->DoubleGoldBuffCount()})
        EXPECT_EQ(charge, 1);
    EXPECT_EQ(economy->DoublingArrowsCount(), 0) << "the old game had no doubling arrows";
    auto settings = run.Get<SettingsSave>();
    EXPECT_EQ(settings->SFXVol(), 1.0f);
    EXPECT_EQ(settings->MusicVol(), 1.0f);
    EXPECT_EQ(settings->AmbientVol(), 1.0f);
    EXPECT_EQ(settings->Taptic(), 0);
    EXPECT_EQ(run.Get<GodsSave>()->SelectedGodIndex(), -1);
    EXPECT_EQ(run.Get<GodsSave>()->LevelOf("Sea"), 0);
    // The rig names the hero "Archer", but the record is kept under the lower-case name; at()
    // throws if it isn't there.
    const auto archer = run.Get<HeroesSave>()->Heroes().at("archer");
    EXPECT_EQ(archer->Level(), 1);
    EXPECT_EQ(archer->EquipIndex(), -1);
    EXPECT_EQ(archer->BoughtLevel(), -1);
    EXPECT_FALSE(archer->IsBought());
    EXPECT_EQ(run.Get<RateUsSave>()->NextRateUsShowTime(), Engine::DateTime::MinValue);
    EXPECT_EQ(run.Get<ProposalsSave>()->LastProposalPopupShowedTime(), Engine::DateTime::MinValue);
    EXPECT_EQ(run.Get<AdDailyRewardSave>()->NextDailyProposalTime(), Engine::DateTime::MinValue);
}

TEST(GameSaveComponents, APackedDateThatIsNoNumberGivesTheMinimumDateAndTheRestStillMoves) {
    OldProgressRig run([](Engine::Prefs& prefs) {
        GameSaveTests::WriteOldProgress(prefs);
        // Written after WriteOldProgress, so these replace its valid dates with text that can't be
        // read as a number.
        prefs.SetString("LastProposalPopupShowedTime", "3/6/2024 10:00");
        prefs.SetString("LastBuyTrollTime", "soon");
    });
    Engine::LogCapture log;
    run.PrepareAll();
    // One warning for each broken date and no error. The neighbours of both dates (3 and 2 below)
    // must still be taken over, so one bad key doesn't give up its component.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(run.Get<ProposalsSave>()->LastProposalPopupShowedTime(), Engine::DateTime::MinValue);
    EXPECT_EQ(run.Get<ProposalsSave>()->ProposalUps(), 3);
    EXPECT_EQ(run.Get<HeroesSave>()->LastBuyTrollTime(), Engine::DateTime::MinValue);
    EXPECT_EQ(run.Get<HeroesSave>()->HeroBuyingSource(), 2);
}

TEST(GameSaveComponents, WithoutPositiveLevelsPlayedEveryComponentStartsFresh) {
    // Zero and a negative count both mean no old progress, even though the other old keys are all
    // filled in.
    for (const int32_t levelsPlayed : {0, -4}) {
        OldProgressRig run(
            [levelsPlayed](Engine::Prefs& prefs) { GameSaveTests::WriteOldProgress(prefs, levelsPlayed); });
        run.PrepareAll();
        EXPECT_EQ(run.Get<EconomySave>()->BombCount(), 3) << levelsPlayed;
        // The telling value: 1 comes from a fresh start, while the move from old keys would give
        // 0.
        EXPECT_EQ(run.Get<EconomySave>()->DoublingArrowsCount(), 1) << levelsPlayed;
        EXPECT_EQ(run.Get<EconomySave>()->GearLevel(), 0) << levelsPlayed;
        EXPECT_EQ(run.Get<SettingsSave>()->SFXVol(), 1.0f) << levelsPlayed;
        EXPECT_FALSE(run.Get<AdsSave>()->NoAdsBought()) << levelsPlayed;
        // The rig knows a hero and a god, yet a fresh start makes no records for them.
        EXPECT_TRUE(run.Get<HeroesSave>()->Heroes().empty()) << levelsPlayed;
        EXPECT_TRUE(run.Get<GodsSave>()->Gods().empty()) << levelsPlayed;
    }
}

TEST(GameSaveComponents, TheUpgradePricesReadTheEconomysLevels) {
    GameSavesRig rig;
    auto economy = rig.Get<EconomySave>();
    economy->PrepareInitial();
    // Four different levels, so an interface getter wired to the wrong member would be noticed.
    economy->SetCastleLevel(3);
    economy->SetGearLevel(5);
    economy->SetKillRewardLevel(1);
    economy->SetArmyLevel(2);
    auto levels = rig.Get<Thornvale::Bowfolk::IUpgradeLevels>();
    EXPECT_EQ(levels.get(), static_cast<Thornvale::Bowfolk::IUpgradeLevels*>(economy.get()));
    EXPECT_EQ(levels->CastleLevel(), 3);
    EXPECT_EQ(levels->GearLevel(), 5);
    EXPECT_EQ(levels->KillRewardLevel(), 1);
    EXPECT_EQ(levels->ArmyLevel(), 2);
}

}  // namespace
