#include "persistence/game_saves/legacy_player_prefs_mutator.h"

#include "engine/log/log.h"
#include "persistence/saves/serialization_version.h"

namespace Thornvale::Bowfolk::Save {

void PlayerPrefsMutator::Inject(Engine::Injector& injector) {
    SaveableComponent::Inject(injector);
    if (auto prefs = injector.TryGet<Engine::Prefs>()) prefs_ = std::move(prefs);
    if (auto version = injector.TryGet<Saves::SerializationVersion>())
        currentSerializationVersion_ = version->CurrentVersion();
}

void PlayerPrefsMutator::Initialize() {
    SaveableComponent::Initialize();
    haveOldSave_ = prefs_ && prefs_->GetInt(kLevelsPlayedKey, 0) > 0;
}

void PlayerPrefsMutator::CompleteMutation() {
    // A visible trace of the one-time move, for players' reports.
    if (haveOldSave_)
        Engine::Log::Info("[PlayerPrefsMutator] Progress from the old key-value store ({} levels played) is now in the save",
                          prefs_->GetInt(kLevelsPlayedKey, 0));
    mutationCompleted_ = true;
    hasMutated_ = true;
    mutationSerializationVersion_ = currentSerializationVersion_;
    ScheduleSave();
}

std::shared_ptr<PlayerPrefsAdapterSaveData> PlayerPrefsMutator::Serialize() {
    auto save = std::make_shared<PlayerPrefsAdapterSaveData>();
    save->HasMutated = hasMutated_;
    save->MutationCompleted = mutationCompleted_;
    save->MutationSerializationVersion = mutationSerializationVersion_;
    return save;
}

void PlayerPrefsMutator::Deserialize(std::shared_ptr<PlayerPrefsAdapterSaveData> save, Engine::DateTime) {
    hasMutated_ = save->HasMutated;
    mutationCompleted_ = save->MutationCompleted;
    mutationSerializationVersion_ = save->MutationSerializationVersion;
}

}  // namespace Thornvale::Bowfolk::Save
