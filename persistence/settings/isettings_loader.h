#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/routines/task.h"
#include "persistence/settings/settings.h"

namespace Thornvale::Settings {

// Loads every settings asset found at each path, in path order.
class ISettingsLoader {
public:
    virtual ~ISettingsLoader() = default;
    // Faults when a request for a path fails.
    virtual Engine::Task<std::vector<std::shared_ptr<Settings>>> Load(std::vector<std::string> paths) = 0;
};

}  // namespace Thornvale::Settings
