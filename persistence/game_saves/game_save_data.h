/*
 * Gives each topic of the save document a plain record with public members and a Visit method that
 * names them one by one to a field visitor. Visit is the only link between a member and the saved
 * document, so a member added without a Field call there is not carried over. The components work
 * on these records in memory, most of them through FlatSaveComponent's data() and edit(). The
 * strings in kSaveKey and in the Field calls belong to the saved format, so C++ names can change
 * freely while those strings have to stay.
 */
#pragma once
// The records of the game's flat save components: one per topic, each under its fixed key of the
// save document. Members default to what a missing JSON member reads as (0, false, empty, the
// minimum date); the components' fresh-start values are set by the components themselves.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/datetime/date_time.h"
#include "engine/serialization/date_time_field.h"
#include "persistence/saves/save_component.h"

namespace Thornvale::Bowfolk::Save {

using Engine::DateTime;
using Thornvale::Saves::ISaveComponent;

// Progress of the daily free-reward screen.
class AdDailyRewardSaveData final : public ISaveComponent {
public:
    // The key is spelled out rather than taken from the class name, so the class can be renamed. A
    // changed key would leave a player's existing record behind under the old one.
    static constexpr std::string_view kSaveKey = "AdDailyReward";
    int32_t DailyRewardChainIndex = 0;
    int32_t DailyRewardClaimedCount = 0;
    int32_t DailyRewardIndex = 0;
    // The default minimum date lies before any real clock reading, so a record without this time
    // compares as already due, not as waiting.
    DateTime NextDailyProposalTime;
    // Not const, because the visitor gets the members themselves: loading has to fill them through
    // the same walk that saving reads them with. One list for both directions keeps the names from
    // drifting apart.
    void Visit(Engine::FieldVisitor& v) {
        v.Field("DailyRewardChainIndex", DailyRewardChainIndex);
        v.Field("DailyRewardClaimedCount", DailyRewardClaimedCount);
        v.Field("DailyRewardIndex", DailyRewardIndex);
        v.Field("NextDailyProposalTime", NextDailyProposalTime);
    }
};

// The no-ads purchase, the shop's daily set-up day and advertisement abilities of the level.
class AdsSaveData final : public ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "Ads";
    bool NoAdsBought = false;
    // The day is a plain number, not a DateTime. 0 is also what a record without the member reads
    // as, so a day numbered 0 cannot be told from no day at all.
    int32_t ShopDayOpened = 0;
    int32_t CountAdAbility = 0;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("NoAdsBought", NoAdsBought);
        v.Field("ShopDayOpened", ShopDayOpened);
        v.Field("CountAdAbility", CountAdAbility);
    }
};

// The enemy difficulty progression.
class BalanceSaveData final : public ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "Balance";
    int32_t WinsUntilDifficultyUps = 0;
    float CachedPlayerPower = 0;
    float DifficultyPower = 0;
    int32_t PlayerLevelUps = 0;
    int32_t LevelAttempt = 0;
    // The string and the member stand side by side in every call; a swapped pair of the same type,
    // such as the two floats, would still compile and exchange their values in the saved document.
    void Visit(Engine::FieldVisitor& v) {
        v.Field("WinsUntilDifficultyUps", WinsUntilDifficultyUps);
        v.Field("CachedPlayerPower", CachedPlayerPower);
        v.Field("DifficultyPower", DifficultyPower);
        v.Field("PlayerLevelUps", PlayerLevelUps);
        v.Field("LevelAttempt", LevelAttempt);
    }
};

// Upgrade levels, ability and start-buff charges and the gear upgrade bar.
class EconomySaveData final : public ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "Economy";
    // EconomySave returns the four levels unchanged through IUpgradeLevels, so a value loaded here
    // reaches the upgrade prices without any range check in its getters.
    int32_t GearLevel = 0;
    int32_t ArmyLevel = 0;
    int32_t CastleLevel = 0;
    int32_t KillRewardLevel = 0;
    // Zero is the value for a missing member, not for a new player. EconomySave's fresh start has
    // 3 bombs and one of every other charge, so a saved record that lacks BombCount gives 0 bombs,
    // not 3.
    int32_t BombCount = 0;
    int32_t ArmyAbilityCount = 0;
    int32_t DoublingArrowsCount = 0;
    int32_t PigCount = 0;
    int32_t MeteorCount = 0;
    int32_t CastleBuffCount = 0;
    int32_t HeroBuffCount = 0;
    int32_t DoubleGoldBuffCount = 0;
    int32_t GearBarLevel = 0;
    int32_t GearBarProgress = 0;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("GearLevel", GearLevel);
        v.Field("ArmyLevel", ArmyLevel);
        v.Field("CastleLevel", CastleLevel);
        v.Field("KillRewardLevel", KillRewardLevel);
        v.Field("BombCount", BombCount);
        v.Field("ArmyAbilityCount", ArmyAbilityCount);
        v.Field("DoublingArrowsCount", DoublingArrowsCount);
        v.Field("PigCount", PigCount);
        v.Field("MeteorCount", MeteorCount);
        v.Field("CastleBuffCount", CastleBuffCount);
        v.Field("HeroBuffCount", HeroBuffCount);
        v.Field("DoubleGoldBuffCount", DoubleGoldBuffCount);
        v.Field("GearBarLevel", GearBarLevel);
        v.Field("GearBarProgress", GearBarProgress);
    }
};

