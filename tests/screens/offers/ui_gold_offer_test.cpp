// The gold offer from its shipped template over a catalogue with the shipped gold packs: the free
// reward sized to the cheapest upgrade and the pack chosen against it, the free reward paid by a
// rewarded action with its cooldown, the pack bought through the shop, and the countdown's text.
#include "screens/offers/ui_gold_offer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/catalogue/currency_pack_items.h"
#include "economy/economy_registration.h"
#include "economy/rewards/reward_service.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/di/di_container.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "framework/ui/screen_registration.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/offers/ui_offer_timer.h"
#include "screens/screens_registration.h"
#include "tests/economy/catalogue/catalogue_rig.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/services/ads_analytics/offer_analytics_double.h"

namespace {

using namespace Bowfolk;
using CatalogueTesting::CatalogueRig;
using CatalogueTesting::Price;
using UI::UIGoldOffer;
using UI::UIOfferTimer;

// Records the offers reported as "id number", and the purchases by currency.
class RecordingOffers final : public OfferAnalyticsTesting::OfferAnalyticsDouble {
public:
    std::vector<std::string> shows;
    std::vector<std::string> purchases;
    // Issuance ids in the order they came, leaving out immediate repeats. The length of this list
    // is the offer number handed out.
    std::vector<std::string> issuances;
    Context Show(std::string offerId, std::string, std::string placement, std::string reason,
                 std::string currency, std::string, bool, float, int32_t number, int32_t) override {
        // The number comes from the caller, so this list shows which issue of an offer the popup
        // believed it was presenting.
        shows.push_back(offerId + " " + std::to_string(number));
        return std::make_shared<OfferAnalyticsContext>(offerId, "standard", placement, reason, "", true,
                                                       number, -1, 1.0f, currency);
    }
    void Purchase(const Context& context) override {
        // Uses the currency held by the context when the purchase is reported, which lets tests
        // tell "ad" from "davizer".
        if (context) purchases.push_back(context->OfferId + " " + context->Currency);
    }
    int32_t ResolveOfferNumber(const std::string&, const std::string& issuanceId, bool) override {
        // An id is compared with the last one only. The ids A, A, B give the numbers 1, 1, 2, and
        // a return to A after B would count as 3.
        if (issuances.empty() || issuances.back() != issuanceId) issuances.push_back(issuanceId);
        return static_cast<int32_t>(issuances.size());
    }
};

// Starts each test with 500 gems and two gold packs, and puts the recorder in place of the offer
// analytics.
struct GoldOfferRig {
    GoldOfferRig() : rig(500, {"Merlin"}, TestSupport::DataSource()) {
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(rig.world());
        Engine::RegisterEngineComponents(registry);
        Bowfolk::RegisterScreenComponents(registry);
        Bowfolk::RegisterEconomyComponents(registry);
        Bowfolk::RegisterScreensComponents(registry);
        // The amounts 500 and 3000 are the limits that the pack choice is tested against: a pack
        // has to hold more than twice the free reward.
        rig.Add<GoldItem>("gold_pack_small", {Price(rig.gemsCurrency, 50)})->amount = 500;
        rig.Add<GoldItem>("gold_pack_big", {Price(rig.gemsCurrency, 250)})->amount = 3000;
        // Has to precede Start and the first popup, so that opening an offer reports to the
        // recorder.
        rig.container().Bind<IOfferAnalytics>().FromInstance(offers);
        rig.Start();
        proposals = rig.Get<Thornvale::Bowfolk::Save::ProposalsSave>();
        proposals->PrepareInitial();
        canvas = rig.world().CreateGameObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
    }
    // The upgrade price goes in through Setup, which can refuse. A refusal, a missing template and
    // a missing component all come back as null, and the popup isn't shown.
    UIGoldOffer* Open(int32_t upgradePrice) {
        Engine::GameObject* made =
            rig.container().InstantiateTemplate("UI/Screens/Popup_GoldOffer", &canvas->transform());
        UIGoldOffer* offer = made ? made->GetComponent<UIGoldOffer>() : nullptr;
        if (!offer || !offer->Setup(upgradePrice)) return nullptr;
        offer->Show();
        return offer;
    }
    // Paths are taken from below "Panel/", which is added here.
    static Engine::GameObject* Find(UIGoldOffer& offer, const std::string& path) {
        Engine::Transform* found = offer.transform().Find("Panel/" + path);
        return found ? &found->gameObject() : nullptr;
    }
    static std::string Text(UIGoldOffer& offer, const std::string& path) {
        Engine::GameObject* found = Find(offer, path);
        auto* text = found ? found->GetComponent<Engine::Text>() : nullptr;
        return text ? text->text() : "(none)";
    }
    // On a missing object the assertion ends this helper but not the test that called it.
    static void Press(UIGoldOffer& offer, const std::string& path) {
        Engine::GameObject* found = Find(offer, path);
        ASSERT_NE(found, nullptr) << path;
        found->GetComponent<Engine::Button>()->onClick().Invoke();
    }

