/*
 * Finds the active modules of the world, or of a catalogue set by hand, and installs them into the
 * container. The installer keeps ownership of the modules it found, while InstallModules works on
 * plain pointers to them.
 */
#include "framework/boot/app_installer.h"

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "framework/boot/initializers_holder.h"
#include "framework/boot/module_searcher.h"

namespace Thornvale::Core {

void AppInstaller::InstallBindings(Engine::DiContainer& container) {
    // The container comes with its signal bus, so there is nothing to install for it here.
    modules_ = ModuleSearcher(catalog_ ? *catalog_ : ModuleCatalog::Of(world())).FindActiveModules();
    std::vector<IModuleInstaller*> modules;
    modules.reserve(modules_.size());
    for (const auto& module : modules_) modules.push_back(module.get());
    InstallModules(container, modules);
}

void AppInstaller::InstallModules(Engine::DiContainer& container,
                                  const std::vector<IModuleInstaller*>& modules) {
    // The holder's constructor asks every module for its initializer here, before any module has
    // been injected or installed, so a module must be able to make one by then.
    container.Bind<InitializersHolder>().FromInstance(std::make_shared<InitializersHolder>(modules));
    for (IModuleInstaller* module : modules) {
        Engine::Injector injector(container);
        module->InjectContextInstaller(injector);
        container.Install(module->contextInstaller());
    }
}

}  // namespace Thornvale::Core
