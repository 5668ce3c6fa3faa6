/*
 * Detects old progress at start-up and keeps the saved mark that it has been moved. Initialize
 * sets one half of the MutationRequired answer and Deserialize the other, so the answer is settled
 * only after both have run.
 */
#include "persistence/game_saves/legacy_player_prefs_mutator.h"

#include "engine/log/log.h"
#include "persistence/saves/serialization_version.h"

namespace Thornvale::Bowfolk::Save {

void PlayerPrefsMutator::Inject(Engine::Injector& injector) {
    SaveableComponent::Inject(injector);
    // Without a binding, the store and the version keep their constructor values.
    if (auto prefs = injector.TryGet<Engine::Prefs>()) prefs_ = std::move(prefs);
    if (auto version = injector.TryGet<Saves::SerializationVersion>())
        currentSerializationVersion_ = version->CurrentVersion();
}

void PlayerPrefsMutator::Initialize() {
    SaveableComponent::Initialize();
    // A missing store or a count of zero or less means there is no old progress.
    haveOldSave_ = prefs_ && prefs_->GetInt(kLevelsPlayedKey, 0) > 0;
}

// The store needs no null check here, because haveOldSave_ becomes true only when there is one.
void PlayerPrefsMutator::CompleteMutation() {
    // A visible trace of the one-time move, for players' reports.
    if (haveOldSave_)
        Engine::Log::Info(
            "[PlayerPrefsMutator] Progress from the old key-value store ({} levels played) is now in the "
            "save",
            prefs_->GetInt(kLevelsPlayedKey, 0));
    PlayerPrefsAdapterSaveData& record = record_.Edit();
    record.MutationCompleted = true;
    record.HasMutated = true;
    record.MutationSerializationVersion = currentSerializationVersion_;
    ScheduleSave();
}

std::shared_ptr<PlayerPrefsAdapterSaveData> PlayerPrefsMutator::Serialize() {
    // The record itself, shared with the document: the next change copies it first.
    return record_.Snapshot();
}

void PlayerPrefsMutator::Deserialize(std::shared_ptr<PlayerPrefsAdapterSaveData> save, Engine::DateTime) {
    record_.Reset(std::move(save));
}

}  // namespace Thornvale::Bowfolk::Save
