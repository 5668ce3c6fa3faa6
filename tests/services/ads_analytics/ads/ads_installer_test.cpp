/*
 * Checks the ads module as a whole: what its installer declares and binds, and what its
 * initializer does with the config, the ad provider and the debug panel. AdsModuleRun fills a
 * container, lets the installer add its bindings, then injects and runs the initializer, stepping
 * the world until its task ends. The tests then resolve the services from that container and work
 * the debug entries, while the scripted provider records the calls that reach it.
 */
#include "services/ads_analytics/ads/ads_installer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/io/prefs.h"
#include "framework/tools/debug/debug_options_router.h"
#include "persistence/game_configs/ads_config.h"
#include "services/ads_analytics/ads/ad_availability.h"
#include "services/ads_analytics/contracts/ad_signals.h"
#include "services/ads_analytics/contracts/i_advertiser.h"
#include "tests/engine/io/temp_directory.h"
#include "tests/services/ads_analytics/ads/scripted_ad_provider.h"

namespace {

using namespace Bowfolk;
using Thornvale::Ads::AdsInstaller;
using Thornvale::DebugPanel::DebugOptionsRouter;

// The ads module installed over a scripted provider and a config, then its initializer run as the
// module-initialisation step runs it.
struct AdsModuleRun {
    explicit AdsModuleRun(const std::filesystem::path& prefsFile) {
        // Set before the initializer runs, which copies it into the availability switch. Rewarded
        // ads keep their default, so the two switches end up different and a mix-up between them
        // would show.
        config->InterstitialEnabled = false;
        container.Bind<Engine::World>().FromInstance(world);
        container.Bind<Engine::Prefs>().FromInstance(std::make_shared<Engine::Prefs>(prefsFile));
        container.Bind<Thornvale::Ads::AdsConfig>().FromInstance(config);
        container.Bind<IAdProvider>().FromInstance(provider);
        Thornvale::DebugPanel::BindDebugOptions(container);
        installer.InstallBindings(container);
        Engine::Injector injector(container);
        auto initializer = installer.moduleInitializer();
        initializer->Inject(injector);
        // Prepare returns an unfinished task that goes on only as the world steps, so without the
        // Step below it would never complete.
        Engine::Task<void> prepared = initializer->Prepare();
        EXPECT_FALSE(prepared.IsCompleted()) << "it waits one frame";
        world.Step(2);
        EXPECT_TRUE(prepared.IsCompletedSuccessfully());
        router = container.Resolve<DebugOptionsRouter>();
    }

    // Declared first and so destroyed last, after the container that was given it.
    Engine::World world;
    Engine::DiContainer container;
    AdsInstaller installer;
    std::shared_ptr<Thornvale::Ads::AdsConfig> config = std::make_shared<Thornvale::Ads::AdsConfig>();
    std::shared_ptr<Testing::ScriptedAdProvider> provider = std::make_shared<Testing::ScriptedAdProvider>();
    std::shared_ptr<DebugOptionsRouter> router;
};

TEST(AdsInstaller, InstallsAfterTheProvidersAndDeclaresTheTenSignals) {
    AdsInstaller installer;
    EXPECT_EQ(installer.priority(), Thornvale::Core::Priority::Low);
    // Holds no config, provider or world: declaring the signals needs none of them, since they are
    // only looked up once something is resolved.
    Engine::DiContainer container;
    installer.InstallBindings(container);
    const Engine::SignalBus& bus = container.signalBus();
    EXPECT_TRUE(bus.IsDeclared<RewardedAdWatched>());
    EXPECT_TRUE(bus.IsDeclared<RewardedAdRequested>());
    EXPECT_TRUE(bus.IsDeclared<RewardedAdStarted>());
    EXPECT_TRUE(bus.IsDeclared<InterstitialAdWatched>());
    EXPECT_TRUE(bus.IsDeclared<InterstitialAdStarted>());
    EXPECT_TRUE(bus.IsDeclared<InterstitialAdRequested>());
    EXPECT_TRUE(bus.IsDeclared<BannerRequested>());
    EXPECT_TRUE(bus.IsDeclared<BannerStarted>());
    EXPECT_TRUE(bus.IsDeclared<BannerWatched>());
    EXPECT_TRUE(bus.IsDeclared<AdsInitializationStart>());
}

TEST(AdsInstaller, TheInitializerAppliesTheConfiguredSwitchesStartsTheFacadeAndAddsItsFourDebugEntries) {
    Engine::Testing::TempDirectory dir;
    AdsModuleRun run(dir.path() / "prefs.json");
    auto interstitials = run.container.Resolve<IInterstitialAvailability>();
    auto rewarded = run.container.Resolve<IRewardedAvailability>();
    EXPECT_FALSE(interstitials->IsAvailable());
    EXPECT_TRUE(rewarded->IsAvailable());
    // The provider is started exactly once, by the initializer and not by the tests.
    EXPECT_EQ(run.provider->starts, 1);

    std::vector<std::string> toggles;
    // Names are gathered in the router's order, so these comparisons fix the order of the entries
    // as well as their number.
    for (const auto& option : run.router->toggleOptions->Options) toggles.push_back(option->Name);
    EXPECT_EQ(toggles, (std::vector<std::string>{"Interstitials enabled", "Rewarded enabled"}));
    std::vector<std::string> groups;
    for (const auto& option : run.router->invokableOptions->Options) groups.push_back(option->Name);
    EXPECT_EQ(groups, (std::vector<std::string>{"Ad banner control", "Show interstitial and rewarded"}));

    // The toggles drive the switches and start from them.
    const auto& interstitialToggle = run.router->toggleOptions->Options[0];
    // False comes from InterstitialEnabled in the config, by way of the switch. Setting the toggle
    // changes the same availability object that was resolved above, so no new lookup is needed.
    EXPECT_FALSE(interstitialToggle->GetValue());
    interstitialToggle->SetValue(true);
    EXPECT_TRUE(interstitials->IsAvailable());
    // "Show inter" asks without a level, then shows; "Show rewarded" the same.
    run.config->ShowBanner = true;
    // Runs each button of each group in order, the banner group first. Interstitials were switched
    // on through the toggle just before.
    for (const auto& group : run.router->invokableOptions->Options)
        for (const auto& invocation : group->InvocationsList) invocation.OnInvoked();
    // The list is the provider's whole record, so it also shows that nothing was asked during
    // initialisation. For both full-screen formats the question whether an ad is ready comes
    // before the call that shows it, under the same placement name.
    EXPECT_EQ(run.provider->asked,
              (std::vector<std::string>{"show banner", "hide banner", "interstitial? TestInter",
                                        "show interstitial TestInter", "rewarded? TestRewarded",
                                        "show rewarded TestRewarded"}));
}

}  // namespace
