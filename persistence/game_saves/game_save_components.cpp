/*
 * Supplies the parts of the save components that need more than a plain property.
 * PrepareInitialSave builds a component's first record, either from the old progress or as a fresh
 * one, depending on MutationRequired. Later changes edit the record and then ask for a save.
 * FeatureUnlockSave differs: it works on a set and converts it to and from a record when saving
 * and loading.
 */
#include "persistence/game_saves/game_save_components.h"

#include <algorithm>

namespace Thornvale::Bowfolk::Save {

// Each first record below comes from the old key-value progress while its move is pending, with
// the old schema's key and default per field; fields the old schema lacked keep their fresh value.

std::shared_ptr<AdDailyRewardSaveData> AdDailyRewardSave::PrepareInitialSave() {
    auto save = std::make_shared<AdDailyRewardSaveData>();
    if (!MutationRequired()) return save;
    // The old keys are literal and follow no single prefix rule: some start with "G_", one with
    // "C_" and others have none. Changing one loses that value for players who are still to be
    // moved.
    save->DailyRewardChainIndex = GetInt("DailyRewardChainIndex", 0);
    save->DailyRewardClaimedCount = GetInt("DailyRewardClaimedCount", 0);
    save->DailyRewardIndex = GetInt("DailyRewardIndex", 0);
    // Old times are read through three different readers: GetTimePrefs here, GetTimeBinary for the
    // last proposal popup and GetTimeExact for the rate-us time. Keep each key with its own
    // reader.
    save->NextDailyProposalTime = GetTimePrefs("G_NextDailyProposalTime");
    return save;
}

std::shared_ptr<AdsSaveData> AdsSave::PrepareInitialSave() {
    auto save = std::make_shared<AdsSaveData>();
    if (!MutationRequired()) return save;
    save->NoAdsBought = GetBool("G_NoAdsBought", false);
    save->ShopDayOpened = GetInt("C_ShopDayOpened", 0);
    save->CountAdAbility = GetInt("G_CountAdAbility", 0);
    return save;
}

std::shared_ptr<BalanceSaveData> BalanceSave::PrepareInitialSave() {
    auto save = std::make_shared<BalanceSaveData>();
    if (!MutationRequired()) return save;
    // The old key is spelt so.
    save->WinsUntilDifficultyUps = GetInt("G_WinsUnilDifficultyUps", 0);
    save->CachedPlayerPower = GetFloat("G_CachedPlayerPower", 0.0f);
    save->DifficultyPower = GetFloat("G_DifficultyPower", 0.0f);
    save->PlayerLevelUps = GetInt("G_PlayerLevelUps", 0);
    save->LevelAttempt = GetInt("G_LevelAttempt", 0);
    return save;
}

// None, like a number outside the enum, counts as 0. The switch has no default label, so a
// compiler can warn when a new ability type lacks a case.
int32_t EconomySave::AbilityCount(Thornvale::Bowfolk::AbilityType type) const {
    using Thornvale::Bowfolk::AbilityType;
    switch (type) {
        case AbilityType::Bomb:
            return BombCount();
        case AbilityType::DoublingArrows:
            return DoublingArrowsCount();
        case AbilityType::Army:
            return ArmyAbilityCount();
        case AbilityType::Pig:
            return PigCount();
        case AbilityType::Meteor:
            return MeteorCount();
        case AbilityType::None:
            break;
    }
    return 0;
}

void EconomySave::AddAbilityCount(Thornvale::Bowfolk::AbilityType type, int64_t amount) {
    // The amount is clamped before the addition because a value near the 64-bit limit could
    // overflow the sum. The sum is then clamped to 32 bits: 2147483640 plus 100 is stored as
    // 2147483647.
    const int64_t sum = int64_t{AbilityCount(type)} + std::clamp<int64_t>(amount, INT32_MIN, INT32_MAX);
    SetAbilityCount(type, static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX)));
}

