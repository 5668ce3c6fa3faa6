#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/di/type_name.h"
#include "persistence/saves/save_component_injector.h"

namespace Thornvale::Saves {

// One save-data class: its key, how to make, visit and inject it.
struct SaveTypeInfo {
    std::string key;
    std::type_index type = typeid(void);
    std::string typeName;  // qualified, for log lines
    std::shared_ptr<ISaveComponent> (*create)() = nullptr;
    void (*visit)(ISaveComponent& record, Engine::FieldVisitor& visitor) = nullptr;
    std::unique_ptr<SaveComponentInjector> (*makeInjector)() = nullptr;

    template <SaveDataType T>
    static SaveTypeInfo Of() {
        SaveTypeInfo info;
        info.key = std::string(T::kSaveKey);
        info.type = typeid(T);
        info.typeName = Engine::TypeName<T>();
        info.create = []() -> std::shared_ptr<ISaveComponent> { return std::make_shared<T>(); };
        info.visit = [](ISaveComponent& record, Engine::FieldVisitor& visitor) {
            static_cast<T&>(record).Visit(visitor);
        };
        info.makeInjector = []() -> std::unique_ptr<SaveComponentInjector> {
            return std::make_unique<SaveComponentInjectorOf<T>>();
        };
        return info;
    }
};

// The save-data classes a module contributes. A module binds one into the application container
// (container.Bind<SaveTypeList>().FromInstance(SaveTypeList::Of<EconomySaveData, ...>())); the save
// module gathers every list, in binding order, into the catalogue when the container starts.
class SaveTypeList {
public:
    template <SaveDataType... T>
    static std::shared_ptr<SaveTypeList> Of() {
        auto list = std::make_shared<SaveTypeList>();
        (list->Add<T>(), ...);
        return list;
    }
    template <SaveDataType T>
    SaveTypeList& Add() {
        types_.push_back(SaveTypeInfo::Of<T>());
        return *this;
    }
    const std::vector<SaveTypeInfo>& types() const { return types_; }

private:
    std::vector<SaveTypeInfo> types_;
};

// Every save-data class of the program with its key: what the document reader creates for a key,
// what the writer calls a record, and what the injectors are built from. Fixed once the container
// has started, so worker threads read it freely.
class SaveTypeCatalogue {
public:
    SaveTypeCatalogue() = default;
    explicit SaveTypeCatalogue(const std::vector<std::shared_ptr<SaveTypeList>>& lists);

    // Adds a class. A key outside the save document's key table, or one another class has taken,
    // is an error line and the class is left out. The same class again is kept, so the injectors
    // can report the duplicate.
    bool Add(const SaveTypeInfo& info);
    template <SaveDataType T>
    bool Add() {
        return Add(SaveTypeInfo::Of<T>());
    }

    // In the order added.
    const std::vector<SaveTypeInfo>& types() const { return types_; }
    const SaveTypeInfo* FindKey(std::string_view key) const;
    // The class exactly of this type (not a base or a subclass).
    const SaveTypeInfo* FindType(std::type_index type) const;

private:
    std::vector<SaveTypeInfo> types_;
    // The first class added under each type, so writing a document looks records up at once.
    std::unordered_map<std::type_index, size_t> byType_;
};

}  // namespace Thornvale::Saves
