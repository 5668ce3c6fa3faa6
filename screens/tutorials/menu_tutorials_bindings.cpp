#include "screens/tutorials/menu_tutorials_bindings.h"

#include <memory>

#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "framework/commands/binder_extensions.h"
#include "framework/tools/debug/debug_options_router.h"
#include "persistence/game_saves/heroes_save.h"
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

void RegisterMenuTutorialComponents(Engine::ComponentRegistry& registry) {
    registry.Register<StatueGodsTutorial>();
    registry.Register<UIHighlight>();
    registry.Register<TapHintPointer>();
    registry.Register<UIPointerAnimation>();
}

#ifdef BOWFOLK_DEVELOPMENT
namespace {

// The tutorials' development commands, listed by the debug panel. Release builds have none:
// the tavern command takes a bought hero away.
class MenuTutorialDebugCommands final {
public:
    // The hero the tavern tutorial teaches.
    static constexpr const char* kTavernHero = "odysseus";

    void Inject(Engine::Injector& injector) {
        auto router = injector.TryGet<Thornvale::DebugPanel::DebugOptionsRouter>();
        if (!router) return;
        auto option = std::make_shared<Thornvale::DebugPanel::InvokableOption>();
        option->Name = "Tutorials";
        // Looked up when pressed: the saves are loaded well after the commands are listed.
        Engine::DiContainer* container = &injector.container();
        option->InvocationsList.emplace_back("ClearTavernTutorPrefs", [container] {
            Engine::Injector at(*container);
            auto heroes = at.TryGet<Thornvale::Bowfolk::Save::HeroesSave>();
            if (!heroes) {
                Engine::Log::Warning("[MenuTutorialDebugCommands] No heroes' save to clear");
                return;
            }
            HeroTavernTutorial::ClearTavernTutorPrefs(*heroes, at.TryGet<Engine::Prefs>().get(), kTavernHero);
        });
        router->AddOption(option);
    }
};

}  // namespace
#endif

void BindMenuTutorialFramework(Engine::DiContainer& container) {
    container.Bind<UIHighlighting>().AsSingle().NonLazy();
#ifdef BOWFOLK_DEVELOPMENT
    container.Bind<MenuTutorialDebugCommands>().AsSingle().NonLazy();
#endif
    Thornvale::Core::FromResourceSettings(container.Bind<TapHintPointerSettings>());
    container.Bind<TapHintPointerFactory>()
        .FromMethod([](Engine::Injector& injector) {
            return std::make_shared<TapHintPointerFactory>(&injector.container(),
                                                           injector.TryGet<TapHintPointerSettings>());
        })
        .AsSingle();
}

void BindMenuTutorialService(Engine::DiContainer& container) {
    Thornvale::Core::FromResourceSettings(container.Bind<MenuTutorialsSettings>());
    container.Bind<IMenuTutorialService>().To<MenuTutorialService>().AsSingle();
}

}  // namespace Bowfolk
