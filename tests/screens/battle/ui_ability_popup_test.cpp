// The ability popup: its watch button asks the reward service once at a time and counts every
// tap that gets that far; a watched or Davizer-paid action claims and closes with "get", a
// dismissed one leaves it open; the analytics hear its showing and one result.
#include "screens/battle/ui_ability_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/units/abilities/units_ability.h"
#include "economy/rewards/reward_service.h"
#include "engine/di/di_container.h"
#include "engine/routines/task_completion_source.h"
#include "persistence/game_saves/game_save_components.h"
#include "services/ads_analytics/contracts/i_popup_analytics.h"
#include "tests/screens/battle/hud_test_world.h"

namespace {

using Result = Bowfolk::Davizer::Result;

// Stands in for the reward service and leaves each request unanswered until a test settles it, so
// the popup can be observed while it waits. The single flag `available` answers both availability
// queries whatever id or source is passed, and no reward is ever reported as capped.
class FakeRewards final : public Bowfolk::Davizer::IRewardService {
public:
    // Each call records its id and replaces `pending` with a fresh source, so `TrySetResult` on
    // `pending` settles the latest request only. The returned task stays incomplete until then.
    Engine::Task<Result> TryGetReward(std::string adUnitId) override {
        asked.push_back(adUnitId);
        pending = Engine::TaskCompletionSource<Result>();
        return pending.task();
    }
    bool IsRewardAvailable(const std::string&) const override { return available; }
    bool IsRewardCapped(const std::string&) const override { return false; }
    bool IsRewardAvailableFor(Thornvale::UI::RewardSource) const override { return available; }
    Engine::Event<>& Updated() override { return updated; }

