/*
 * Connects the tutorial classes to the engine in three separate calls: component types go to the
 * registry, while the highlighting and pointer framework and the tutorial service go to a
 * container. The service is bound apart from the framework, so the two can live in containers of
 * different scope.
 */
#include "screens/tutorials/menu_tutorials_bindings.h"

#include <memory>

#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/scene/component_registry.h"
#include "framework/commands/binder_extensions.h"
#include "screens/tutorials/hero_tavern_tutorial.h"
#include "screens/tutorials/menu_tutorial_service.h"
#include "screens/tutorials/menu_tutorials_settings.h"
#include "screens/tutorials/statue_gods_tutorial.h"
#include "screens/tutorials/tap_hint_pointer.h"
#include "screens/tutorials/tap_hint_pointer_factory.h"
#include "screens/tutorials/tap_hint_pointer_settings.h"
#include "screens/tutorials/ui_highlight.h"
#include "screens/tutorials/ui_highlighting.h"
#include "screens/tutorials/ui_pointer_animation.h"

namespace Bowfolk {

// A component type listed here is known to the registry passed in; the call binds nothing in a
// container.
void RegisterMenuTutorialComponents(Engine::ComponentRegistry& registry) {
    registry.Register<StatueGodsTutorial>();
    registry.Register<UIHighlight>();
    registry.Register<TapHintPointer>();
    registry.Register<UIPointerAnimation>();
}

void BindMenuTutorialFramework(Engine::DiContainer& container) {
    // NonLazy creates the highlighting together with the container instead of at the first request
    // for it.
    container.Bind<UIHighlighting>().AsSingle().NonLazy();
    Thornvale::Core::FromResourceSettings(container.Bind<TapHintPointerSettings>());
    // Built by a method because the constructor takes the container itself. The settings come from
    // TryGet, so the factory may receive null for them.
    container.Bind<TapHintPointerFactory>()
        .FromMethod([](Engine::Injector& injector) {
            return std::make_shared<TapHintPointerFactory>(&injector.container(),
                                                           injector.TryGet<TapHintPointerSettings>());
        })
        .AsSingle();
}

void BindMenuTutorialService(Engine::DiContainer& container) {
    Thornvale::Core::FromResourceSettings(container.Bind<MenuTutorialsSettings>());
    // Bound under the interface, so users ask for IMenuTutorialService and share one instance.
    container.Bind<IMenuTutorialService>().To<MenuTutorialService>().AsSingle();
}

}  // namespace Bowfolk
