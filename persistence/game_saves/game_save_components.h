#pragma once
// The game's flat save components, one per topic. Each owns one record of the save document and
// starts from the fresh values below, or, on the first start after an update from the old
// key-value progress, from the old keys (all but FeatureUnlockSave and StarterPackSave).
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "framework/services/i_sound_settings.h"
#include "framework/services/i_vibration_settings.h"
#include "persistence/contracts/iupgrade_levels.h"
#include "persistence/game_configs/ability_type.h"
#include "persistence/game_saves/flat_save_component.h"
#include "persistence/game_saves/game_save_data.h"

namespace Thornvale::Bowfolk::Save {

// Daily free-reward progress.
class AdDailyRewardSave final : public FlatSaveComponent<AdDailyRewardSaveData> {
public:
    BOWFOLK_SAVE_PROPERTY(int32_t, DailyRewardChainIndex)
    BOWFOLK_SAVE_PROPERTY(int32_t, DailyRewardClaimedCount)
    BOWFOLK_SAVE_PROPERTY(int32_t, DailyRewardIndex)
    BOWFOLK_SAVE_PROPERTY(DateTime, NextDailyProposalTime)

protected:
    std::shared_ptr<AdDailyRewardSaveData> PrepareInitialSave() override;
};

// No-ads purchase and advertisement counters.
class AdsSave final : public FlatSaveComponent<AdsSaveData> {
public:
    BOWFOLK_SAVE_PROPERTY(bool, NoAdsBought)
    BOWFOLK_SAVE_PROPERTY(int32_t, ShopDayOpened)
    BOWFOLK_SAVE_PROPERTY(int32_t, CountAdAbility)

protected:
    std::shared_ptr<AdsSaveData> PrepareInitialSave() override;
};

// Enemy difficulty progression.
class BalanceSave final : public FlatSaveComponent<BalanceSaveData> {
public:
    BOWFOLK_SAVE_PROPERTY(int32_t, WinsUntilDifficultyUps)
    BOWFOLK_SAVE_PROPERTY(float, CachedPlayerPower)
    BOWFOLK_SAVE_PROPERTY(float, DifficultyPower)
    BOWFOLK_SAVE_PROPERTY(int32_t, PlayerLevelUps)
    BOWFOLK_SAVE_PROPERTY(int32_t, LevelAttempt)

protected:
    std::shared_ptr<BalanceSaveData> PrepareInitialSave() override;
};

// Upgrade levels and ability charges; a fresh start has 3 bombs and one of every other charge.
// The upgrade prices read the levels.
class EconomySave final : public FlatSaveComponent<EconomySaveData>, public IUpgradeLevels {
public:
    int32_t GearLevel() const override { return data().GearLevel; }
    void SetGearLevel(int32_t value) { Store(edit().GearLevel, value); }
    int32_t ArmyLevel() const override { return data().ArmyLevel; }
    void SetArmyLevel(int32_t value) { Store(edit().ArmyLevel, value); }
    int32_t CastleLevel() const override { return data().CastleLevel; }
    void SetCastleLevel(int32_t value) { Store(edit().CastleLevel, value); }
    int32_t KillRewardLevel() const override { return data().KillRewardLevel; }
    void SetKillRewardLevel(int32_t value) { Store(edit().KillRewardLevel, value); }
    BOWFOLK_SAVE_PROPERTY(int32_t, BombCount)
    BOWFOLK_SAVE_PROPERTY(int32_t, ArmyAbilityCount)
    BOWFOLK_SAVE_PROPERTY(int32_t, DoublingArrowsCount)
    BOWFOLK_SAVE_PROPERTY(int32_t, PigCount)
    BOWFOLK_SAVE_PROPERTY(int32_t, MeteorCount)
    BOWFOLK_SAVE_PROPERTY(int32_t, CastleBuffCount)
    BOWFOLK_SAVE_PROPERTY(int32_t, HeroBuffCount)
    BOWFOLK_SAVE_PROPERTY(int32_t, DoubleGoldBuffCount)
    BOWFOLK_SAVE_PROPERTY(int32_t, GearBarLevel)
    BOWFOLK_SAVE_PROPERTY(int32_t, GearBarProgress)

