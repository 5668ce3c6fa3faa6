#include "services/ads_analytics/ads/max/app_lovin_max_ads_installer.h"

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/io/data_directory.h"
#include "engine/io/prefs.h"
#include "engine/routines/tasks.h"
#include "framework/commands/binder_extensions.h"
#include "framework/tools/debug/debug_options_router.h"
#include "platform/ads/advertiser_stand_in.h"
#include "services/ads_analytics/ads/max/app_lovin_max_ad_provider.h"
#include "services/ads_analytics/ads/max/app_lovin_max_settings.h"

namespace Thornvale::Ads::Max {

namespace {

// The bound data directory wins; otherwise the folder holding the prefs file serves, and with
// neither bound the path is empty.
std::filesystem::path DataDirectoryOf(Engine::Injector& injector) {
    if (auto directory = injector.TryGet<Engine::DataDirectory>()) return directory->root();
    if (auto prefs = injector.TryGet<Engine::Prefs>()) return prefs->file().parent_path();
    return {};
}

}  // namespace

void AppLovinMaxAdsInstaller::InstallBindings(Engine::DiContainer& container) {
    Core::FromResourceSettings(container.Bind<AppLovinMaxSettings>());
    // One instance answers for the concrete type, the SDK interface and the fixed tick. It is
    // built by hand because its settings come from the world's asset store together with the data
    // directory.
    container.Bind<Platform::AdvertiserStandIn, Platform::IMaxSdk, Engine::IFixedTickable>()
        .FromMethod([](Engine::Injector& injector) {
            auto world = injector.Get<Engine::World>();
            const std::filesystem::path data = DataDirectoryOf(injector);
            return std::make_shared<Platform::AdvertiserStandIn>(
                *world,
                Platform::AdvertiserStandIn::LoadSettings(world->GetOrCreateSystem<Engine::AssetStore>(),
                                                          data),
                data);
        })
        .AsSingle();
    container.Bind<AppLovinMaxAdProvider, ::Bowfolk::IAdProvider, Engine::ITickable>()
        .To<AppLovinMaxAdProvider>()
        .AsSingle();
}

std::shared_ptr<Core::IModuleInitializer> AppLovinMaxAdsInstaller::moduleInitializer() {
    return std::make_shared<Initializer>();
}

void AppLovinMaxAdsInstaller::Initializer::Inject(Engine::Injector& injector) {
    // All three lookups are optional, so the module still starts where the debug panel, the
    // provider or the world is not bound.
    DebugOptionsRouter = injector.TryGet<DebugPanel::DebugOptionsRouter>();
    Provider = injector.TryGet<AppLovinMaxAdProvider>();
    if (auto world = injector.TryGet<Engine::World>()) world_ = world.get();
}

Engine::Task<void> AppLovinMaxAdsInstaller::Initializer::Prepare() {
    if (DebugOptionsRouter) {
        auto debugger = std::make_shared<DebugPanel::InvokableOption>();
        debugger->Name = kDebuggerGroup;
        // The router keeps the option, so a strong pointer here would keep the provider alive with
        // it. Once the provider is gone, pressing the button does nothing.
        std::weak_ptr<AppLovinMaxAdProvider> weak = Provider;
        debugger->InvocationsList.emplace_back("Open SDK Debugger", [weak] {
            if (auto provider = weak.lock()) provider->ShowMediationDebugger();
        });
        DebugOptionsRouter->AddOption(debugger);
    }
    // Without a world there is no frame to wait for, and the task ends at once.
    if (world_) {
        Engine::Task<void> frame = Engine::Tasks::NextFrame(*world_);
        co_await frame;
    }
}

}  // namespace Thornvale::Ads::Max
