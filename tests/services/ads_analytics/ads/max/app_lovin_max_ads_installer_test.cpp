#include "services/ads_analytics/ads/max/app_lovin_max_ads_installer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/io/prefs.h"
#include "framework/boot/asset_resource_loader.h"
#include "framework/tools/debug/debug_options_router.h"
#include "platform/ads/advertiser_stand_in.h"
#include "services/ads_analytics/ads/fake/fake_ads_installer.h"
#include "services/ads_analytics/ads/fake/fake_ads_provider.h"
#include "services/ads_analytics/ads/max/app_lovin_max_ad_provider.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using Thornvale::Ads::Max::AppLovinMaxAdProvider;
using Thornvale::Ads::Max::AppLovinMaxAdsInstaller;

// The phones' provider module over the shipped settings, then the fake module after it, as the
// module order installs them.
TEST(AppLovinMaxAdsInstaller, BindsTheAdapterOverTheStandInSoTheFakeModuleBindsNothing) {
    AppLovinMaxAdsInstaller installer;
    EXPECT_EQ(installer.supportedPlatformType(), Thornvale::Core::PlatformType::Mobile);
    EXPECT_EQ(installer.priority(), Thornvale::Core::Priority::High);

    // Declared ahead of the container, so the directory outlives the Prefs bound there; locals are
    // destroyed in reverse order.
    Engine::Testing::TempDirectory data;
    Engine::World world;
    world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource());
    Engine::DiContainer container;
    container.SetWorld(world);
    container.Bind<Engine::World>().FromInstance(world);
    container.Bind<Engine::IResourceLoader>().FromInstance(
        std::make_shared<Bowfolk::AssetResourceLoader>(world.GetOrCreateSystem<Engine::AssetStore>()));
    container.Bind<Engine::Prefs>().FromInstance(std::make_shared<Engine::Prefs>(data.path() / "prefs.json"));
    Thornvale::DebugPanel::BindDebugOptions(container);
    installer.InstallBindings(container);
    Thornvale::Ads::Fake::FakeAdsInstaller().InstallBindings(container);

    auto provider = container.Resolve<Bowfolk::IAdProvider>();
    // The cast gives null for a provider of another class, so this checks the concrete type behind
    // the interface.
    EXPECT_NE(dynamic_cast<AppLovinMaxAdProvider*>(provider.get()), nullptr);
    // The absent settings show that the fake installer stepped back entirely, and did not merely
    // lose the provider binding.
    EXPECT_FALSE(container.HasBinding<Thornvale::Ads::Fake::FakeAdsSettings>());

    // The debug button opens the SDK's mediation debugger.
    Engine::Injector injector(container);
    auto initializer = installer.moduleInitializer();
    initializer->Inject(injector);
    Engine::Task<void> prepared = initializer->Prepare();
    world.Step(2);
    ASSERT_TRUE(prepared.IsCompletedSuccessfully());
    auto router = container.Resolve<Thornvale::DebugPanel::DebugOptionsRouter>();
    // ASSERT ends the test on a wrong count, so front() is not called on an empty list.
    ASSERT_EQ(router->invokableOptions->Options.size(), 1u);
    const auto& group = router->invokableOptions->Options.front();
    EXPECT_EQ(group->Name, "Applovin MAX SDK Debugger");
    ASSERT_EQ(group->InvocationsList.size(), 1u);
    EXPECT_EQ(group->InvocationsList.front().Name, "Open SDK Debugger");
    group->InvocationsList.front().OnInvoked();
    const std::string trace =
        Engine::Testing::ReadFile(container.Resolve<Platform::AdvertiserStandIn>()->traceFile());
    // The pattern has no space after the colon, matching compact JSON, and a failure prints the
    // whole trace.
    EXPECT_NE(trace.find(R"("call":"ShowMediationDebugger")"), std::string::npos) << trace;
}

}  // namespace
