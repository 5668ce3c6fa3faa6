/*
 * Runs the update check at start-up and, when one is due, puts the prompt on screen and holds the
 * flow. Execute asks the system for a target version, finds a window already present in a loaded
 * scene, prepares it and listens for its postpone click. That click reaches OnClosed, which drops
 * the connection and unlocks. The early returns leave the command unlocked, so start-up goes on.
 */
#include "meta/force_update/flow/initialize_force_update_command.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "meta/force_update/force_update_save.h"
#include "meta/force_update/force_update_signals.h"
#include "meta/force_update/force_update_system.h"
#include "meta/force_update/view/force_update_window.h"
#include "persistence/game_configs/force_update_config.h"

namespace Bowfolk::ForceUpdate::Flow {

void InitializeForceUpdateCommand::Inject(Engine::Injector& injector) {
    System = injector.TryGet<Thornvale::ForceUpdate::ForceUpdateSystem>();
    Config = injector.TryGet<Thornvale::ForceUpdate::ForceUpdateConfig>();
    Save = injector.TryGet<Thornvale::ForceUpdate::ForceUpdateSave>();
    SignalBus = injector.TryGet<Engine::SignalBus>();
    // Kept as plain pointers for Execute, so the container and its world must outlive this
    // command's use of them.
    container_ = &injector.container();
    world_ = container_->world();
}

void InitializeForceUpdateCommand::Execute() {
    // These three are required; the signal bus is optional and is tested where it is used.
    if (!System || !Save || !Config) {
        Engine::Log::Error(
            "[InitializeForceUpdateCommand] The update module is not installed; no update check");
        return;
    }
    std::string target;
    if (!System->ShouldShowUpdate(target)) return;
    Save->MarkPromptShown(target);
    View::ForceUpdateWindow* window = FindWindow();
    if (!window) {
        Engine::Log::Warning(
            "[InitializeForceUpdateCommand] No update prompt in the loaded scenes; start-up goes on");
        return;
    }
    Lock();
    currentWindow_ = window;
    // FindWindow also returns inactive windows, so the prompt may have to be switched on first.
    if (!window->gameObject().activeSelf()) window->gameObject().SetActive(true);
    // The scene was injected before the modules bound what the prompt needs.
    if (container_) container_->Inject(*window);
    window->Setup(Config->Rewards, Config, target);
    Engine::Log::Info("[InitializeForceUpdateCommand] Showing the update prompt for version {}{}", target,
                      Config->IsForce ? " (forced)" : "");
    // Subscribed before the signal below is fired, so a listener that postpones the prompt at once
    // still releases the lock.
    closed_ = window->ClickedLater().Subscribe([this] { OnClosed(); });
    if (SignalBus) SignalBus->Fire(Thornvale::ForceUpdate::Flow::ShowForceUpdateWindow{target});
}

void InitializeForceUpdateCommand::OnClosed() {
    // OnClosed is public and may run with no prompt up; then it only unlocks.
    if (currentWindow_.Get()) {
        closed_.Disconnect();
        currentWindow_ = {};
    }
    Unlock();
}

View::ForceUpdateWindow* InitializeForceUpdateCommand::FindWindow() const {
    if (!world_) return nullptr;
    // The argument true brings inactive windows into the search, which a prompt waiting switched
    // off needs.
    for (View::ForceUpdateWindow* window : world_->FindObjectsOfType<View::ForceUpdateWindow>(true)) {
        const Engine::Scene* scene = window->gameObject().scene();
        // Passes over windows that have no scene or whose scene is not loaded.
        if (scene && scene->isLoaded()) return window;
    }
    return nullptr;
}

}  // namespace Bowfolk::ForceUpdate::Flow
