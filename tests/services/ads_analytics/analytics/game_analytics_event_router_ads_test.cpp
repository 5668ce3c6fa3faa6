// The router's advertising, reward, notification, interface, start-up and record events.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "collection/contracts/skins/skins.h"
#include "engine/log/log.h"
#include "services/ads_analytics/contracts/offer_analytics_context.h"
#include "tests/services/ads_analytics/analytics/game_analytics_event_router_rig.h"

namespace {

using Bowfolk::AdWatchResult;
using Bowfolk::GameEventParameters;
using RouterTesting::RouterRig;
using RouterTesting::Sent;
namespace S = Bowfolk::Signals;

// One request as the advertising facade announces it.
struct Request {
    // Chooses the signal: RewardedAdRequested when true, InterstitialAdRequested when false.
    bool rewarded;
    const char* placement;
    bool available;
};

void Fire(RouterRig& rig, const Request& r) {
    if (r.rewarded)
        rig.Fire(Bowfolk::RewardedAdRequested{r.placement, r.available});
    else
        rig.Fire(Bowfolk::InterstitialAdRequested{r.placement, r.available});
}

// "rewarded shop not_available" for each "video_ads_available" event.
std::vector<std::string> Availability(const RouterRig& rig) {
    std::vector<std::string> out;
    // The results of Find are used without a check, so each of these events must carry all three
    // parameters as text.
    for (const Sent& s : rig.Named("video_ads_available"))
        out.push_back(std::get<std::string>(*s.parameters.Find("ad_type")) + " " +
                      std::get<std::string>(*s.parameters.Find("placement")) + " " +
                      std::get<std::string>(*s.parameters.Find("result")));
    return out;
}

// An unavailable answer is left out when the last request of the same kind was also unavailable
// for the same placement. An available answer or another placement ends the run, so the next
// unavailable one is reported again.
TEST(GameAnalyticsEventRouterAds, ARunOfUnavailableAnswersForOnePlacementIsOneEventPerKind) {
    struct Case {
        const char* name;
        std::vector<Request> requests;
        std::vector<std::string> expected;
    };
    // In the first case five requests make three events: the second and third repeat the first,
    // the available one reports and ends the run, and the last starts a new one. Placements come
    // out normalised, "A" as "a" and "Level-End" as "level_end".
    const Case cases[] = {
        {"three unavailable, one available, one unavailable again",
         {{true, "shop", false},
          {true, "shop", false},
          {true, "shop", false},
          {true, "shop", true},
          {true, "shop", false}},
         {"rewarded shop not_available", "rewarded shop success", "rewarded shop not_available"}},
        {"another placement breaks the run",
         {{true, "A", false}, {true, "B", false}, {true, "B", false}},
         {"rewarded a not_available", "rewarded b not_available"}},
        {"each kind keeps its own last request",
         {{true, "A", false}, {false, "A", false}, {false, "A", false}},
         {"rewarded a not_available", "interstitial a not_available"}},
        {"available answers always report; an empty placement never does",
         {{false, "Level-End", true}, {false, "Level-End", true}, {false, "", false}, {false, "", false}},
         {"interstitial level_end success", "interstitial level_end success"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The router remembers the last request, so each case needs a new one.
        RouterRig rig;
        for (const Request& r : c.requests) Fire(rig, r);
        EXPECT_EQ(Availability(rig), c.expected);
    }
}

TEST(GameAnalyticsEventRouterAds, StartsAndWatchesReportTheirResultTextConnectionAndTheCurrentLevel) {
    struct Case {
        AdWatchResult result;
        const char* text;
    };
    // Watched and clicked keep a text of their own; the other three results all end up as
    // "canceled".
    const Case cases[] = {{AdWatchResult::Watched, "watched"},
                          {AdWatchResult::Clicked, "clicked"},
                          {AdWatchResult::Closed, "canceled"},
                          {AdWatchResult::NotAvailable, "canceled"},
                          {AdWatchResult::Disabled, "canceled"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The index counts from zero while the event counts from one, so 14 is reported as
        // level_number 15 in location_number 2.
        RouterRig rig(14);  // the fifth level of the second land, a boss
        // Shows up in the events as the text "false" under connection, not as a bool.
        rig.reachability->answer = Platform::NetworkReachability::NotReachable;
        rig.Fire(Bowfolk::RewardedAdStarted{"Win-X2"});
        rig.Fire(Bowfolk::RewardedAdWatched("Win-X2", c.result));
        rig.Fire(Bowfolk::InterstitialAdWatched("Level-End", c.result));
        // An ASSERT, because the lines below index the log and would read past its end if an event
        // were missing.
        ASSERT_EQ(rig.Names(),
                  (std::vector<std::string>{"video_ads_started", "video_ads_watch", "video_ads_watch"}));
        // A start has the four advertising parameters and no level; only the watch events add the
        // five that describe the current level.
        EXPECT_EQ((*rig.log)[0].parameters, (GameEventParameters{{"ad_type", "rewarded"},
                                                                 {"placement", "win_x2"},
                                                                 {"result", "start"},
                                                                 {"connection", "false"}}));
        EXPECT_EQ((*rig.log)[1].parameters, (GameEventParameters{{"ad_type", "rewarded"},
                                                                 {"placement", "win_x2"},
                                                                 {"result", c.text},
                                                                 {"connection", "false"},
                                                                 {"location_number", int32_t{2}},
                                                                 {"level_number", int32_t{15}},
                                                                 {"level_count", int32_t{0}},
                                                                 {"level_loop", int32_t{1}},
                                                                 {"level_type", "boss"}}));
        EXPECT_EQ(*(*rig.log)[2].parameters.Find("ad_type"),
                  Bowfolk::AnalyticsValue(std::string("interstitial")));
    }
    // A rig whose reachability answer is left alone counts as connected, which gives the opposite
    // text.
    RouterRig online;
    online.Fire(Bowfolk::InterstitialAdStarted{"level_end"});
    EXPECT_EQ(*(*online.log)[0].parameters.Find("connection"), Bowfolk::AnalyticsValue(std::string("true")));
}

// The id goes in through the setup, since the skin takes it from there; it is the name that the
// skin events are expected to send.
std::shared_ptr<Bowfolk::Skins::ISkin> NamedSkin(const char* id) {
    auto setup = std::make_shared<Bowfolk::Skins::ColorSkinSetup>();
    setup->id = id;
    auto skin = std::make_shared<Bowfolk::Skins::ColorSkin>();
    skin->Setup(setup);
    return skin;
}

// Each case fires one signal and expects exactly one event. The notification ids show three ways
// to a name: 2 becomes "DailyRewards2", 1000 becomes "PeriodicDynamic", and 1003 has no name and
// goes out as its own digits. A button click with an empty name is sent as "unknown".
TEST(GameAnalyticsEventRouterAds, RewardsPromptsNotificationsClicksAndSkinsSendTheirTexts) {
    using Thornvale::ForceUpdate::Flow::ShowForceUpdateWindow;
    struct Case {
        std::function<void(RouterRig&)> act;
        const char* event;
        GameEventParameters expected;
    };
    const Case cases[] = {
        {[](RouterRig& r) {
             // StarterPack is sent as "starterpack" but DailyRewards as "daily_rewards". No single
             // rule gives both spellings, so each text has to be kept as it is.
             r.Fire(S::ChestOpened{Bowfolk::ChestType::Mega, Bowfolk::ChestOpenSource::StarterPack});
         },
         "chest_open",
         {{"chest_name", "mega"}, {"source", "starterpack"}}},
        {[](RouterRig& r) {
             r.Fire(S::ChestOpened{Bowfolk::ChestType::Regular, Bowfolk::ChestOpenSource::DailyRewards});
         },
         "chest_open",
         {{"chest_name", "regular"}, {"source", "daily_rewards"}}},
        {[](RouterRig& r) { r.Fire(S::DailyRewardClaimed{3}); },
         "daily_reward_claim",
         {{"reward_index", int32_t{3}}}},
        {[](RouterRig& r) {
             // The flag is sent as the number 1 and not as a bool; the comparison covers the type
             // of the value too.
             r.Fire(S::FreeRewardClaimed{2, true});
         },
         "free_reward_claimed",
         {{"count_rewards_at_once", int32_t{2}}, {"main_reward", int32_t{1}}}},
        {[](RouterRig& r) {
             // The second field chooses the reason: false gives "repeat_appearance" and true, in
             // the next case, "IsFirstAppearance". A rating of 0 is still reported.
             r.Fire(S::RateUsSuccess{0, false});
         },
         "rate_us",
         {{"rate_result", int32_t{0}}, {"show_reason", "repeat_appearance"}}},
        {[](RouterRig& r) {
             r.Fire(S::RateUsSuccess{5, true});
         },
         "rate_us",
         {{"rate_result", int32_t{5}}, {"show_reason", "IsFirstAppearance"}}},
        {[](RouterRig& r) { r.Fire(S::HeroAdPurchase{"hero_viking"}); },
         "reward_hero_added",
         {{"hero", "hero_viking"}}},
        {[](RouterRig& r) { r.Fire(ShowForceUpdateWindow{"1.4.0"}); },
         "update_version_window_shown",
         {{"target_version", "1.4.0"}}},
        {[](RouterRig& r) { r.Fire(Thornvale::ForceUpdate::Flow::GetRewardButton{"1.4.0"}); },
         "get_new_version_reward",
         {{"target_version", "1.4.0"}}},
        {[](RouterRig& r) { r.Fire(Bowfolk::NotificationScheduled{2}); },
         "notification_info",
         {{"name", "DailyRewards2"}, {"status", "scheduled"}}},
        {[](RouterRig& r) { r.Fire(Bowfolk::NotificationIntended{1003}); },
         "notification_info",
         {{"name", "1003"}, {"status", "intended"}}},
        {[](RouterRig& r) { r.Fire(Bowfolk::NotificationCanceled{1000}); },
         "notification_info",
         {{"name", "PeriodicDynamic"}, {"status", "canceled"}}},
        {[](RouterRig& r) { r.Fire(S::MenuButtonClick("shop_button")); },
         "menu_button_click",
         {{"button", "shop_button"}}},
        {[](RouterRig& r) { r.Fire(S::GameButtonClick("")); }, "game_button_click", {{"button", "unknown"}}},
        {[](RouterRig& r) { r.Fire(S::SettingsToggle("music", false)); },
         "settings_toggle",
         {{"toggle", "music_off"}}},
        {[](RouterRig& r) { r.Fire(S::SettingsToggle("taptic", true)); },
         "settings_toggle",
         {{"toggle", "taptic_on"}}},
        {[](RouterRig& r) { r.Fire(S::SkinUnlocked(NamedSkin("skin_ice"))); },
         "skin_unlocked",
         {{"name", "skin_ice"}}},
        {[](RouterRig& r) {
             r.Fire(S::SkinBought(NamedSkin("skin_ice"), Bowfolk::Skins::SkinBuySource::Offer));
         },
         "skin_bought",
         {{"name", "skin_ice"}, {"source", "offer"}}},
        {[](RouterRig& r) {
             // The four texts go into pop_up_id, show_reason, result and tab_id in this order.
             r.Fire(Bowfolk::PopupAnalyticsEvent{"daily_reward", "launch", "get", "main_menu"});
         },
         "pop_up",
         {{"pop_up_id", "daily_reward"},
          {"show_reason", "launch"},
          {"result", "get"},
          {"tab_id", "main_menu"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        RouterRig rig;
        c.act(rig);
        // Stops the test here when nothing was sent, because the next line takes the first entry.
        ASSERT_EQ(rig.log->size(), 1u);
        const Sent& sent = (*rig.log)[0];
        EXPECT_EQ(sent.name, c.event);
        EXPECT_EQ(sent.tags, std::vector<std::string>{"am"});
        EXPECT_TRUE(sent.throughTracker) << "with the default context";
        // Compares the whole set, so a parameter too many fails the case just as a wrong value
        // does.
        EXPECT_EQ(sent.parameters, c.expected);
    }
}

TEST(GameAnalyticsEventRouterAds, AnOfferRecordIsReportedWithItsParametersAndTheRouterKeepsNoneOfIt) {
    RouterRig rig;
    auto context = std::make_shared<Bowfolk::OfferAnalyticsContext>("no_ads", "standard", "main_window",
                                                                    "launch", "", false, 1, -1, 4.99f, "usd");
    // A weak pointer doesn't keep the context alive, so it can tell whether anyone else still
    // holds it.
    std::weak_ptr<const Bowfolk::OfferAnalyticsContext> watched = context;
    rig.Fire(Bowfolk::OfferAnalyticsEvent{context, "show"});
    // A missing context must not stop the event: two offers are expected below, this one included.
    rig.Fire(Bowfolk::OfferAnalyticsEvent{nullptr, "close"});
    // Gives up the test's own share. The fired events were temporaries and are gone, so a context
    // that is still alive would have to be held by the router.
    context.reset();
    EXPECT_TRUE(watched.expired()) << "the router copies what it reports";
    const std::vector<Sent> offers = rig.Named("offer");
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(*offers[0].parameters.Find("offer_id"), Bowfolk::AnalyticsValue(std::string("no_ads")));
    EXPECT_EQ(*offers[0].parameters.Find("action"), Bowfolk::AnalyticsValue(std::string("show")));
    // Compared as a float, the type it was given in; 4.99 as a double is a slightly different
    // number.
    EXPECT_EQ(*offers[0].parameters.Find("price"), Bowfolk::AnalyticsValue(4.99f));
    EXPECT_TRUE(offers[0].throughTracker);
}

TEST(GameAnalyticsEventRouterAds, StartUpEventsGoStraightToTheFacadeWithoutTheDefaultContext) {
    RouterRig rig;
    rig.Fire(Bowfolk::TechnicalInitializationStart{});
    rig.Fire(Bowfolk::TechnicalStepStart("consent"));
    // Placed between the two steps on purpose: the first is expected with first_launch true and
    // the second with false, so the router has to ask for the value at each event and not keep an
    // earlier one.
    rig.applicationInfo->OnTechnicalInitializationFinish();  // start-up is over: no longer the first launch
    rig.Fire(Bowfolk::TechnicalStepFinish("consent"));
    rig.Fire(Bowfolk::TechnicalInitializationFinish{});
    ASSERT_EQ(rig.Names(), (std::vector<std::string>{"init_start", "technical", "technical", "init_finish"}));
    for (const Sent& s : *rig.log) {
        // False here means the event skipped the tracker that adds the default context; the "am"
        // tag is still set.
        EXPECT_FALSE(s.throughTracker) << s.name;
        EXPECT_EQ(s.tags, std::vector<std::string>{"am"}) << s.name;
    }
    // The events that open and close start-up carry no parameters; only the steps between them do.
    EXPECT_TRUE((*rig.log)[0].parameters.empty());
    EXPECT_EQ((*rig.log)[1].parameters,
              (GameEventParameters{{"step", "consent_start"}, {"first_launch", true}}));
    EXPECT_EQ((*rig.log)[2].parameters,
              (GameEventParameters{{"step", "consent_finish"}, {"first_launch", false}}));
    EXPECT_TRUE((*rig.log)[3].parameters.empty());
}

}  // namespace
