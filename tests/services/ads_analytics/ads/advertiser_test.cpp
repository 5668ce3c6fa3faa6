#include "services/ads_analytics/ads/advertiser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/di/signal_bus.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "platform/ads/advertiser_stand_in.h"
#include "services/ads_analytics/ads/ad_capping.h"
#include "services/ads_analytics/ads/ad_disabler.h"
#include "services/ads_analytics/ads/ads_info_provider.h"
#include "services/ads_analytics/contracts/ad_signals.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using namespace Bowfolk;

// The facade over a stand-in mediation that answers at once, with a clock the test moves.
class AdvertiserTest : public ::testing::Test {
protected:
    AdvertiserTest() {
        Engine::WorldOptions options;
        options.clock = clock;
        world = std::make_unique<Engine::World>(options);
        Platform::AdvertiserStandInSettings settings;
        settings.delaySeconds = 0.0f;
        mediation = std::make_shared<Platform::AdvertiserStandIn>(*world, settings, std::filesystem::path());
        history = std::make_shared<AdsInfoProvider>(clock);
        capping = std::make_shared<AdCapping>(history, 0.0f);
        prefs = std::make_shared<Engine::Prefs>(dir.path() / "prefs.json");
        disabler = std::make_shared<AdDisabler>(prefs);
        bus->DeclareSignal<RewardedAdStarted>();
        bus->DeclareSignal<RewardedAdWatched>();
        advertiser = std::make_unique<Advertiser>(mediation, history, capping, disabler, bus);
        started = bus->Subscribe<RewardedAdStarted>(
            [this](const RewardedAdStarted& s) { log.push_back("start " + s.Placement); });
        watched = bus->Subscribe<RewardedAdWatched>([this](const RewardedAdWatched& s) {
            log.push_back("watched " + s.Placement + " " + std::string(ToString(s.Result)));
        });
    }
    AdWatchResult Show(const std::string& placement) {
        auto task = advertiser->ShowRewardedAd(placement);
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }

    Engine::Testing::TempDirectory dir;
    std::shared_ptr<Engine::VirtualClock> clock =
        std::make_shared<Engine::VirtualClock>(Engine::kUnixEpochTicks);
    std::unique_ptr<Engine::World> world;
    std::shared_ptr<Platform::AdvertiserStandIn> mediation;
    std::shared_ptr<AdsInfoProvider> history;
    std::shared_ptr<AdCapping> capping;
    std::shared_ptr<Engine::Prefs> prefs;
    std::shared_ptr<AdDisabler> disabler;
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::unique_ptr<Advertiser> advertiser;
    std::vector<std::string> log;
    Engine::Connection started;
    Engine::Connection watched;
};

