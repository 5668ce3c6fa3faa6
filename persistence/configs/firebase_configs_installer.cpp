#include "persistence/configs/firebase_configs_installer.h"

#include "engine/di/di_container.h"
#include "framework/boot/startup_steps/pending_startup_steps.h"
#include "framework/commands/command_type.h"
#include "persistence/configs/firebase_ab_group_service.h"
#include "persistence/configs/firebase_config_fetcher.h"
#include "persistence/configs/process_firebase_ab_groups_command.h"
#include "platform/remote_config/remote_config.h"
#include "platform/remote_config/remote_config_installer.h"

namespace Thornvale::Configs::Firebase {

void FirebaseConfigsInstaller::InstallBindings(Engine::DiContainer& container) {
    if (!container.HasBinding<Platform::RemoteConfig>()) {
        Platform::RemoteConfigInstaller client;
        container.Install(client);
    }
    container.Bind<IConfigFetcher>().To<FirebaseConfigFetcher>().AsSingle();
    // The Firebase module, which installs first, registers the test groups' service; a start-up
    // without that module (the configs' own boots) still has one for step 16.
    if (!container.HasBinding<::Bowfolk::Firebase::FirebaseAbGroupService>())
        container.Bind<::Bowfolk::Firebase::FirebaseAbGroupService>().AsSingle();
    if (!container.HasBinding<Core::CommandReplacement<::Bowfolk::ProcessFirebaseAbGroupsStep>>())
        Core::BindCommandReplacement<::Bowfolk::ProcessFirebaseAbGroupsStep,
                                     ::Bowfolk::Firebase::ProcessFirebaseAbGroupsCommand>(container);
}

}  // namespace Thornvale::Configs::Firebase
