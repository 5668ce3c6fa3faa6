#pragma once
#include <memory>
#include <utility>

#include "persistence/game_saves/legacy_saveable_component.h"
#include "persistence/saves/shared_save_record.h"

namespace Thornvale::Bowfolk::Save {

// Base of the game's flat save components: the state is one record T, which Serialize shares with
// the save document (it is copied only when changed while a save still holds it), and Deserialize
// takes the stored one whole (the time of the save does not matter). The
// first record may come from the old key-value progress (see LegacySaveableComponent).
template <Thornvale::Saves::SaveDataType T>
class FlatSaveComponent : public LegacySaveableComponent<T> {
public:
    std::shared_ptr<T> Serialize() override { return record_.Snapshot(); }
    void Deserialize(std::shared_ptr<T> save, Engine::DateTime /*lastSaveTime*/) override {
        record_.Reset(std::move(save));
        AfterDeserialize();
    }

protected:
    // Stores a value and asks for a save, also when the value is unchanged.
    template <typename V, typename U>
    void Store(V& field, U&& value) {
        field = std::forward<U>(value);
        this->ScheduleSave();
    }
    // Cleans a stored record up after it was taken.
    virtual void AfterDeserialize() {}

    const T& data() const { return record_.Get(); }
    // The record to change; hold the reference only for the change at hand.
    T& edit() { return record_.Edit(); }

private:
    Thornvale::Saves::SharedSaveRecord<T> record_;
};

}  // namespace Thornvale::Bowfolk::Save

// One saved property: `Name()` reads it, `SetName(value)` stores it and asks for a save.
// clang-format off
#define BOWFOLK_SAVE_PROPERTY(Type, Name)            \
    Type Name() const { return this->data().Name; }  \
    void Set##Name(Type value) { this->Store(this->edit().Name, value); }
// clang-format on
