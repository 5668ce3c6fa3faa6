/*
 * Creates the wallet debug panel under the screen controller's transform when the scene
 * initializes. A missing controller gives a warning and no panel, and a template that cannot be
 * made gives an error.
 */
#include "economy/wallet/debug/wallet_debug_placer.h"

#if BOWFOLK_DEVELOPMENT
#include "engine/core/game_object.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "framework/ui/ui_controller.h"

namespace Thornvale::Wallet::Debug {

WalletDebugPlacer::WalletDebugPlacer(Engine::Injector& injector) : container_(&injector.container()) {}

void WalletDebugPlacer::Initialize() {
    auto controller = container_->TryResolve<UI::UIController>();
    if (!controller) {
        Engine::Log::Warning("[WalletDebugPlacer] The scene has no screen controller; no wallet debug panel");
        return;
    }
    if (!container_->InstantiateTemplate(kTemplate, &controller->transform()))
        Engine::Log::Error("[WalletDebugPlacer] The wallet debug panel '{}' could not be made", kTemplate);
}

// Bound under the IInitializable interface, since Initialize is the call that places the panel;
// the constructor only remembers the container.
void BindWalletDebugPlacer(Engine::DiContainer& container) {
    container.Bind<Engine::IInitializable>().To<WalletDebugPlacer>().AsSingle();
}

}  // namespace Thornvale::Wallet::Debug
#endif