// Which feature-unlock presentations were shown, as FeatureKey numbers.
class FeatureUnlockSaveData final : public ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "FeatureUnlock";
    // The raw numbers are stored, not the names: Shop and Gods shown give 0 and 200. An enumerator
    // of FeatureKey can be renamed, but giving it another number would make old saves point at a
    // different feature. FeatureUnlockSave keeps them as a set while the game runs.
    std::vector<int32_t> ShownFeatureKeys;
    void Visit(Engine::FieldVisitor& v) { v.Field("ShownFeatureKeys", ShownFeatureKeys); }
};

// Castle building, the last result, chest abilities handed out and free roulette attempts.
class GameProgressSaveData final : public ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "GameProgress";
    bool NeedBuildCastle = false;
    bool LastGameWin = false;
    // The component hands this list out by reference and its users change it without asking for a
    // save, so such a change reaches the document only with a save that something else asks for.
    std::vector<std::string> UsedAbilities;
    int32_t FreeRouletteAttemptsUsed = 0;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("NeedBuildCastle", NeedBuildCastle);
        v.Field("LastGameWin", LastGameWin);
        v.Field("UsedAbilities", UsedAbilities);
        v.Field("FreeRouletteAttemptsUsed", FreeRouletteAttemptsUsed);
    }
};

// One-time stage marks.
class GameStagesSaveData final : public ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "GameStages";
    bool FirstLevelCastleBuildingShowed = false;
    bool ChestDestroyed = false;
    // This mark and HeroScreenTutor are numbers while their neighbours are flags, so they can hold
    // more than two states; turning them into bool would lose any value above 1.
    int32_t TrollAdWatched = 0;
    int32_t HeroScreenTutor = 0;
    bool NewLandUnlocked = false;
    bool FastRestart = false;
    bool PendingLevelFiveNoAdsChoice = false;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("FirstLevelCastleBuildingShowed", FirstLevelCastleBuildingShowed);
        v.Field("ChestDestroyed", ChestDestroyed);
        v.Field("TrollAdWatched", TrollAdWatched);
        v.Field("HeroScreenTutor", HeroScreenTutor);
        v.Field("NewLandUnlocked", NewLandUnlocked);
        v.Field("FastRestart", FastRestart);
        v.Field("PendingLevelFiveNoAdsChoice", PendingLevelFiveNoAdsChoice);
    }
};

// Proposal popup timing and rotation, slingshot marks, offer timers and indices.
class ProposalsSaveData final : public ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "Proposals";
    DateTime LastProposalPopupShowedTime;
    int32_t ProposalUps = 0;
    int32_t NextProposalPopup = 0;
    int32_t DebugProposal = 0;
    int32_t LastProposalForcedOnLevel = 0;
    // The flag is needed beside the level because the level defaults to 0: an entry on level 0 and
    // no entry at all differ only in the flag. The proposal pair below works the same way.
    bool HasEnteredSlingshot = false;
    int32_t LastSlingshotEntryLevel = 0;
    bool HasShownSlingshotProposal = false;
    int32_t LastSlingshotProposalLevel = 0;
    DateTime GoldOfferRewardTargetTime;
    int32_t DavizerOfferIndex = 0;
    // Empty is left out of the document.
    std::optional<std::string> LastHeroOfferId;
    DateTime TargetHeroOfferTime;
    int32_t LastSaleHeroIndex = 0;
    int32_t GodCardsOfferClaimIndex = 0;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("LastProposalPopupShowedTime", LastProposalPopupShowedTime);
        v.Field("ProposalUps", ProposalUps);
        v.Field("NextProposalPopup", NextProposalPopup);
        v.Field("DebugProposal", DebugProposal);
        v.Field("LastProposalForcedOnLevel", LastProposalForcedOnLevel);
        v.Field("HasEnteredSlingshot", HasEnteredSlingshot);
        v.Field("LastSlingshotEntryLevel", LastSlingshotEntryLevel);
        v.Field("HasShownSlingshotProposal", HasShownSlingshotProposal);
        v.Field("LastSlingshotProposalLevel", LastSlingshotProposalLevel);
        v.Field("GoldOfferRewardTargetTime", GoldOfferRewardTargetTime);
        v.Field("DavizerOfferIndex", DavizerOfferIndex);
        // ProposalsSave::LastHeroOfferId() falls back to an empty string, so its callers see no
        // difference between an id that was never set and an empty one.
        v.Field("LastHeroOfferId", LastHeroOfferId);
        v.Field("TargetHeroOfferTime", TargetHeroOfferTime);
        v.Field("LastSaleHeroIndex", LastSaleHeroIndex);
        v.Field("GodCardsOfferClaimIndex", GodCardsOfferClaimIndex);
    }
};

