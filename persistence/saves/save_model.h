#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/datetime/date_time.h"
#include "engine/di/type_name.h"
#include "persistence/saves/save_component.h"
#include "persistence/saves/save_error.h"

namespace Thornvale::Saves {

// The header of a save document: when it was written and by which format version.
class SerializationHeader {
public:
    // A header stamped `saveTimestamp` (UTC) with this build's format version.
    SerializationHeader(Engine::DateTime saveTimestamp, int32_t currentVersion)
        : saveTimestamp_(saveTimestamp), version_(currentVersion) {}

    Engine::DateTime SaveTimestamp() const { return saveTimestamp_; }
    int32_t Version() const { return version_; }

private:
    friend class SaveParser;  // only the document reader changes a header after creation
    Engine::DateTime saveTimestamp_;
    int32_t version_;
};

// The save document in memory: the header and the component records in order. Built on the
// main thread and then only read, also from the worker that writes it.
class SaveModel {
public:
    using Components = std::vector<std::shared_ptr<ISaveComponent>>;

    // `currentVersion` is this build's format version, against which the header is compared.
    SaveModel(SerializationHeader header, Components components, int32_t currentVersion)
        : header_(header), components_(std::move(components)), currentVersion_(currentVersion) {}

    const SerializationHeader& Header() const { return header_; }
    const Components& ComponentsList() const { return components_; }
    Engine::DateTime TimeStamp() const { return header_.SaveTimestamp(); }
    // The save was written by a newer build than this one.
    bool CameFromNewBuild() const { return currentVersion_ < header_.Version(); }

    // The first record of type T, or null.
    template <typename T>
    std::shared_ptr<T> Find() const {
        for (const auto& component : components_)
            if (auto typed = std::dynamic_pointer_cast<T>(component)) return typed;
        return nullptr;
    }
    // The first record of type T; throws SaveError when there is none.
    template <typename T>
    T& Get() const {
        auto found = Find<T>();
        if (!found) throw SaveError("The save holds no " + Engine::TypeName<T>());
        return *found;
    }

private:
    SerializationHeader header_;
    Components components_;
    int32_t currentVersion_;
};

}  // namespace Thornvale::Saves
