#pragma once
#include <memory>
#include <utility>

#include "persistence/game_saves/legacy_saveable_component.h"

namespace Thornvale::Bowfolk::Save {

// Base of the game's flat save components: the state is one record T, Serialize hands out a copy
// of it and Deserialize takes the stored one whole (the time of the save does not matter). The
// first record may come from the old key-value progress (see LegacySaveableComponent).
template <Thornvale::Saves::SaveDataType T>
class FlatSaveComponent : public LegacySaveableComponent<T> {
public:
    std::shared_ptr<T> Serialize() override { return std::make_shared<T>(data_); }
    void Deserialize(std::shared_ptr<T> save, Engine::DateTime /*lastSaveTime*/) override {
        data_ = save ? *save : T{};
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

    T data_;
};

}  // namespace Thornvale::Bowfolk::Save

// One saved property: `Name()` reads it, `SetName(value)` stores it and asks for a save.
// clang-format off
#define BOWFOLK_SAVE_PROPERTY(Type, Name)            \
    Type Name() const { return this->data_.Name; }   \
    void Set##Name(Type value) { this->Store(this->data_.Name, value); }
// clang-format on