// Must cover the same types as AbilityCount, since AddAbilityCount reads through one and writes
// through the other. None changes nothing.
void EconomySave::SetAbilityCount(Thornvale::Bowfolk::AbilityType type, int32_t count) {
    using Thornvale::Bowfolk::AbilityType;
    switch (type) {
        case AbilityType::Bomb:
            return SetBombCount(count);
        case AbilityType::DoublingArrows:
            return SetDoublingArrowsCount(count);
        case AbilityType::Army:
            return SetArmyAbilityCount(count);
        case AbilityType::Pig:
            return SetPigCount(count);
        case AbilityType::Meteor:
            return SetMeteorCount(count);
        case AbilityType::None:
            return;
    }
}

std::shared_ptr<EconomySaveData> EconomySave::PrepareInitialSave() {
    auto fresh = std::make_shared<EconomySaveData>();
    if (MutationRequired()) {
        fresh->GearLevel = GetInt("G_GearLevel", 0);
        fresh->ArmyLevel = GetInt("G_ArmyLevel", 0);
        fresh->CastleLevel = GetInt("G_CastleLevel", 0);
        // The fallbacks apply to a moved player whose old progress lacks the key, who thus gets
        // three bombs like a new player.
        fresh->BombCount = GetInt("G_BombsAbility", 3);
        fresh->ArmyAbilityCount = GetInt("G_ArmyAbility", 1);
        // The old game had no doubling arrows: a moved player starts without them.
        fresh->DoublingArrowsCount = 0;
        fresh->PigCount = GetInt("G_PigAbility", 1);
        fresh->MeteorCount = GetInt("G_MeteorAbility", 1);
        fresh->CastleBuffCount = GetInt("G_CastleBuff", 1);
        fresh->HeroBuffCount = GetInt("G_HeroBuff", 1);
        fresh->DoubleGoldBuffCount = GetInt("G_DoubleGoldBuff", 1);
        return fresh;
    }
    // A new player's starting stock. It equals the fallbacks above except for one doubling arrows;
    // the gear, army and castle levels keep the record's own defaults.
    fresh->BombCount = 3;
    fresh->ArmyAbilityCount = 1;
    fresh->DoublingArrowsCount = 1;
    fresh->PigCount = 1;
    fresh->MeteorCount = 1;
    fresh->CastleBuffCount = 1;
    fresh->HeroBuffCount = 1;
    fresh->DoubleGoldBuffCount = 1;
    return fresh;
}

void FeatureUnlockSave::MarkShown(FeatureKey key) {
    // The insert reports whether the key was new, so marking a feature again asks for no save.
    if (shown_.insert(static_cast<int32_t>(key)).second) ScheduleSave();
}

// Builds a new record on each call, so a save that still holds an earlier one is not affected by
// later MarkShown calls.
std::shared_ptr<FeatureUnlockSaveData> FeatureUnlockSave::Serialize() {
    auto save = std::make_shared<FeatureUnlockSaveData>();
    save->ShownFeatureKeys.assign(shown_.begin(), shown_.end());
    return save;
}

void FeatureUnlockSave::Deserialize(std::shared_ptr<FeatureUnlockSaveData> save, Engine::DateTime) {
    // Clearing first makes the loaded record replace the set rather than add to it; a null record
    // leaves no feature marked as shown.
    shown_.clear();
    if (save) shown_.insert(save->ShownFeatureKeys.begin(), save->ShownFeatureKeys.end());
}

bool GameProgressSave::HasFreeRouletteAttempt(int32_t freeAttempts) const {
    // A negative allowance counts as 0. With an allowance of 2, one used attempt leaves another
    // and two leave none.
    return data().FreeRouletteAttemptsUsed < std::max(0, freeAttempts);
}

bool GameProgressSave::TryConsumeFreeRouletteAttempt(int32_t freeAttempts) {
    // A refused attempt returns before the record is touched, so it neither counts nor asks for a
    // save.
    if (!HasFreeRouletteAttempt(freeAttempts)) return false;
    Store(edit().FreeRouletteAttemptsUsed, data().FreeRouletteAttemptsUsed + 1);
    return true;
}

std::shared_ptr<GameProgressSaveData> GameProgressSave::PrepareInitialSave() {
    auto save = std::make_shared<GameProgressSaveData>();
    if (!MutationRequired()) return save;
    save->NeedBuildCastle = GetBool("NeedBuildCastle", false);
    save->LastGameWin = GetBool("G_LastGameWin", false);
    return save;
}

