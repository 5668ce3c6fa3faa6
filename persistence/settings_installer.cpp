#include "persistence/settings_installer.h"

#include "engine/assets/asset_store.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "framework/boot/startup_steps/pending_startup_steps.h"
#include "framework/commands/command_type.h"
#include "persistence/game_configs/game_config_types.h"
#include "persistence/settings/addressables_loader.h"
#include "persistence/settings/initialize_settings_command.h"
#include "persistence/settings/isettings_provider.h"
#include "persistence/settings/resources_loader.h"
#include "persistence/settings/settings_config.h"
#include "persistence/settings/settings_provider.h"

namespace Thornvale::Settings {

void SettingsInstaller::InstallBindings(Engine::DiContainer& container) {
    Engine::World* world = container.world();
    if (!world) {
        Engine::Log::Error(
            "[SettingsInstaller] The container has no world, so no asset store; no settings are bound");
        return;
    }
    Engine::AssetStore& store = world->GetOrCreateSystem<Engine::AssetStore>();
    // The game's own settings classes first, so a registry bound before this module may replace one.
    auto types = std::make_shared<SettingsTypeRegistry>(Bowfolk::GameSettingsTypes());
    for (const auto& bound : container.ResolveAll<SettingsTypeRegistry>()) types->AddAll(*bound);
    if (types_) types->AddAll(*types_);

    const auto location = SettingsConfig::Load(store)->Location;
    switch (location) {
        case SettingsLocation::Addressables:
            container.Bind<ISettingsLoader>()
                .FromMethod(
                    [&store, types] { return std::make_shared<Loader::AddressablesLoader>(store, types); })
                .AsSingle();
            break;
        case SettingsLocation::Resources:
            container.Bind<ISettingsLoader>()
                .FromMethod(
                    [&store, types] { return std::make_shared<Loader::ResourcesLoader>(store, types); })
                .AsSingle();
            break;
        default:
            Engine::Log::Error(
                "[SettingsInstaller] SettingsConfig names the unknown location {}; no settings loader "
                "is bound and no settings will load",
                static_cast<int>(location));
            break;
    }
    container.Bind<ISettingsProvider>().To<SettingsProvider>().AsSingle();
    // Start-up step 10 of the sequence is this command.
    Core::BindCommandReplacement<::Bowfolk::InitializeSettingsStep, InitializeSettingsCommand>(container);
}

}  // namespace Thornvale::Settings
