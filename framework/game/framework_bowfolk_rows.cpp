/*
 * Supplies the binders for six project rows and six scene rows, and registers the three scene
 * installer components. Registering a row binds nothing yet: it stores a function that an
 * installer later calls with its own container, so this has to run before the installers do.
 * Running it again replaces each row with an equivalent function.
 */
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/lifecycle_interfaces.h"
#include "engine/scene/component_registry.h"
#include "framework/boot/internet_connection_checker.h"
#include "framework/game/bowfolk_bindings.h"
#include "framework/game/bowfolk_registration.h"
#include "framework/game/bowfolk_scene_installers.h"
#include "framework/game/scene_row_binding.h"
#include "framework/services/music_controller.h"
#include "framework/services/sound_manager.h"
#include "framework/services/taptic_manager.h"
#include "framework/ui/screen_registration.h"
#include "framework/ui/ui_controller.h"

namespace Bowfolk {

void RegisterFrameworkBowfolkBindings() {
    using Row = BowfolkBinding;
    using Thornvale::Sound::MusicController;
    using Thornvale::Sound::SoundManager;
    using Thornvale::Taptic::TapticManager;
    using Thornvale::UI::UIController;

    // The order of these calls does not matter, since the install follows the order of the enum.
    BowfolkBindings::Provide(Row::ContentLoader, &BindContentLoader);
    BowfolkBindings::Provide(Row::MusicController, [](Engine::DiContainer& container) {
        container.Bind<MusicController>().FromComponentInNewPrefab("MusicController").AsSingle();
    });
    BowfolkBindings::Provide(Row::FadeOverlay, &BindFadeOverlayProvider);
    BowfolkBindings::Provide(Row::UIController, &BindUIControllerProvider);
    BowfolkBindings::Provide(Row::UIWindowCache, &BindUIWindowCache);
    // Bound under the interface, so code that asks for IInternetConnectionChecker does not depend
    // on the class behind it.
    BowfolkBindings::Provide(Row::InternetConnectionChecker, [](Engine::DiContainer& container) {
        container.Bind<IInternetConnectionChecker>().To<InternetConnectionChecker>().AsSingle();
    });

    // Shared by the three scenes, which works because each installer lists a "uiController" field.
    const auto uiController = [](Engine::DiContainer& container, const ISceneFields& fields) {
        BindSceneInstance<UIController>(container, fields, "uiController");
    };
    // Used for the islands and main scenes only; the loader installer has no "soundManager" field
    // and its enum has no such row.
    const auto soundManager = [](Engine::DiContainer& container, const ISceneFields& fields) {
        BindSceneInstance<SoundManager, SoundManager, Engine::IInitializable>(container, fields, "soundManager");
    };
    // Provide takes its binder by value, so each row keeps its own copy and these local lambdas
    // may go out of scope.
    BowfolkBindings::Provide(LoaderSceneBinding::UIController, uiController);
    BowfolkBindings::Provide(IslandsSceneBinding::UIController, uiController);
    BowfolkBindings::Provide(IslandsSceneBinding::SoundManager, soundManager);
    BowfolkBindings::Provide(MainSceneBinding::UIController, uiController);
    BowfolkBindings::Provide(MainSceneBinding::SoundManager, soundManager);
    BowfolkBindings::Provide(MainSceneBinding::TapticManager, [](Engine::DiContainer& container,
                                                                  const ISceneFields& fields) {
        BindSceneInstance<TapticManager, TapticManager, Engine::IInitializable>(container, fields, "tapticManager");
    });
}

void RegisterBowfolkInstallerComponents() {
    // The common base is left out because it cannot be created on its own: its constructor is
    // protected and the binding step belongs to the derived classes.
    Engine::ComponentRegistry::Register<BowfolkLoaderInstaller>();
    Engine::ComponentRegistry::Register<BowfolkIslandsInstaller>();
    Engine::ComponentRegistry::Register<BowfolkMainInstaller>();
}

}  // namespace Bowfolk
