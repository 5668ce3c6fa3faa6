#include "persistence/game_saves/game_save_components.h"

#include <algorithm>

namespace Thornvale::Bowfolk::Save {

std::shared_ptr<EconomySaveData> EconomySave::PrepareInitialSave() {
    auto fresh = std::make_shared<EconomySaveData>();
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
    if (shown_.insert(static_cast<int32_t>(key)).second) ScheduleSave();
}

std::shared_ptr<FeatureUnlockSaveData> FeatureUnlockSave::Serialize() {
    auto save = std::make_shared<FeatureUnlockSaveData>();
    save->ShownFeatureKeys.assign(shown_.begin(), shown_.end());
    return save;
}

void FeatureUnlockSave::Deserialize(std::shared_ptr<FeatureUnlockSaveData> save, Engine::DateTime) {
    shown_.clear();
    if (save) shown_.insert(save->ShownFeatureKeys.begin(), save->ShownFeatureKeys.end());
}

bool GameProgressSave::HasFreeRouletteAttempt(int32_t freeAttempts) const {
    return data_.FreeRouletteAttemptsUsed < std::max(0, freeAttempts);
}

bool GameProgressSave::TryConsumeFreeRouletteAttempt(int32_t freeAttempts) {
    if (!HasFreeRouletteAttempt(freeAttempts)) return false;
    Store(data_.FreeRouletteAttemptsUsed, data_.FreeRouletteAttemptsUsed + 1);
    return true;
}

void GameProgressSave::AfterDeserialize() {
    data_.FreeRouletteAttemptsUsed = std::max(0, data_.FreeRouletteAttemptsUsed);
}

void ProposalsSave::SetLastHeroOfferId(std::string id) {
    if (id.empty())
        Store(data_.LastHeroOfferId, std::nullopt);
    else
        Store(data_.LastHeroOfferId, std::move(id));
}

void ProposalsSave::RegisterSlingshotEntry(int32_t level) {
    data_.HasEnteredSlingshot = true;
    data_.LastSlingshotEntryLevel = level;
    ScheduleSave();
}

void ProposalsSave::RegisterSlingshotProposal(int32_t level) {
    data_.HasShownSlingshotProposal = true;
    data_.LastSlingshotProposalLevel = level;
    ScheduleSave();
}

std::shared_ptr<SettingsSaveData> SettingsSave::PrepareInitialSave() {
    auto fresh = std::make_shared<SettingsSaveData>();
    fresh->SFXVol = 1;
    fresh->MusicVol = 1;
    fresh->AmbientVol = 1;
    fresh->Taptic = 0;
    return fresh;
}

}  // namespace Thornvale::Bowfolk::Save
