/*
 * Binds a placeholder ad provider, its settings and its readiness status into the container. An
 * existing IAdProvider binding makes the whole install a no-op, so a real provider's module has to
 * run earlier.
 */
#include "services/ads_analytics/ads/fake/fake_ads_installer.h"

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "framework/commands/binder_extensions.h"
#include "services/ads_analytics/ads/fake/fake_ads_provider.h"
#include "services/ads_analytics/ads/fake/fake_ads_settings.h"
#include "services/ads_analytics/ads/fake/fake_ads_status.h"

namespace Thornvale::Ads::Fake {

void FakeAdsInstaller::InstallBindings(Engine::DiContainer& container) {
    if (container.HasBinding<::Bowfolk::IAdProvider>()) return;
    Core::FromResourceSettings(container.Bind<FakeAdsSettings>());
    container.Bind<::Bowfolk::IAdProvider, FakeAdsProvider>().To<FakeAdsProvider>().AsSingle();
    // Bound as ITickable too, since readiness is only reached through Tick.
    container.Bind<Status::FakeAdsStatus, Engine::ITickable>().To<Status::FakeAdsStatus>().AsSingle();
}

}  // namespace Thornvale::Ads::Fake
