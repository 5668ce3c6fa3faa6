#pragma once
#include <memory>
#include <string_view>

#include "persistence/game_saves/legacy_player_prefs_mutator.h"
#include "persistence/game_saves/legacy_prefs_reader.h"
#include "persistence/saves/saveable_component.h"

namespace Thornvale::Bowfolk::Save {

// Base of a save component whose first save may come from the old key-value progress: in
// PrepareInitialSave a subclass checks MutationRequired() and then builds its record from the
// old keys with the reading operations below, else from its fresh-start values.
//
// The migration's own record is loaded in registration order like every other, so a component
// registered before it may be prepared while the mutator does not know yet that the move was
// done in an earlier run. After the load such a component takes its fresh record instead: a
// component missing from a later document never starts from the old keys again.
template <Saves::SaveDataType T>
class LegacySaveableComponent : public Saves::SaveableComponent<T> {
public:
    void Inject(Engine::Injector& injector) {
        Saves::SaveableComponent<T>::Inject(injector);
        playerPrefsMutator_ = injector.TryGet<PlayerPrefsMutator>();
        std::shared_ptr<Engine::IClock> clock;
        if (auto world = injector.TryGet<Engine::World>()) clock = world->sharedClock();
        reader_ = LegacyPrefsReader(injector.TryGet<Engine::Prefs>(), std::move(clock));
    }

    // Outside a container: where old progress is read from and who knows whether it is wanted.
    void UseLegacySources(std::shared_ptr<PlayerPrefsMutator> mutator, LegacyPrefsReader reader) {
        playerPrefsMutator_ = std::move(mutator);
        reader_ = std::move(reader);
    }

    PlayerPrefsMutator* playerPrefsMutator() const { return playerPrefsMutator_.get(); }

    // A subclass with its own post-load step calls this first.
    void OnPostLoad(Engine::TimeSpan timeSinceSave, Engine::DateTime utcNow) override {
        Saves::SaveableComponent<T>::OnPostLoad(timeSinceSave, utcNow);
        const bool redo = preparedFromOldKeys_ && !MutationPending();
        preparedFromOldKeys_ = false;
        if (redo) this->Deserialize(this->PrepareInitialSave(), utcNow);
    }

protected:
    // Old progress exists and has not been carried over yet.
    bool MutationRequired() const {
        const bool required = MutationPending();
        if (required) preparedFromOldKeys_ = true;
        return required;
    }

    int32_t GetInt(std::string_view key, int32_t defaultValue) const {
        return reader_.GetInt(key, defaultValue);
    }
    float GetFloat(std::string_view key, float defaultValue) const {
        return reader_.GetFloat(key, defaultValue);
    }
    bool GetBool(std::string_view key, bool defaultValue) const { return reader_.GetBool(key, defaultValue); }
    Engine::DateTime GetTimePrefs(std::string_view key,
                                  Engine::DateTime defaultValue = Engine::DateTime::MinValue) const {
        return reader_.GetTimePrefs(key, defaultValue);
    }
    Engine::DateTime GetTimeBinary(std::string_view key,
                                   Engine::DateTime defaultValue = Engine::DateTime::MinValue) const {
        return reader_.GetTimeBinary(key, defaultValue);
    }
    Engine::DateTime GetTimeExact(std::string_view key, std::string_view format) const {
        return reader_.GetTimeExact(key, format);
    }
    Engine::DateTime GetTimeExact(std::string_view key, Engine::DateTime defaultValue,
                                  std::string_view format) const {
        return reader_.GetTimeExact(key, defaultValue, format);
    }

private:
    bool MutationPending() const { return playerPrefsMutator_ && playerPrefsMutator_->MutationRequired(); }

    std::shared_ptr<PlayerPrefsMutator> playerPrefsMutator_;
    // The first record came from the old keys while the mutator's own record may not be loaded.
    mutable bool preparedFromOldKeys_ = false;
    LegacyPrefsReader reader_;
};

}  // namespace Thornvale::Bowfolk::Save
