#pragma once
#include <memory>
#include <typeindex>

#include "engine/routines/task.h"
#include "persistence/settings/settings.h"

namespace Thornvale::Settings {

// All settings assets by exact type, loaded once at start-up.
class ISettingsProvider {
public:
    virtual ~ISettingsProvider() = default;
    // Loads every settings asset and replaces the map as a whole; faults (keeping the old
    // map) when a request fails or two assets share a type.
    virtual Engine::Task<void> Load() = 0;
    // The asset of exactly that type, or empty.
    virtual std::shared_ptr<Settings> Get(std::type_index type) const = 0;

    template <typename T>
    std::shared_ptr<T> Get() const {
        return std::static_pointer_cast<T>(Get(typeid(T)));
    }
};

}  // namespace Thornvale::Settings
