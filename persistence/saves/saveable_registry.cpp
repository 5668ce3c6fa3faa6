/*
 * Keeps weak references in one vector and hands out strong ones, so components in a returned list
 * stay alive for as long as the caller holds that list.
 */
#include "persistence/saves/saveable_registry.h"

#include "engine/di/type_name.h"
#include "engine/log/log.h"

namespace Thornvale::Saves {

std::vector<std::shared_ptr<ISaveable>> SaveableRegistry::Saveables() const {
    std::vector<std::shared_ptr<ISaveable>> out;
    out.reserve(saveables_.size());
    for (const auto& weak : saveables_)
        if (auto live = weak.lock()) out.push_back(std::move(live));
    return out;
}

void SaveableRegistry::Register(ISaveable& saveable) {
    // For an object that no shared pointer owns, such as one on the stack, weak_from_this gives an
    // expired pointer instead of throwing.
    std::weak_ptr<ISaveable> weak = saveable.weak_from_this();
    if (weak.expired()) {
        Engine::Log::Error("[SaveableRegistry] {} is not owned through a shared pointer and cannot register",
                           Engine::TypeName(typeid(saveable)));
        return;
    }
    saveables_.push_back(std::move(weak));
}

}  // namespace Thornvale::Saves
