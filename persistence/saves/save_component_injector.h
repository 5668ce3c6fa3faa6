#pragma once
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/datetime/date_time.h"
#include "engine/di/type_name.h"
#include "engine/log/log.h"
#include "persistence/saves/save_error.h"
#include "persistence/saves/saveable.h"

namespace Thornvale::Saves {

// Moves records of one save-data type between the document and the component that owns them.
class SaveComponentInjector {
public:
    virtual ~SaveComponentInjector() = default;
    virtual bool CanWorkWith(ISaveable& saveable) const = 0;
    // Gives the record to the component; false when either is of another type or Deserialize failed.
    virtual bool TryInject(const std::shared_ptr<ISaveComponent>& save, ISaveable& saveable,
                           Engine::DateTime lastSaveTime) const = 0;
    // The first record of this injector's type, or null.
    virtual std::shared_ptr<ISaveComponent> GetSaveToInject(
        const std::vector<std::shared_ptr<ISaveComponent>>& saves) const = 0;
    // The component's record for writing. Throws SaveError when the component is of another type.
    virtual std::shared_ptr<ISaveComponent> ExtractSave(ISaveable& saveable) const = 0;
    // The save-data type, for duplicate checks and messages.
    virtual const std::type_info& saveType() const = 0;
};

// The injector of the save-data type T.
template <SaveDataType T>
class SaveComponentInjectorOf final : public SaveComponentInjector {
public:
    bool CanWorkWith(ISaveable& saveable) const override {
        return dynamic_cast<ISaveableOf<T>*>(&saveable) != nullptr;
    }

    bool TryInject(const std::shared_ptr<ISaveComponent>& save, ISaveable& saveable,
                   Engine::DateTime lastSaveTime) const override {
        auto typed = std::dynamic_pointer_cast<T>(save);
        auto* owner = dynamic_cast<ISaveableOf<T>*>(&saveable);
        if (!typed || !owner) return false;
        try {
            owner->Deserialize(std::move(typed), lastSaveTime);
            return true;
        } catch (const std::exception& e) {
            Engine::Log::Error("Error during deserializing: {}", DescribeError(e));
        } catch (...) {
            Engine::Log::Error("Error during deserializing: {}", DescribeError(std::current_exception()));
        }
        return false;
    }

    std::shared_ptr<ISaveComponent> GetSaveToInject(
        const std::vector<std::shared_ptr<ISaveComponent>>& saves) const override {
        for (const auto& save : saves)
            if (std::dynamic_pointer_cast<T>(save)) return save;
        return nullptr;
    }

    std::shared_ptr<ISaveComponent> ExtractSave(ISaveable& saveable) const override {
        auto* owner = dynamic_cast<ISaveableOf<T>*>(&saveable);
        if (!owner)
            throw SaveError(Engine::TypeName(typeid(saveable)) + " is not ISaveable<" +
                            Engine::TypeName<T>() + ">");
        return owner->Serialize();
    }

    const std::type_info& saveType() const override { return typeid(T); }
};

}  // namespace Thornvale::Saves
