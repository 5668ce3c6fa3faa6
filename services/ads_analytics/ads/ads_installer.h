#pragma once
#include <memory>

#include "framework/boot/module_installer.h"

namespace Engine {
class World;
}
namespace Thornvale::DebugPanel {
class DebugOptionsRouter;
}
namespace Thornvale::Ads {
class AdsConfig;
}
namespace Bowfolk {
class IAdvertiser;
class IInterstitialAvailability;
class IRewardedAvailability;
}  // namespace Bowfolk

namespace Thornvale::Ads {

// The advertising module: declares the ten ad signals and binds the facade, the disabler, the
// history, the capping and the three switches. It installs after the provider modules, which
// bind IAdProvider; AdsConfig comes from the config module.
class AdsInstaller final : public Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
    Core::Priority priority() const override { return Core::Priority::Low; }
    std::shared_ptr<Core::IModuleInitializer> moduleInitializer() override;

    // Applies the configured switches, starts the facade and registers its debug entries.
    class Initializer final : public Core::IModuleInitializer {
    public:
        static constexpr const char* kInterstitialsToggle = "Interstitials enabled";
        static constexpr const char* kRewardedToggle = "Rewarded enabled";
        static constexpr const char* kBannerGroup = "Ad banner control";
        static constexpr const char* kShowGroup = "Show interstitial and rewarded";

        void Inject(Engine::Injector& injector) override;
        Engine::Task<void> Prepare() override;

        std::shared_ptr<::Bowfolk::IAdvertiser> Advertiser;
        std::shared_ptr<DebugPanel::DebugOptionsRouter> DebugOptionsRouter;
        std::shared_ptr<::Bowfolk::IInterstitialAvailability> InterstitialsAvailability;
        std::shared_ptr<::Bowfolk::IRewardedAvailability> RewardedAvailability;
        std::shared_ptr<AdsConfig> Config;

    private:
        Engine::World* world_ = nullptr;
    };
};

}  // namespace Thornvale::Ads
