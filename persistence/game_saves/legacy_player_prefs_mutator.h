#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/io/prefs.h"
#include "persistence/saves/saveable_component.h"
#include "persistence/saves/shared_save_record.h"

namespace Thornvale::Bowfolk::Save {

// The saved state of the one-time move of old key-value progress into the save document.
class PlayerPrefsAdapterSaveData final : public Saves::ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "PlayerPrefsAdapter";

    bool HasMutated = false;
    bool MutationCompleted = false;
    int32_t MutationSerializationVersion = 0;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("HasMutated", HasMutated);
        v.Field("MutationCompleted", MutationCompleted);
        v.Field("MutationSerializationVersion", MutationSerializationVersion);
    }
};

// Tells whether old key-value progress is on the device and remembers, in the save, that it has
// been carried over, so it is carried over exactly once. The old entries are never touched.
class PlayerPrefsMutator : public Saves::SaveableComponent<PlayerPrefsAdapterSaveData> {
public:
    // The entry whose positive value says an older version played here.
    static constexpr std::string_view kLevelsPlayedKey = "G_LevelsPlayed";

    PlayerPrefsMutator() = default;
    // Outside a container: the store and the save format version to stamp on completion.
    PlayerPrefsMutator(std::shared_ptr<Engine::Prefs> prefs, int32_t currentSerializationVersion)
        : prefs_(std::move(prefs)), currentSerializationVersion_(currentSerializationVersion) {}

    void Inject(Engine::Injector& injector);
    // Registers, then looks for old progress (once per start).
    void Initialize() override;

    bool HaveOldSave() const { return haveOldSave_; }
    bool MutationCompleted() const { return record_->MutationCompleted; }
    bool MutationRequired() const { return haveOldSave_ && !record_->MutationCompleted; }
    int32_t mutationSerializationVersion() const { return record_->MutationSerializationVersion; }

    // Marks the move done under the current save format version and asks for a save.
    void CompleteMutation();

    std::shared_ptr<PlayerPrefsAdapterSaveData> Serialize() override;
    void Deserialize(std::shared_ptr<PlayerPrefsAdapterSaveData> save,
                     Engine::DateTime lastSaveTime) override;

private:
    std::shared_ptr<Engine::Prefs> prefs_;
    int32_t currentSerializationVersion_ = 1;
    bool haveOldSave_ = false;
    Saves::SharedSaveRecord<PlayerPrefsAdapterSaveData> record_;
};

}  // namespace Thornvale::Bowfolk::Save
