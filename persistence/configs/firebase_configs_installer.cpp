#include "persistence/configs/firebase_configs_installer.h"

#include "engine/di/di_container.h"
#include "persistence/configs/firebase_ab_group_service.h"
#include "persistence/configs/firebase_config_fetcher.h"
#include "platform/remote_config/remote_config.h"
#include "platform/remote_config/remote_config_installer.h"

namespace Thornvale::Configs::Firebase {

void FirebaseConfigsInstaller::InstallBindings(Engine::DiContainer& container) {
    if (!container.HasBinding<Platform::RemoteConfig>()) {
        Platform::RemoteConfigInstaller client;
        container.Install(client);
    }
    container.Bind<IConfigFetcher>().To<FirebaseConfigFetcher>().AsSingle();
    if (!container.HasBinding<::Bowfolk::Firebase::FirebaseAbGroupService>())
        container.Bind<::Bowfolk::Firebase::FirebaseAbGroupService>().AsSingle();
}

}  // namespace Thornvale::Configs::Firebase
