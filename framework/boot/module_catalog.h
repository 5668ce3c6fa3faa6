#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/world.h"
#include "engine/di/type_name.h"
#include "framework/boot/i_module_installer.h"
#include "framework/boot/module_order.h"

namespace Thornvale::Core {

// One module class as the catalogue knows it: the module mark of that class.
struct ModuleEntry {
    // The qualified class name ("Bowfolk::AppFlowInstaller"), for the module line.
    std::string name;
    // Place in discovery order (ModuleOrder).
    int discoveryOrder = ModuleOrder::kUnlisted;
    std::unique_ptr<IModuleInstaller> (*create)() = nullptr;
};

// A list of module classes in discovery order: by discovery key, equal keys in the order
// they were added. Adding a class twice keeps the first entry. The program's catalogue is its
// world's system, filled while the program starts by each layer's Register...Modules(catalog)
// (a static library drops object files that nothing references, so modules cannot register
// from static initialisers) and only read afterwards; a test fills a catalogue of its own.
class ModuleCatalog final : public Engine::WorldSystem {
public:
    ModuleCatalog() = default;
    explicit ModuleCatalog(Engine::World&) {}
    ModuleCatalog(const ModuleCatalog&) = delete;
    ModuleCatalog& operator=(const ModuleCatalog&) = delete;

    // The catalogue of the program that runs this world.
    static ModuleCatalog& Of(Engine::World& world) { return world.GetOrCreateSystem<ModuleCatalog>(); }

    template <typename T>
    bool Add(int discoveryOrder = ModuleOrder::kUnlisted) {
        static_assert(std::is_base_of_v<IModuleInstaller, T>, "a module implements IModuleInstaller");
        static_assert(!std::is_abstract_v<T>, "an abstract class is not a module");
        static_assert(std::is_default_constructible_v<T>, "a module needs a no-argument constructor");
        return Add(ModuleEntry{Engine::TypeName<T>(), discoveryOrder,
                               []() -> std::unique_ptr<IModuleInstaller> { return std::make_unique<T>(); }});
    }
    bool Add(ModuleEntry entry);

    // The entries in discovery order.
    std::vector<const ModuleEntry*> Entries() const;
    size_t size() const { return entries_.size(); }

private:
    std::vector<ModuleEntry> entries_;
};

}  // namespace Thornvale::Core
