/*
 * Turns the catalogue into the install list: one instance per entry, sorted by priority, then
 * stripped of modules whose build or platform mask lacks the product's bit.
 */
#include "framework/boot/module_searcher.h"

#include <algorithm>
#include <string>

#include "engine/di/type_name.h"
#include "engine/log/log.h"

namespace Thornvale::Core {

std::vector<std::unique_ptr<IModuleInstaller>> ModuleSearcher::FindActiveModules() const {
    std::vector<std::unique_ptr<IModuleInstaller>> modules;
    // Priority and masks are virtual calls on an instance, so even modules dropped below are
    // constructed first.
    for (const ModuleEntry* entry : catalog_->Entries()) modules.push_back(entry->create());

    std::stable_sort(modules.begin(), modules.end(), [](const auto& a, const auto& b) {
        return static_cast<int>(a->priority()) < static_cast<int>(b->priority());
    });
    std::erase_if(modules, [](const auto& m) { return !HasBit(m->supportedBuildType(), kProductBuild); });
    // With Android as 4, Mobile (6) and WebGL (5) contain that bit and stay, while IOS (2) goes.
    std::erase_if(modules,
                  [](const auto& m) { return !HasBit(m->supportedPlatformType(), kProductPlatform); });

    std::string names;
    for (const auto& module : modules) {
        if (!names.empty()) names += ", ";
        names += Engine::TypeName(typeid(*module));
    }
    Engine::Log::Info("<color=green>Active modules ordered by priority: {} </color>", names);
    return modules;
}

}  // namespace Thornvale::Core