    // The charges of one ability kind; 0 for none, and setting none stores nothing.
    int32_t AbilityCount(Thornvale::Bowfolk::AbilityType type) const;
    void SetAbilityCount(Thornvale::Bowfolk::AbilityType type, int32_t count);
    // Adds charges as the wallet adds money: a sum past the int range stays at its end.
    void AddAbilityCount(Thornvale::Bowfolk::AbilityType type, int64_t amount);

protected:
    std::shared_ptr<EconomySaveData> PrepareInitialSave() override;
};

// The features whose unlock presentation was shown.
enum class FeatureKey : int32_t {
    Shop = 0,
    Heroes = 100,
    Gods = 200,
    Skins = 300,
    DailyReward = 400,
    GoldOffers = 500,
    SlingshotGame = 600,
};
inline constexpr Engine::EnumEntry kFeatureKeyNames[] = {
    {"Shop", 0},          {"Heroes", 100},     {"Gods", 200},         {"Skins", 300},
    {"DailyReward", 400}, {"GoldOffers", 500}, {"SlingshotGame", 600}};
constexpr Engine::EnumNames FieldEnumNames(FeatureKey) {
    return {"FeatureKey", kFeatureKeyNames};
}

// Which feature-unlock presentations were already shown.
// Always starts fresh, also when old progress is moved over.
class FeatureUnlockSave final : public LegacySaveableComponent<FeatureUnlockSaveData> {
public:
    bool WasShown(FeatureKey key) const { return shown_.contains(static_cast<int32_t>(key)); }
    // Asks for a save only when the key is new.
    void MarkShown(FeatureKey key);

    std::shared_ptr<FeatureUnlockSaveData> Serialize() override;
    void Deserialize(std::shared_ptr<FeatureUnlockSaveData> save, Engine::DateTime lastSaveTime) override;

private:
    std::set<int32_t> shown_;
};

// Castle building, chest abilities handed out and free roulette attempts.
class GameProgressSave final : public FlatSaveComponent<GameProgressSaveData> {
public:
    BOWFOLK_SAVE_PROPERTY(bool, NeedBuildCastle)
    BOWFOLK_SAVE_PROPERTY(bool, LastGameWin)
    BOWFOLK_SAVE_PROPERTY(int32_t, FreeRouletteAttemptsUsed)
    // The live list: the enemy side appends to it and empties it without asking for a save.
    std::vector<std::string>& UsedAbilities() { return edit().UsedAbilities; }
    void SetUsedAbilities(std::vector<std::string> abilities) {
        Store(edit().UsedAbilities, std::move(abilities));
    }

