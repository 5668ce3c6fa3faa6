/*
 * Pairs each component with the typed injector that moves its record in or out. AutoRegisterSaves
 * has to run first, because it fills both the owning list and the type index that InjectorFor
 * searches; until then every lookup throws. Loading and writing both go through InjectorFor and
 * leave the casts to the injector it finds.
 */
#include "persistence/saves/save_injector.h"

#include <fmt/core.h>

#include <typeindex>

#include "engine/di/type_name.h"
#include "engine/log/log.h"
#include "persistence/saves/save_error.h"

namespace Thornvale::Saves {

void SaveInjector::AutoRegisterSaves() {
    std::string text = "Register saves:\n";
    for (const SaveTypeInfo& info : catalogue_->types()) {
        // The first injector of a type wins, so calling this again adds none for types already
        // registered.
        if (byType_.contains(info.type)) {
            Engine::Log::Error("trying to add duplicate injector: {}, ignoring", info.typeName);
            continue;
        }
        injectors_.push_back(info.makeInjector());
        // The map only borrows the pointer. It stays valid as injectors_ grows, because the vector
        // moves its unique_ptrs and not the injectors themselves.
        byType_.emplace(info.type, injectors_.back().get());
        text += fmt::format("{} save are successfully registered\n", info.typeName);
    }
    Engine::Log::Info(text);
}

const SaveComponentInjector& SaveInjector::InjectorFor(ISaveable& saveable) const {
    const auto found = byType_.find(std::type_index(saveable.saveDataType()));
    if (found != byType_.end()) return *found->second;
    // A component that does not name its class may still take one of ours.
    for (const auto& injector : injectors_)
        if (injector->CanWorkWith(saveable)) return *injector;
    throw SaveError(fmt::format("No save injector found for type {} - probably, you forget to register type",
                                Engine::TypeName(typeid(saveable))));
}

bool SaveInjector::TryInjectSaves(const std::vector<std::shared_ptr<ISaveComponent>>& saves,
                                  ISaveable& saveable, Engine::DateTime lastSaveTime) {
    const SaveComponentInjector& injector = InjectorFor(saveable);
    // A record that is found but fails to deserialize gives false without PrepareInitial; only a
    // missing record starts the component fresh.
    if (auto save = injector.GetSaveToInject(saves)) return injector.TryInject(save, saveable, lastSaveTime);
    saveable.PrepareInitial();
    return true;
}

std::shared_ptr<ISaveComponent> SaveInjector::GetSave(ISaveable& saveable) {
    std::shared_ptr<ISaveComponent> save = InjectorFor(saveable).ExtractSave(saveable);
    if (!save) throw SaveError(fmt::format("Null came from {}", Engine::TypeName(typeid(saveable))));
    return save;
}

}  // namespace Thornvale::Saves
