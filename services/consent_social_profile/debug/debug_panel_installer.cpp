/*
 * Wires the debug tools into the container and registers three options that drive them.
 * InstallBindings declares the shared objects; the Initializer then collects what it needs in
 * Inject and builds the options in Prepare. Inject has to run first, because the option callbacks
 * copy the pointers it fills in. From then on a changed option calls its callback, which sets the
 * time scale or hands the value to a view's controller.
 */
#include "services/consent_social_profile/debug/debug_panel_installer.h"

#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/routines/tasks.h"
#include "framework/commands/binder_extensions.h"
#include "framework/tools/debug/debug_options_router.h"
#include "services/consent_social_profile/debug/debug_button.h"
#include "services/consent_social_profile/debug/debug_console.h"
#include "services/consent_social_profile/debug/debug_panel.h"
#include "services/consent_social_profile/debug/debug_panel_factory.h"
#include "services/consent_social_profile/debug/debug_tab_settings.h"
#include "services/consent_social_profile/debug/debug_tools_placer.h"
#include "services/consent_social_profile/debug/debug_view_parameter_controllers.h"

namespace Thornvale::DebugPanel {

void DebugPanelInstaller::InstallBindings(Engine::DiContainer& container) {
    Core::FromResourceSettings(container.Bind<DebugTabSettings>());
    container.Bind<IDebugPanelFactory>().To<DebugPanelFactory>().AsSingle();
    // Each controller is bound under two types that share one instance. The Initializer asks for
    // the concrete class, while a view asks for the DebugViewParameterController base, so both
    // must reach the same object for an option's value to arrive at the view.
    container.Bind<DebugButtonVisibilityController, DebugViewParameterController<DebugButton, bool>>()
        .To<DebugButtonVisibilityController>()
        .AsSingle();
    container.Bind<DebugPanelAlphaController, DebugViewParameterController<DebugPanel, float>>()
        .To<DebugPanelAlphaController>()
        .AsSingle();
    container
        .Bind<DebugConsolePopUpVisibilityController, DebugViewParameterController<DebugConsolePopUp, bool>>()
        .To<DebugConsolePopUpVisibilityController>()
        .AsSingle();
    BindDebugOptions(container);
    // The ring records from start-up on, so the console shows how the run began; a release build
    // has no console and keeps no line.
    container.Bind<DebugConsoleLog>()
        .FromMethod([] {
            return std::make_shared<DebugConsoleLog>(kKeepDebugOptions ? DebugConsoleLog::kCapacity : 0);
        })
        .AsSingle()
        .NonLazy();
    container.Bind<Engine::IInitializable>().To<DebugToolsPlacer>().AsSingle();
}

std::shared_ptr<Core::IModuleInitializer> DebugPanelInstaller::moduleInitializer() {
    return std::make_shared<Initializer>();
}

void DebugPanelInstaller::Initializer::Inject(Engine::Injector& injector) {
    // Every dependency is optional: a missing one stays null and is tested where it is used.
    Router = injector.TryGet<DebugOptionsRouter>();
    AlphaController = injector.TryGet<DebugPanelAlphaController>();
    ButtonVisibility = injector.TryGet<DebugButtonVisibilityController>();
    ConsoleVisibility = injector.TryGet<DebugConsolePopUpVisibilityController>();
    if (auto world = injector.TryGet<Engine::World>()) world_ = world.get();
}

Engine::Task<void> DebugPanelInstaller::Initializer::Prepare() {
    if (Router) {
        // The range runs from 0, where scaled time stands still, to 3, three times normal speed; 1
        // is the normal pace.
        auto timeScale = std::make_shared<FloatOption>();
        timeScale->Name = kTimeScale;
        timeScale->Min = 0.0f;
        timeScale->Max = 3.0f;
        timeScale->Default = 1.0f;
        timeScale->OnValueChanged = [world = world_](float value) {
            if (world) world->time().SetTimeScale(value);
        };
        Router->AddOption(timeScale);

        auto button = std::make_shared<ToggleOption>();
        button->Name = kVisibleButton;
        button->Default = true;
        // The callback holds its own shared pointer to the controller instead of this initializer,
        // so it stays valid after the initializer is gone. The controller's value starts as false,
        // apart from the option's default of true, and follows the option through SetValue.
        button->OnValueChanged = [controller = ButtonVisibility](bool value) {
            if (controller) controller->SetValue(value);
        };
        Router->AddOption(button);

        auto console = std::make_shared<ToggleOption>();
        console->Name = kVisibleConsole;
        console->Default = true;
        console->OnValueChanged = [controller = ConsoleVisibility](bool value) {
            if (controller) controller->SetValue(value);
        };
        Router->AddOption(console);
    }
    // Preparation ends one frame after the options are added; without a world there is no frame to
    // wait for and it ends at once.
    if (world_) {
        Engine::Task<void> frame = Engine::Tasks::NextFrame(*world_);
        co_await frame;
    }
}

}  // namespace Thornvale::DebugPanel
