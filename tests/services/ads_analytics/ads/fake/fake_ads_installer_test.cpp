/*
 * Checks that installing the fake ads leaves a container with an ad provider alone, and fills one
 * that has none.
 */
#include "services/ads_analytics/ads/fake/fake_ads_installer.h"

#include <gtest/gtest.h>

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "services/ads_analytics/ads/fake/fake_ads_provider.h"
#include "services/ads_analytics/ads/fake/fake_ads_settings.h"
#include "services/ads_analytics/ads/fake/fake_ads_status.h"
#include "tests/services/ads_analytics/ads/scripted_ad_provider.h"

namespace {

using namespace Thornvale::Ads::Fake;

TEST(FakeAdsInstaller, BindsNothingWhereAProviderIsBoundAndTheFakeOneElsewhere) {
    {
        Engine::DiContainer container;
        // Has to come before the installer runs, because the installer looks at the bindings
        // present at that moment.
        container.Bind<Bowfolk::IAdProvider>().To<Bowfolk::Testing::ScriptedAdProvider>().AsSingle();
        FakeAdsInstaller().InstallBindings(container);
        // The settings and status must be missing too, so the installer skips everything and not
        // just the provider.
        EXPECT_FALSE(container.HasBinding<FakeAdsSettings>());
        EXPECT_FALSE(container.HasBinding<Status::FakeAdsStatus>());
    }
    Engine::DiContainer container;
    FakeAdsInstaller().InstallBindings(container);
    EXPECT_TRUE(container.HasBinding<Bowfolk::IAdProvider>());
    EXPECT_TRUE(container.HasBinding<Status::FakeAdsStatus>());
}

}  // namespace