    bool available = true;
    std::vector<std::string> asked;
    Engine::TaskCompletionSource<Result> pending;
    Engine::Event<> updated;
};

// Writes showings and results into one list in the order they happen, so a test can check both the
// wording and that nothing extra was reported.
class FakeAnalytics final : public Bowfolk::IPopupAnalytics {
public:
    std::shared_ptr<Bowfolk::PopupAnalyticsSession> Show(const std::string& popupId,
                                                         const std::string& showReason,
                                                         const std::string& tabId) override {
        // Four parts joined by spaces, for example "X_ads_popup ability_icon_click game show" for
        // an id of "X_ads_popup". A result adds only the id and the result, as in "X_ads_popup
        // get".
        events.push_back(popupId + " " + showReason + " " + tabId + " show");
        // The callback takes its own copy of the id because it runs after `Show` has returned,
        // when the reference parameter may no longer be valid.
        return std::make_shared<Bowfolk::PopupAnalyticsSession>(
            [this, popupId](const std::string& result) { events.push_back(popupId + " " + result); });
    }
    std::vector<std::string> events;
};

// The component's fields name their targets by path from the root, so "Panel/Claim" has to match
// the names in the children below; renaming a child means changing its path too.
const std::string kPopup =
    R"({"name": "Popup_Ability", "components": [)" + HudTest::Rect(0.5f, 0.5f, 0, 0, 1080, 1920) +
    R"(, {"type": "UIAbilityPopup", "fields": {"content": "Panel", "iconImage": "Panel/Icon",
                               "claimAds": "Panel/Claim", "closeButton": "Panel/Close"}}],
    "children": [{"name": "Panel", "components": [)" +
    HudTest::Rect(0.5f, 0.5f, 0, 0, 800, 800) +
    R"(],
      "children": [
        {"name": "Icon", "components": [)" +
    HudTest::Rect(0.5f, 0.5f, 0, 0, 200, 200) +
    R"(, {"type": "Image"}]},
        {"name": "Claim", "components": [)" +
    HudTest::Rect(0.5f, 0.5f, 0, -200, 300, 100) +
    R"(, {"type": "Image"}, {"type": "Button"}]},
        {"name": "Close", "components": [)" +
    HudTest::Rect(0.5f, 0.5f, 300, 300, 100, 100) + R"(, {"type": "Image"}, {"type": "Button"}]}]}]})";

struct PopupWorld : HudTest::HudWorld {
    // Order matters here: the bindings come before the injection that uses them, and the popup
    // gets its ability and the claim listener before it is shown. Every test therefore starts with
    // one "show" event already recorded.
    PopupWorld() {
        container.SetWorld(world);
        container.Bind<Bowfolk::Davizer::IRewardService>().FromInstance(rewards);
        container.Bind<Bowfolk::IPopupAnalytics>().FromInstance(analytics);
        container.Bind<Thornvale::Bowfolk::Save::AdsSave>().FromInstance(ads);
        std::string error;
        auto tmpl = Engine::ObjectTemplate::ParseText(Engine::ComponentRegistry::Of(world), kPopup,
                                                      Engine::ObjectTemplate::Kind::Template, "test", error);
        EXPECT_TRUE(tmpl) << error;
        Engine::ObjectTemplate::BuildOptions options;
        options.parent = &canvas->transform();
        auto roots = tmpl->Build(world, options, error);
        container.InjectGameObject(*roots.front());
        world.ReleaseLifecycle(*roots.front());
        popup = roots.front()->GetComponent<Bowfolk::UIAbilityPopup>();
        popup->Setup(*ability);
        claims = popup->OnClaim().Subscribe([this] { ++claimed; });
        popup->Show();
    }

    Engine::DiContainer container;
    std::shared_ptr<FakeRewards> rewards = std::make_shared<FakeRewards>();
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    std::shared_ptr<Thornvale::Bowfolk::Save::AdsSave> ads =
        std::make_shared<Thornvale::Bowfolk::Save::AdsSave>();
    std::shared_ptr<Bowfolk::BombsAbility> ability = std::make_shared<Bowfolk::BombsAbility>();
    Bowfolk::UIAbilityPopup* popup = nullptr;
    int claimed = 0;
    Engine::Connection claims;
};

// Each result gets a world of its own, so the request list, the ad count and the claims start from
// nothing both times.
TEST(UIAbilityPopup, AWatchedOrDavizerPaidActionClaimsAndClosesWithGet) {
    for (Result result : {Result::Watched, Result::UseDavizer}) {
        SCOPED_TRACE(static_cast<int>(result));
        PopupWorld w;
        const std::string name = w.popup->abilityName();
        ASSERT_EQ(w.analytics->events.size(), 1u);
        EXPECT_EQ(w.analytics->events[0], name + "_ads_popup ability_icon_click game show");
        w.popup->WatchAd();
        EXPECT_TRUE(w.popup->isWaitAds());
        w.popup->WatchAd();
        // Comparing the whole list checks the id and the number of requests together: a second
        // request would make it two entries long.
        EXPECT_EQ(w.rewards->asked, std::vector<std::string>{name + "_popup_claim"})
            << "one request at a time";
        EXPECT_EQ(w.ads->CountAdAbility(), 1) << "a tap while waiting is not counted";
        w.rewards->pending.TrySetResult(result);
        w.world.Step(2);
        EXPECT_EQ(w.claimed, 1);
        EXPECT_EQ(w.popup->popupResult(), "get");
        EXPECT_TRUE(w.popup->IsClosing());
        // The showing plus one result; a close that reported again after "get" would make it
        // three.
        ASSERT_EQ(w.analytics->events.size(), 2u);
        EXPECT_EQ(w.analytics->events[1], name + "_ads_popup get");
    }
}

TEST(UIAbilityPopup, ADismissedActionLeavesItOpenAndATapWithoutARewardStillCounts) {
    PopupWorld w;
    w.popup->WatchAd();
    // The request ends without a reward, which must clear the waiting state without claiming or
    // closing, or the next tap would be ignored.
    w.rewards->pending.TrySetResult(Result::Closed);
    w.world.Step(2);
    EXPECT_EQ(w.claimed, 0);
    EXPECT_FALSE(w.popup->IsClosing());
    EXPECT_FALSE(w.popup->isWaitAds()) << "the player may try again";
    w.rewards->available = false;
    w.popup->WatchAd();
    // The first tap made the count 1 and this one makes it 2, while the requests stay at 1: a tap
    // is counted even when no reward can be requested.
    EXPECT_EQ(w.ads->CountAdAbility(), 2);
    EXPECT_EQ(w.rewards->asked.size(), 1u) << "no reward to ask for";
    w.popup->ButtonClose();
    // Still only two events, so neither the dismissed action nor the tap without a reward reported
    // a result; the close button gives the only one.
    ASSERT_EQ(w.analytics->events.size(), 2u);
    EXPECT_EQ(w.analytics->events[1], w.popup->abilityName() + "_ads_popup close");
}

}  // namespace
