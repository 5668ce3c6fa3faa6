/*
 * Declares the consent-completed signal and binds the consent manager interface to an
 * implementation that needs no player input.
 */
#include "framework/boot/stand_ins/gdpr_installer.h"

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "framework/boot/consent_flow_completed.h"
#include "framework/boot/stand_ins/immediate_user_consent_manager.h"

namespace Thornvale::Gdpr {

void GDPRInstaller::InstallBindings(Engine::DiContainer& container) {
    // The bound manager does not fire this itself; it only runs StartFlow's callback.
    container.signalBus().DeclareSignal<ConsentFlowCompleted>();
    container.Bind<::Bowfolk::IUserConsentManager>().To<::Bowfolk::ImmediateUserConsentManager>().AsSingle();
}

}  // namespace Thornvale::Gdpr
