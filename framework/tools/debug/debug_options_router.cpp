/*
 * Routes debug options to one of three lists by their static type and sets up the bindings behind
 * that. BindDebugOptions has to run before the container resolves the router, and Inject before
 * the first AddOption, which dereferences the list pointers unchecked.
 */
#include "framework/tools/debug/debug_options_router.h"

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/io/prefs.h"

namespace Thornvale::DebugPanel {

void DebugOptionsRouter::Inject(Engine::Injector& injector) {
    floatOptions = injector.Get<FloatOptions>();
    toggleOptions = injector.Get<ToggleOptions>();
    invokableOptions = injector.Get<InvokableOptions>();
}

// Overload resolution picks the list. Ownership moves on to it, and the list itself decides
// whether to keep, drop or merely initialise the option.
void DebugOptionsRouter::AddOption(std::shared_ptr<FloatOption> option) {
    floatOptions->AddOption(std::move(option));
}
void DebugOptionsRouter::AddOption(std::shared_ptr<ToggleOption> option) {
    toggleOptions->AddOption(std::move(option));
}
void DebugOptionsRouter::AddOption(std::shared_ptr<InvokableOption> option) {
    invokableOptions->AddOption(std::move(option));
}

// The pointer tests come first, so a router not yet injected answers false instead of
// dereferencing null.
bool DebugOptionsRouter::IsLive() const {
    return floatOptions && toggleOptions && invokableOptions && floatOptions->keepsOptions() &&
           toggleOptions->keepsOptions() && invokableOptions->keepsOptions();
}

void BindDebugOptions(Engine::DiContainer& container) {
    // A factory is needed since the constructor takes a Prefs reference. The list stores its
    // address, so the preferences must outlive the list.
    container.Bind<FloatOptions>()
        .FromMethod([](Engine::Injector& injector) {
            return std::make_shared<FloatOptions>(*injector.Get<Engine::Prefs>());
        })
        .AsSingle();
    container.Bind<ToggleOptions>()
        .FromMethod([](Engine::Injector& injector) {
            return std::make_shared<ToggleOptions>(*injector.Get<Engine::Prefs>());
        })
        .AsSingle();
    container.Bind<InvokableOptions>()
        .FromMethod([](Engine::Injector& injector) {
            return std::make_shared<InvokableOptions>(*injector.Get<Engine::Prefs>());
        })
        .AsSingle();
    container.Bind<DebugOptionsRouter>().AsSingle();
}

}  // namespace Thornvale::DebugPanel