    std::shared_ptr<RecordingOffers> offers = std::make_shared<RecordingOffers>();
    CatalogueRig rig;
    std::shared_ptr<Thornvale::Bowfolk::Save::ProposalsSave> proposals;
    Engine::GameObject* canvas = nullptr;
};

// Closed, or closing: a popup with no close animation is gone by the end of its frame.
bool Closing(const Engine::Ref<UIGoldOffer>& offer) {
    // The Ref is checked first, because a popup that has been destroyed can't be asked whether it
    // is closing.
    return !offer.Get() || offer->IsClosing();
}

// Relative to the panel, as Find adds the prefix.
constexpr const char* kFreeButton = "SmallItem/FreeReward/CollectButton";

TEST(UIGoldOffer, TheFreeRewardRisesToTheNextStepAboveTheUpgradeAndThePackGivesClearlyMore) {
    // The shipped template: 1.5 times the cheapest upgrade, steps of 50, a pack above twice the free reward.
    struct Case {
        int32_t upgradePrice;
        int32_t freeReward;
        const char* pack;
    };
    // A price of 30 gives a free 50, and the small pack's 500 is above 100. A price of 100 gives
    // 200, and 500 is still above 400. A price of 200 gives 300, itself a step, so it goes up to
    // 350, and the choice moves to the 3000 pack.
    for (const Case& c : {Case{30, 50, "gold_pack_small"},       // 45 rises to 50
                          Case{100, 200, "gold_pack_small"},     // 150 is a step: it goes up to 200
                          Case{200, 350, "gold_pack_big"},       // 500 is not above 700
                          Case{1000, 1550, "gold_pack_big"}}) {  // no pack above 3100: the last
        GoldOfferRig g;
        UIGoldOffer* offer = g.Open(c.upgradePrice);
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->freeRewardValue(), c.freeReward) << c.upgradePrice;
        ASSERT_NE(offer->currentPack(), nullptr);
        EXPECT_EQ(offer->currentPack()->Id(), c.pack) << c.upgradePrice;
        EXPECT_EQ(GoldOfferRig::Text(*offer, "SmallItem/FreeReward/Amount"), std::to_string(c.freeReward));
        EXPECT_EQ(GoldOfferRig::Text(*offer, "BigItem/Pack/Amount"),
                  std::to_string(offer->currentPack()->GetRewardCount()));
    }
}

TEST(UIGoldOffer, AWatchedFreeRewardPaysOnceStartsTheCooldownAndTheNextOpeningShowsTheCountdown) {
    GoldOfferRig g;
    // Read from the wallet instead of assumed, so the checks below compare gains and don't depend
    // on the starting gold.
    const int32_t gold = g.rig.Balance("Gold");
    const Engine::Ref<UIGoldOffer> offer(g.Open(30));
    ASSERT_NE(offer.Get(), nullptr);
    // The pack is reported before the free reward, and both carry number 1 as the first issue.
    EXPECT_EQ(g.offers->shows, (std::vector<std::string>{"gold_pack_small 1", "gold_reward 1"}));
    GoldOfferRig::Press(*offer, kFreeButton);
    // The second press comes while the first request is still waiting, so it must neither ask
    // again nor lead to a second payment.
    GoldOfferRig::Press(*offer, kFreeButton);
    EXPECT_EQ(g.rig.reward->asked, 1) << "a second press while the first runs asks for nothing";
    EXPECT_EQ(g.rig.reward->placements, (std::vector<std::string>{"gold_double_offer"}));
    g.rig.reward->pending.TrySetResult(Davizer::Result::Watched);
    g.rig.Frame();
    EXPECT_EQ(g.rig.Balance("Gold"), gold + 50);
    EXPECT_EQ(g.offers->purchases, (std::vector<std::string>{"gold_reward ad"}));
    // Exactly two minutes after the rig's own clock. Using that clock, and not the system's, is
    // what lets the times be compared for equality.
    EXPECT_EQ(g.proposals->GoldOfferRewardTargetTime(), g.rig.clock.now.AddMinutes(2.0));
    EXPECT_TRUE(Closing(offer));

    // A second popup in the same world sees the target time saved by the first, so it opens in the
    // cooling-down state.
    UIGoldOffer* again = g.Open(30);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(GoldOfferRig::Find(*again, "SmallItem/FreeReward")->activeSelf());
    Engine::GameObject* timer = GoldOfferRig::Find(*again, "SmallItem/Timer");
    ASSERT_TRUE(timer->activeSelf());
    EXPECT_TRUE(timer->GetComponent<UIOfferTimer>()->IsActive());
    EXPECT_EQ(GoldOfferRig::Text(*again, "SmallItem/Timer/Countdown"), " 2m");
    // The free reward would be reported after the pack, so a pack as the last entry shows that the
    // reward was left out.
    EXPECT_EQ(g.offers->shows.back(), "gold_pack_small 1") << "no free offer is reported while it cools down";

    // The cooldown ends in view: the free block comes back and is reported as the next issue.
    g.rig.clock.now = g.rig.clock.now.AddMinutes(3.0);
    // Moving the clock changes nothing on screen by itself. The frames give the open popup the
    // updates it needs to notice that the time has run out.
    for (int i = 0; i < 90; ++i) g.rig.Frame();
    EXPECT_TRUE(GoldOfferRig::Find(*again, "SmallItem/FreeReward")->activeSelf());
    EXPECT_FALSE(timer->activeSelf());
    // The saved target time differs from the unset one of the first opening, so its issuance id is
    // new and the recorder numbers it 2.
    EXPECT_EQ(g.offers->shows.back(), "gold_reward 2");
}

