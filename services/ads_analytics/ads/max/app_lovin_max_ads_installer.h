#pragma once
#include <memory>

#include "framework/boot/module_installer.h"

namespace Engine {
class World;
}
namespace Thornvale::DebugPanel {
class DebugOptionsRouter;
}

namespace Thornvale::Ads::Max {

class AppLovinMaxAdProvider;

// The phones' ad provider module: the SDK settings, the SDK (here its stand-in: settings
// "Settings/AdvertiserStandInSettings" overridden by ads.json in the data directory, which also
// keeps trace/ads.jsonl) and the adapter as IAdProvider. Installs before the fake provider's
// module and the ads module.
class AppLovinMaxAdsInstaller final : public Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
    Core::PlatformType supportedPlatformType() const override { return Core::PlatformType::Mobile; }
    Core::Priority priority() const override { return Core::Priority::High; }
    std::shared_ptr<Core::IModuleInitializer> moduleInitializer() override;

    // Registers the button that opens the SDK's mediation debugger.
    class Initializer final : public Core::IModuleInitializer {
    public:
        static constexpr const char* kDebuggerGroup = "Applovin MAX SDK Debugger";

        void Inject(Engine::Injector& injector) override;
        Engine::Task<void> Prepare() override;

        std::shared_ptr<DebugPanel::DebugOptionsRouter> DebugOptionsRouter;
        std::shared_ptr<AppLovinMaxAdProvider> Provider;

    private:
        Engine::World* world_ = nullptr;
    };
};

}  // namespace Thornvale::Ads::Max