void GameProgressSave::AfterDeserialize() {
    // A negative stored count would hand out extra attempts: -3 with an allowance of 1 would give
    // four. The correction asks for no save itself and is stored with the next one.
    edit().FreeRouletteAttemptsUsed = std::max(0, data().FreeRouletteAttemptsUsed);
}

std::shared_ptr<GameStagesSaveData> GameStagesSave::PrepareInitialSave() {
    auto save = std::make_shared<GameStagesSaveData>();
    if (!MutationRequired()) return save;
    save->FirstLevelCastleBuildingShowed = GetBool("FirstLevelCastleBuildingShowed", false);
    save->ChestDestroyed = GetBool("ChestDestroyed", false);
    save->TrollAdWatched = GetInt("TrollAdWatched", 0);
    save->HeroScreenTutor = GetInt("HeroScreenTutor", 0);
    save->NewLandUnlocked = GetBool("NewLandUnlocked", false);
    save->FastRestart = GetBool("FastRestart", false);
    return save;
}

std::shared_ptr<ProposalsSaveData> ProposalsSave::PrepareInitialSave() {
    auto save = std::make_shared<ProposalsSaveData>();
    if (!MutationRequired()) return save;
    save->LastProposalPopupShowedTime = GetTimeBinary("LastProposalPopupShowedTime");
    save->ProposalUps = GetInt("G_ProposalUps", 0);
    save->NextProposalPopup = GetInt("G_NextProposalPopup", 0);
    save->DebugProposal = GetInt("G_DebugProposal", 0);
    save->LastProposalForcedOnLevel = GetInt("G_LastProposalForcedOnLevel", 0);
    return save;
}

// An empty id is stored as no value, so readers need to test only for a missing id. Both branches
// ask for a save.
void ProposalsSave::SetLastHeroOfferId(std::string id) {
    if (id.empty())
        Store(edit().LastHeroOfferId, std::nullopt);
    else
        Store(edit().LastHeroOfferId, std::move(id));
}

void ProposalsSave::RegisterSlingshotEntry(int32_t level) {
    // Both fields change through one reference with a single save request at the end, where two
    // Store calls would ask twice. The level is recorded with the flag, so it has a meaning only
    // once the flag is set.
    ProposalsSaveData& record = edit();
    record.HasEnteredSlingshot = true;
    record.LastSlingshotEntryLevel = level;
    ScheduleSave();
}

void ProposalsSave::RegisterSlingshotProposal(int32_t level) {
    ProposalsSaveData& record = edit();
    record.HasShownSlingshotProposal = true;
    record.LastSlingshotProposalLevel = level;
    ScheduleSave();
}

std::shared_ptr<RateUsSaveData> RateUsSave::PrepareInitialSave() {
    auto save = std::make_shared<RateUsSaveData>();
    if (!MutationRequired()) return save;
    save->RateUsUsed = GetBool("G_RateUsUsed", false);
    save->RateUsShowCount = GetInt("G_RateUsShowCount", 0);
    save->NextRateUsShowTime = GetTimeExact("G_NextRateUsShowTime", LegacyPrefsReader::kExactDateFormat);
    return save;
}

std::shared_ptr<SettingsSaveData> SettingsSave::PrepareInitialSave() {
    auto fresh = std::make_shared<SettingsSaveData>();
    if (MutationRequired()) {
        // The fallbacks equal the fresh values below, so a moved player who never changed a
        // setting starts like a new one.
        fresh->SFXVol = GetFloat("SFXVol", 1.0f);
        fresh->MusicVol = GetFloat("MusicVol", 1.0f);
        fresh->AmbientVol = GetFloat("AmbientVol", 1.0f);
        fresh->Taptic = GetInt("Taptic", 0);
        return fresh;
    }
    fresh->SFXVol = 1;
    fresh->MusicVol = 1;
    fresh->AmbientVol = 1;
    fresh->Taptic = 0;
    return fresh;
}

}  // namespace Thornvale::Bowfolk::Save
