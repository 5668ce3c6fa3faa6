// The interstitial and no-ads offer schedule of one visit to the mode, by attempt number.
#include "slingshot/services/slingshot_ads_schedule_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/di/signal_bus.h"
#include "slingshot/contracts/slingshot_signals.h"
#include "slingshot/gameplay/slingshot_game_settings.h"

namespace {

using SlingshotGame::SlingshotGameSettings;
using SlingshotGame::Services::SlingshotAdsScheduleService;

// One visit: a bus the service hears, launches and finished shots fired as the flow fires them.
struct Visit {
    // The signals are declared on the bus before the schedule is initialized on it. Without
    // settings the service is given null and works with its default schedule.
    explicit Visit(std::shared_ptr<const SlingshotGameSettings> settings = nullptr) {
        bus.DeclareSignal<SlingshotGame::SlingshotStuntmanLaunched>();
        bus.DeclareSignal<SlingshotGame::SlingshotLevelCompleting>();
        bus.DeclareSignal<SlingshotGame::SlingshotLevelFailing>();
        bus.DeclareSignal<SlingshotGame::ISlingshotLevelEnding>();
        schedule.Use(&bus, std::move(settings));
        schedule.Initialize();
    }
    // A test may have disposed the schedule already, so Dispose has to bear a second call.
    ~Visit() { schedule.Dispose(); }
    // Each launch carries the same level and values. The schedule's attempt number therefore comes
    // from counting the signals, not from what they hold.
    void Launch() { bus.Fire(SlingshotGame::SlingshotStuntmanLaunched(1, "Level_1", 0, 0, 0, 100.0f)); }
    void Finish(bool completed) {
        if (completed)
            bus.Fire(SlingshotGame::SlingshotLevelCompleting(50.0f, false));
        else
            bus.Fire(SlingshotGame::SlingshotLevelFailing(50.0f, false));
    }
    // Declared before the schedule so that it is destroyed after it: the service keeps a plain
    // pointer to this bus.
    Engine::SignalBus bus;
    SlingshotAdsScheduleService schedule;
};

// Attempts 1 to 10 of two visits with the default settings: '+' marks an attempt whose slot is due.
TEST(SlingshotAdsScheduleService, InterstitialsAndOffersFallDueByAttemptAndEveryVisitCountsAgain) {
    // The second turn makes a new Visit and expects the same two rows, so no count may carry over
    // from the first.
    for (int visitNumber = 1; visitNumber <= 2; ++visitNumber) {
        SCOPED_TRACE(visitNumber);
        Visit visit;
        EXPECT_FALSE(visit.schedule.ShouldShowInterstitial()) << "nothing launched yet";
        EXPECT_FALSE(visit.schedule.TryConsumeNoAdsOffer()) << "nothing finished yet";
        std::string interstitials;
        std::string offers;
        for (int attempt = 1; attempt <= 10; ++attempt) {
            visit.Launch();
            EXPECT_EQ(visit.schedule.AttemptsInSession(), attempt);
            // Asked between the launch and the end of the shot, when the current attempt is
            // already counted. The offer is asked for after the end, because it belongs to a
            // finished shot.
            interstitials += visit.schedule.ShouldShowInterstitial() ? '+' : '.';
            // The menu before the shot lands asks about the previous shot only.
            if (attempt > 1) {
                EXPECT_FALSE(visit.schedule.TryConsumeNoAdsOffer());
            }
            // Attempts 3, 6 and 9 fail and the others succeed. The offer due at attempt 6 thus
            // falls on a failed shot, which shows that both endings count.
            visit.Finish(attempt % 3 != 0);
            const bool offered = visit.schedule.TryConsumeNoAdsOffer();
            offers += offered ? '+' : '.';
            EXPECT_FALSE(visit.schedule.TryConsumeNoAdsOffer()) << "granted once per finished shot";
        }
        // By default the interstitial starts at attempt 2 and is due at each one after it. The
        // offer below starts at attempt 1 and returns five attempts later, at 6.
        EXPECT_EQ(interstitials, ".+++++++++");
        EXPECT_EQ(offers, "+....+....");
    }
}

TEST(SlingshotAdsScheduleService, SettingsBelowOneReadAsOneAndOthersShiftTheSchedule) {
    struct Case {
        const char* name;
        int interstitialFirst, interstitialInterval, offerFirst, offerInterval;
        const char* interstitials;
        const char* offers;
    };
    // An attempt is due when it has reached the first one and lies a whole number of intervals
    // past it. In the last row interstitials with 3 and 2 fall on attempts 3 and 5, and offers
    // with 2 and 3 on 2 and 5. Zero and negative values act as 1 and 1, so every attempt is due,
    // and an interval of zero does no harm.
    for (const Case& c :
         {Case{"zero", 0, 0, 0, 0, "++++++", "++++++"}, Case{"negative", -4, -1, -2, -9, "++++++", "++++++"},
          Case{"later and sparser", 3, 2, 2, 3, "..+.+.", ".+..+."}}) {
        SCOPED_TRACE(c.name);
        auto settings = std::make_shared<SlingshotGameSettings>();
        settings->interstitialFirstAttempt = c.interstitialFirst;
        settings->interstitialAttemptInterval = c.interstitialInterval;
        settings->noAdsOfferFirstAttempt = c.offerFirst;
        settings->noAdsOfferAttemptInterval = c.offerInterval;
        Visit visit(settings);
        std::string interstitials;
        std::string offers;
        for (int attempt = 1; attempt <= 6; ++attempt) {
            visit.Launch();
            interstitials += visit.schedule.ShouldShowInterstitial() ? '+' : '.';
            visit.Finish(true);
            offers += visit.schedule.TryConsumeNoAdsOffer() ? '+' : '.';
        }
        EXPECT_EQ(interstitials, c.interstitials);
        EXPECT_EQ(offers, c.offers);
    }
}

TEST(SlingshotAdsScheduleService, ADisposedScheduleNoLongerCounts) {
    Visit visit;
    visit.Launch();
    // The count reached before disposal stays readable. The launch and the finish below go
    // unheard, so the count remains 1 and no offer appears, although the default schedule has one
    // for the first finished shot.
    visit.schedule.Dispose();
    visit.Launch();
    visit.Finish(true);
    EXPECT_EQ(visit.schedule.AttemptsInSession(), 1);
    EXPECT_FALSE(visit.schedule.TryConsumeNoAdsOffer());
}

}  // namespace