// Whether and when the rate-us popup shows.
class RateUsSaveData final : public ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "RateUs";
    bool RateUsUsed = false;
    int32_t RateUsShowCount = 0;
    // A missing time is the minimum date and so compares as already reached; it does not hold the
    // popup back by itself.
    DateTime NextRateUsShowTime;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("RateUsUsed", RateUsUsed);
        v.Field("RateUsShowCount", RateUsShowCount);
        v.Field("NextRateUsShowTime", NextRateUsShowTime);
    }
};

// The volumes and the vibration switch.
class SettingsSaveData final : public ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "Settings";
    // A volume missing from a saved record reads as 0, which is silence, while SettingsSave starts
    // a new player at 1. A volume added later therefore needs its own handling for players whose
    // record lacks it.
    float SFXVol = 0;
    float MusicVol = 0;
    float AmbientVol = 0;
    // A number rather than a bool because IVibrationSettings::Taptic() returns int32_t and
    // SettingsSave passes this member straight through.
    int32_t Taptic = 0;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("SFXVol", SFXVol);
        v.Field("MusicVol", MusicVol);
        v.Field("AmbientVol", AmbientVol);
        v.Field("Taptic", Taptic);
    }
};

// Which starter packs were bought.
class StarterPackSaveData final : public ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "StarterPack";
    // StarterPackSave declares no start values of its own, so false is both the missing value and
    // the state a new player begins with.
    bool RegularBought = false;
    bool PremiumBought = false;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("RegularBought", RegularBought);
        v.Field("PremiumBought", PremiumBought);
    }
};

// The level progress service's record.
class LevelSaveData final : public ISaveComponent {
public:
    // No component in game_save_components.h owns this record, but the installer still lists its
    // type among the save types, as it does for GameTimersSaveData.
    static constexpr std::string_view kSaveKey = "Level";
    int32_t CurrentLevel = 0;
    int32_t LevelsPlayed = 0;
    // No land reached yet: a first level of any pack counts as a new land.
    int32_t LastPack = -1;
    int32_t LastLevel = 0;
    bool RestartLevel = false;
    float SavedProgress = 0;
    float SavedLevelTime = 0;
    float SavedGameTime = 0;
    bool IsNeedToSendEventOnStart = false;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("CurrentLevel", CurrentLevel);
        v.Field("LevelsPlayed", LevelsPlayed);
        // The starting -1 matches no pack, which lets pack 0 count as new too; with 0 as the
        // start, pack 0 would look already reached.
        v.Field("LastPack", LastPack);
        v.Field("LastLevel", LastLevel);
        v.Field("RestartLevel", RestartLevel);
        v.Field("SavedProgress", SavedProgress);
        v.Field("SavedLevelTime", SavedLevelTime);
        v.Field("SavedGameTime", SavedGameTime);
        v.Field("IsNeedToSendEventOnStart", IsNeedToSendEventOnStart);
    }
};

// The game's timers, by id.
enum class GameTimersId : int32_t { TrollSale = 0 };
// Pairs each name with its number by hand, so a new timer needs an entry here as well as in the
// enum, with the same number in both.
inline constexpr Engine::EnumEntry kGameTimersIdNames[] = {{"TrollSale", 0}};
// The parameter has no name because only its type matters: it selects this overload for
// GameTimersId, as the FeatureKey overload does for its own enum.
constexpr Engine::EnumNames FieldEnumNames(GameTimersId) {
    return {"GameTimersId", kGameTimersIdNames};
}

// The game timers manager's record: each timer's last start.
class GameTimersSaveData final : public ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "GameTimers";
    // The map holds at most one start per timer and keeps them in the order of the enum numbers,
    // so the order in which timers were started is not recorded.
    std::map<GameTimersId, DateTime> LastTimerStartsTimeStamps;
    void Visit(Engine::FieldVisitor& v) { v.Field("LastTimerStartsTimeStamps", LastTimerStartsTimeStamps); }
};

}  // namespace Thornvale::Bowfolk::Save
