#include "persistence/configs_installer.h"

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/routines/tasks.h"
#include "framework/boot/startup_steps/pending_startup_steps.h"
#include "framework/commands/command_type.h"
#include "persistence/configs/apply_fetched_configs_command.h"
#include "persistence/configs/config_assets.h"
#include "persistence/configs/config_cache.h"
#include "persistence/configs/config_data_factory.h"
#include "persistence/configs/config_pipeline.h"
#include "persistence/configs/config_value_converters.h"
#include "persistence/configs/configs_configurator.h"
#include "persistence/configs/fetcher_availability.h"
#include "persistence/configs/init_configs_fetching_command.h"
#include "persistence/known_config_types.h"

namespace Thornvale::Configs {

void ConfigsInstaller::InstallBindings(Engine::DiContainer& container) {
    container.signalBus().DeclareSignal<ConfigsApplied>();
    container.Bind<JsonConvertersRegistry>()
        .To<Configurator::ConfigsConfigurator<JsonConverter>>()
        .AsSingle();
    container.Bind<Availability::FetcherAvailability>().AsSingle();
    container.Bind<IConfigFiller>().To<JsonConfigFiller>().AsSingle();
    container.Bind<Cache::ConfigDataFactory>().AsSingle();
    container.Bind<Cache::IConfigCache, Engine::IInitializable>().To<Cache::ConfigCache>().AsSingle();
    container.Bind<IConfigPipeline>().To<ConfigPipeline>().AsSingle();
    // Start-up steps 3 and 7 of the sequence are these commands.
    Core::BindCommandReplacement<::Bowfolk::InitConfigsFetchingStep, InitConfigsFetchingCommand>(container);
    Core::BindCommandReplacement<::Bowfolk::ApplyFetchedConfigsStep, ApplyFetchedConfigsCommand>(container);

    Engine::World* world = container.world();
    if (!world) {
        Engine::Log::Error(
            "[ConfigsInstaller] The container has no world, so no asset store; no configs are bound");
        return;
    }
    ConfigTypeRegistry types = KnownConfigTypes();
    for (const auto& bound : container.ResolveAll<ConfigTypeRegistry>()) types.AddAll(*bound);
    if (extraTypes_) types.AddAll(*extraTypes_);
    const Engine::AssetStore& store = world->GetOrCreateSystem<Engine::AssetStore>();
    for (const auto& config : LoadConfigAssets(store, ConfigsPath, types))
        types.Find(config->TypeName())->bind(container, config);
}

std::shared_ptr<Core::IModuleInitializer> ConfigsInstaller::moduleInitializer() {
    return std::make_shared<Initializer>();
}

void ConfigsInstaller::Initializer::Inject(Engine::Injector& injector) {
    ConfigsConfigurator = injector.Get<JsonConvertersRegistry>();
    world_ = injector.Get<Engine::World>().get();
}

Engine::Task<void> ConfigsInstaller::Initializer::Prepare() {
    for (auto& converter : CreateValueConverters()) ConfigsConfigurator->RegisterConverter(converter);
    if (world_) {
        Engine::Task<void> frame = Engine::Tasks::NextFrame(*world_);
        co_await frame;
    }
}

}  // namespace Thornvale::Configs
