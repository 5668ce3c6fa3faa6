/*
 * Registers the Firebase services and hands the start-up an initialiser that passes its Prepare on
 * to FirebaseManager. Bindings come first, then Inject fetches the manager, then Prepare uses it.
 */
#include "services/ads_analytics/analytics/bowfolk_firebase_installer.h"

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/lifecycle_interfaces.h"
#include "framework/commands/binder_extensions.h"
#include "persistence/configs/firebase_ab_group_service.h"
#include "services/ads_analytics/analytics/analytics_stand_in_bindings.h"
#include "services/ads_analytics/analytics/firebase_manager.h"
#include "services/ads_analytics/analytics/firebase_settings.h"

namespace Bowfolk {

void BowfolkFirebaseInstaller::InstallBindings(Engine::DiContainer& container) {
    Thornvale::Core::FromResourceSettings(container.Bind<FirebaseSettings>());
    // Makes only the bindings that are not there yet, so it does not matter if the analytics
    // module has called it before.
    Thornvale::Analytics::BindFirebaseStandIns(container);
    container.Bind<FirebaseManager, Engine::ITickable>().To<FirebaseManager>().AsSingle();
    // The remote test groups belong to Firebase; the fetcher module only reads the values.
    if (!container.HasBinding<Firebase::FirebaseAbGroupService>())
        container.Bind<Firebase::FirebaseAbGroupService>().AsSingle();
}

std::shared_ptr<Thornvale::Core::IModuleInitializer> BowfolkFirebaseInstaller::moduleInitializer() {
    return std::make_shared<Initializer>();
}

void BowfolkFirebaseInstaller::Initializer::Inject(Engine::Injector& injector) {
    // The member has the same name as its class and hides it here, hence the fully qualified type.
    FirebaseManager = injector.TryGet<::Bowfolk::FirebaseManager>();
}

Engine::Task<void> BowfolkFirebaseInstaller::Initializer::Prepare() {
    // The manager is null if Inject has not run or found none; start-up then goes on with a
    // completed task.
    if (!FirebaseManager) return Engine::Task<void>::CompletedTask();
    return FirebaseManager->Prepare();
}

}  // namespace Bowfolk