// Both rows leave the target time unset for different reasons: a Davizer pays the 50 gold and
// closes the popup without a cooldown, while a closed advertisement pays nothing and leaves the
// popup open.
TEST(UIGoldOffer, AFreeRewardPaidWithDavizerStartsNoCooldownAndAClosedAdPaysNothing) {
    struct Case {
        Davizer::Result result;
        int32_t paid;
        const char* purchase;
        bool closes;
    };
    for (const Case& c : {Case{Davizer::Result::UseDavizer, 50, "gold_reward davizer", true},
                          Case{Davizer::Result::Closed, 0, "", false}}) {
        GoldOfferRig g;
        const int32_t gold = g.rig.Balance("Gold");
        const Engine::Ref<UIGoldOffer> offer(g.Open(30));
        ASSERT_NE(offer.Get(), nullptr);
        GoldOfferRig::Press(*offer, kFreeButton);
        g.rig.reward->pending.TrySetResult(c.result);
        g.rig.Frame();
        EXPECT_EQ(g.rig.Balance("Gold"), gold + c.paid);
        EXPECT_EQ(g.offers->purchases.empty() ? std::string() : g.offers->purchases.front(), c.purchase);
        EXPECT_EQ(g.proposals->GoldOfferRewardTargetTime(), Engine::DateTime()) << "no cooldown either way";
        EXPECT_EQ(Closing(offer), c.closes);
    }
}

TEST(UIGoldOffer, ThePackIsBoughtThroughTheShopAndThePopupClosesOnThePurchase) {
    GoldOfferRig g;
    const int32_t gold = g.rig.Balance("Gold");
    UIGoldOffer* offer = g.Open(30);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(GoldOfferRig::Text(*offer, "BigItem/Pack/BuyButton/Price"), "Gems 50");
    GoldOfferRig::Press(*offer, "BigItem/Pack/BuyButton");
    EXPECT_EQ(g.rig.Balance("Gold"), gold + 500);
    // 500 gems less the 50 shown on the button.
    EXPECT_EQ(g.rig.Balance("Gem"), 450);
    EXPECT_EQ(g.rig.reward->asked, 0);
    EXPECT_TRUE(offer->IsClosing());
    // No frame runs in this test, so the closing popup still exists and its button can be pressed
    // again. The unchanged balance shows that the second press was ignored.
    GoldOfferRig::Press(*offer, "BigItem/Pack/BuyButton");
    EXPECT_EQ(g.rig.Balance("Gem"), 450) << "a closing popup buys nothing more";
}

TEST(UIGoldOffer, TheIssuanceIdIsTheTargetTimePackedWithItsKind) {
    const Engine::DateTime utc(2026, 3, 7, 9, 0, 0, Engine::DateTimeKind::Utc);
    // Ticks fit in the lower 62 bits and the kind sits above them, with UTC as the value 1 shifted
    // by 62, so the OR mixes neither part into the other. An unset time has zero ticks and an
    // unspecified kind, which gives "0".
    EXPECT_EQ(UIGoldOffer::IssuanceId(utc), std::to_string(utc.Ticks() | (int64_t{1} << 62)));
    EXPECT_EQ(UIGoldOffer::IssuanceId(Engine::DateTime()), "0");
}

TEST(UIOfferTimer, TheCountdownShowsTotalHoursMinutesAndSecondsEachAfterASpace) {
    struct Case {
        Engine::TimeSpan left;
        const char* text;
    };
    const auto at = [](int h, int m, int s) {
        // The parts add up as seconds: 1, 5 and 3 make 3600 + 300 + 3 = 3903. A negative part is
        // allowed, which is how the row for an overdue target is built.
        return Engine::TimeSpan::FromSeconds(h * 3600.0 + m * 60.0 + s);
    };
    // Parts equal to zero are left out, so two minutes is " 2m" with no seconds. Hours aren't
    // split into days, so 26 stays " 26h", and a span of zero or less gives an empty text.
    for (const Case& c : {Case{at(1, 5, 3), " 1h 5m 3s"}, Case{at(0, 2, 0), " 2m"},
                          Case{at(26, 0, 0), " 26h"}, Case{at(0, 0, 0), ""}, Case{at(0, 0, -5), ""}})
        EXPECT_EQ(UIOfferTimer::Format(c.left), c.text) << c.left.TotalSeconds();
}

}  // namespace