    bool HasFreeRouletteAttempt(int32_t freeAttempts) const;
    // Uses one free attempt when one is left.
    bool TryConsumeFreeRouletteAttempt(int32_t freeAttempts);

protected:
    std::shared_ptr<GameProgressSaveData> PrepareInitialSave() override;
    void AfterDeserialize() override;
};

// One-time stage marks.
class GameStagesSave final : public FlatSaveComponent<GameStagesSaveData> {
public:
    BOWFOLK_SAVE_PROPERTY(bool, FirstLevelCastleBuildingShowed)
    BOWFOLK_SAVE_PROPERTY(bool, ChestDestroyed)
    BOWFOLK_SAVE_PROPERTY(int32_t, TrollAdWatched)
    BOWFOLK_SAVE_PROPERTY(int32_t, HeroScreenTutor)
    BOWFOLK_SAVE_PROPERTY(bool, NewLandUnlocked)
    BOWFOLK_SAVE_PROPERTY(bool, FastRestart)
    BOWFOLK_SAVE_PROPERTY(bool, PendingLevelFiveNoAdsChoice)

protected:
    std::shared_ptr<GameStagesSaveData> PrepareInitialSave() override;
};

// Proposal popup timing, slingshot marks and offer state.
class ProposalsSave final : public FlatSaveComponent<ProposalsSaveData> {
public:
    BOWFOLK_SAVE_PROPERTY(DateTime, LastProposalPopupShowedTime)
    BOWFOLK_SAVE_PROPERTY(int32_t, ProposalUps)
    BOWFOLK_SAVE_PROPERTY(int32_t, NextProposalPopup)
    BOWFOLK_SAVE_PROPERTY(int32_t, DebugProposal)
    BOWFOLK_SAVE_PROPERTY(int32_t, LastProposalForcedOnLevel)
    BOWFOLK_SAVE_PROPERTY(DateTime, GoldOfferRewardTargetTime)
    BOWFOLK_SAVE_PROPERTY(int32_t, DavizerOfferIndex)
    BOWFOLK_SAVE_PROPERTY(DateTime, TargetHeroOfferTime)
    BOWFOLK_SAVE_PROPERTY(int32_t, LastSaleHeroIndex)
    BOWFOLK_SAVE_PROPERTY(int32_t, GodCardsOfferClaimIndex)
    bool HasEnteredSlingshot() const { return data().HasEnteredSlingshot; }
    int32_t LastSlingshotEntryLevel() const { return data().LastSlingshotEntryLevel; }
    bool HasShownSlingshotProposal() const { return data().HasShownSlingshotProposal; }
    int32_t LastSlingshotProposalLevel() const { return data().LastSlingshotProposalLevel; }
    std::string LastHeroOfferId() const { return data().LastHeroOfferId.value_or(std::string()); }
    void SetLastHeroOfferId(std::string id);

    void RegisterSlingshotEntry(int32_t level);
    void RegisterSlingshotProposal(int32_t level);

    // Held for this run only; never saved.
    bool TryShowPopupOnStart() const { return tryShowPopupOnStart_; }
    void SetTryShowPopupOnStart(bool value) { tryShowPopupOnStart_ = value; }

protected:
    std::shared_ptr<ProposalsSaveData> PrepareInitialSave() override;

private:
    bool tryShowPopupOnStart_ = false;
};

// Rate-us popup state.
class RateUsSave final : public FlatSaveComponent<RateUsSaveData> {
public:
    BOWFOLK_SAVE_PROPERTY(bool, RateUsUsed)
    BOWFOLK_SAVE_PROPERTY(int32_t, RateUsShowCount)
    BOWFOLK_SAVE_PROPERTY(DateTime, NextRateUsShowTime)

protected:
    std::shared_ptr<RateUsSaveData> PrepareInitialSave() override;
};

// Volumes and the vibration switch, as sound and haptics read them; fresh: volumes 1, vibration on.
class SettingsSave final : public FlatSaveComponent<SettingsSaveData>,
                           public ::Bowfolk::ISoundSettings,
                           public ::Bowfolk::IVibrationSettings {
public:
    float SFXVol() const override { return data().SFXVol; }
    float MusicVol() const override { return data().MusicVol; }
    float AmbientVol() const override { return data().AmbientVol; }
    int32_t Taptic() const override { return data().Taptic; }
    void SetSFXVol(float value) { Store(edit().SFXVol, value); }
    void SetMusicVol(float value) { Store(edit().MusicVol, value); }
    void SetAmbientVol(float value) { Store(edit().AmbientVol, value); }
    void SetTaptic(int32_t value) { Store(edit().Taptic, value); }

protected:
    std::shared_ptr<SettingsSaveData> PrepareInitialSave() override;
};

// Which starter packs were bought; always starts fresh.
class StarterPackSave final : public FlatSaveComponent<StarterPackSaveData> {
public:
    BOWFOLK_SAVE_PROPERTY(bool, RegularBought)
    BOWFOLK_SAVE_PROPERTY(bool, PremiumBought)
};

}  // namespace Thornvale::Bowfolk::Save
