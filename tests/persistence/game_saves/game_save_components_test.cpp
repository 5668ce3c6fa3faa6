#include "persistence/game_saves/game_save_components.h"

#include <gtest/gtest.h>

#include "tests/persistence/game_saves/game_saves_test_support.h"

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
    auto sound = rig.Get<Thornvale::Sound::ISoundSettings>();
    auto vibration = rig.Get<Thornvale::Taptic::IVibrationSettings>();
    EXPECT_EQ(sound.get(), static_cast<Thornvale::Sound::ISoundSettings*>(settings.get()));
    EXPECT_EQ(sound->SFXVol(), 1.0f);
    EXPECT_EQ(sound->MusicVol(), 1.0f);
    EXPECT_EQ(sound->AmbientVol(), 1.0f);
    EXPECT_NE(vibration->Taptic(), Thornvale::Taptic::IVibrationSettings::kOff);
    settings->SetTaptic(Thornvale::Taptic::IVibrationSettings::kOff);
    EXPECT_EQ(vibration->Taptic(), Thornvale::Taptic::IVibrationSettings::kOff);
}

TEST(GameSaveComponents, EverySetterAsksForASaveEvenWhenTheValueIsUnchanged) {
    GameSavesRig rig;
    auto ads = rig.Get<AdsSave>();
    ads->SetCountAdAbility(0);
    ads->SetCountAdAbility(0);
    EXPECT_EQ(rig.scheduler->requests, 2);
    auto proposals = rig.Get<ProposalsSave>();
    proposals->RegisterSlingshotEntry(12);
    EXPECT_TRUE(proposals->HasEnteredSlingshot());
    EXPECT_EQ(proposals->LastSlingshotEntryLevel(), 12);
    EXPECT_EQ(rig.scheduler->requests, 3);
}

TEST(GameSaveComponents, SerializeHandsOutACopyTheComponentNoLongerChanges) {
    GameSavesRig rig;
    auto progress = rig.Get<GameProgressSave>();
    progress->PrepareInitial();
    progress->UsedAbilities().push_back("Meteor");
    auto saved = progress->Serialize();
    progress->UsedAbilities().push_back("Pig");
    progress->SetNeedBuildCastle(true);
    EXPECT_EQ(saved->UsedAbilities, std::vector<std::string>{"Meteor"});
    EXPECT_FALSE(saved->NeedBuildCastle);
}

TEST(GameSaveComponents, MarkShownAsksForOneSavePerNewKeyAndSurvivesTheTrip) {
    GameSavesRig rig;
    auto unlocks = rig.Get<FeatureUnlockSave>();
    unlocks->MarkShown(FeatureKey::Skins);
    unlocks->MarkShown(FeatureKey::Skins);
    EXPECT_EQ(rig.scheduler->requests, 1);
    EXPECT_TRUE(unlocks->WasShown(FeatureKey::Skins));
    EXPECT_FALSE(unlocks->WasShown(FeatureKey::Shop));

    auto stored = std::make_shared<FeatureUnlockSaveData>();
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
    for (const Case& c : {Case{1, true, false}, Case{0, false, false}, Case{-3, false, false}, Case{2, true, true}}) {
        progress->PrepareInitial();
        rig.scheduler->requests = 0;
        EXPECT_EQ(progress->TryConsumeFreeRouletteAttempt(c.allowed), c.first) << c.allowed;
        EXPECT_EQ(progress->TryConsumeFreeRouletteAttempt(c.allowed), c.second) << c.allowed;
        EXPECT_EQ(rig.scheduler->requests, int(c.first) + int(c.second)) << c.allowed;
    }
    auto stored = std::make_shared<GameProgressSaveData>();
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
    proposals->SetLastHeroOfferId("");
    EXPECT_FALSE(proposals->Serialize()->LastHeroOfferId.has_value());
    EXPECT_EQ(proposals->LastHeroOfferId(), "");
}

TEST(GameSaveComponents, AStoredRecordMissingAMemberReadsTheRecordDefaultNotTheFreshValue) {
    GameSavesRig rig;
    auto economy = rig.Get<EconomySave>();
    economy->Deserialize(std::make_shared<EconomySaveData>(), {});
    EXPECT_EQ(economy->BombCount(), 0);
}

}  // namespace