TEST_F(AdvertiserTest, ARewardedAdAnswersByScopeLoadingAndOutcome) {
    struct Case {
        const char* name;
        AdDisableScope off;
        bool loaded;
        Platform::AdShowOutcome outcome;
        bool available;
        AdWatchResult result;
        std::vector<std::string> signals;
        size_t watchesRecorded;
    };
    const Case cases[] = {
        {"watched",
         AdDisableScope::None,
         true,
         Platform::AdShowOutcome::Watched,
         true,
         AdWatchResult::Watched,
         {"start p", "watched p Watched"},
         1},
        {"closed",
         AdDisableScope::None,
         true,
         Platform::AdShowOutcome::Closed,
         true,
         AdWatchResult::Closed,
         {"start p", "watched p Closed"},
         1},
        {"none loaded",
         AdDisableScope::None,
         false,
         Platform::AdShowOutcome::Watched,
         false,
         AdWatchResult::NotAvailable,
         {"start p", "watched p NotAvailable"},
         0},
        {"rewarded off",
         AdDisableScope::Rewarded,
         false,
         Platform::AdShowOutcome::Watched,
         true,
         AdWatchResult::Disabled,
         {},
         0},
        {"only other ads off",
         AdDisableScope::Ads,
         true,
         Platform::AdShowOutcome::Clicked,
         true,
         AdWatchResult::Clicked,
         {"start p", "watched p Clicked"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        const size_t before = history->watches().size();
        if (c.off != AdDisableScope::None) {
            ASSERT_TRUE(disabler->SetDisabled("purchase", c.off, true));
        }
        mediation->SetAdsLoaded(c.loaded);
        mediation->mutableSettings().result = c.outcome;
        EXPECT_EQ(advertiser->HasRewardedVideoAndNotCapped("p"), c.available);
        EXPECT_EQ(Show("p"), c.result);
        EXPECT_EQ(log, c.signals);
        EXPECT_EQ(history->watches().size() - before, c.watchesRecorded);
        if (c.off != AdDisableScope::None) {
            ASSERT_TRUE(disabler->SetDisabled("purchase", c.off, false));
        }
    }
}

TEST_F(AdvertiserTest, CappingWaitsThePlacementsOwnTimeElseTheGlobalOneAfterAnyWatch) {
    capping->SetGlobalSeconds(30.0f);
    capping->SetPlacementSeconds("win_screen_double", 120.0f);
    history->RegisterAdWatch("lose_screen_money", AdWatchResult::Watched, AdFormat::Rewarded);
    clock->Advance(10.0);
    EXPECT_TRUE(capping->IsCapped("skins_shop")) << "the global capping counts any placement's watch";
    EXPECT_FALSE(capping->IsCapped("win_screen_double")) << "its own capping counts only its own watches";
    EXPECT_FALSE(advertiser->HasRewardedVideoAndNotCapped("skins_shop"));
    EXPECT_TRUE(advertiser->HasInterstitialAndNotCapped("win_screen_double", 3));
    EXPECT_EQ(Show("win_screen_double"), AdWatchResult::Watched);
    clock->Advance(25.0);
    EXPECT_TRUE(capping->IsCapped("skins_shop")) << "25 s after the newest watch of any placement";
    EXPECT_TRUE(capping->IsCapped("win_screen_double")) << "25 s after its own watch";
    clock->Advance(10.0);
    EXPECT_FALSE(capping->IsCapped("skins_shop"));
    EXPECT_TRUE(capping->IsCapped("win_screen_double"));
    clock->Advance(100.0);
    EXPECT_FALSE(capping->IsCapped("win_screen_double"));
}

TEST_F(AdvertiserTest, AdsStayOffWhileAnySourceDisablesThemAndTheReasonsLastAcrossRuns) {
    ASSERT_TRUE(disabler->SetDisabled("no_ads_pack", AdDisableScope::Ads, true));
    ASSERT_TRUE(disabler->SetDisabled("vip", AdDisableScope::Ads, true));
    ASSERT_TRUE(disabler->SetDisabled("vip", AdDisableScope::Ads, false));
    EXPECT_TRUE(disabler->IsDisabled(AdDisableScope::Ads));
    EXPECT_FALSE(disabler->IsDisabled(AdDisableScope::Rewarded));
    EXPECT_FALSE(advertiser->HasInterstitialAndNotCapped("level_end", 5));
    auto interstitial = advertiser->ShowInterstitialAd("level_end");
    EXPECT_EQ(interstitial.Result(), AdWatchResult::Disabled);
    advertiser->ShowBanner(2);
    EXPECT_FALSE(mediation->bannerShown());

    AdDisabler nextRun(std::make_shared<Engine::Prefs>(dir.path() / "prefs.json"));
    EXPECT_TRUE(nextRun.IsDisabled(AdDisableScope::Ads));
    EXPECT_EQ(nextRun.reasons().size(), 1u);

    Engine::LogCapture capture;
    EXPECT_FALSE(disabler->SetDisabled("", AdDisableScope::Ads, true));
    EXPECT_FALSE(disabler->SetDisabled("x", AdDisableScope::None, true));
    EXPECT_FALSE(disabler->SetDisabled("x", static_cast<AdDisableScope>(4), true));
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 3u);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error,
                                 "A source id and a non-empty valid ad disable scope are required."));
}

TEST_F(AdvertiserTest, LoadingChangesReachTheFacadesAvailabilityEvent) {
    std::vector<bool> changes;
    auto connection =
        advertiser->RewardedAdAvailabilityChanged().Subscribe([&](bool v) { changes.push_back(v); });
    mediation->SetAdsLoaded(false);
    mediation->SetAdsLoaded(true);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_TRUE(advertiser->HasRewardedVideos());
}

}  // namespace
