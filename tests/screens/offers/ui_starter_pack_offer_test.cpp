// The starter pack offers from their shipped templates over a catalogue with the regular pack's
// two kinds: the kind that fits the no-ads state with its rewards and price, bought through the
// shop, and the reward amounts as the reward views write them.
#include "screens/offers/ui_starter_pack_offer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/catalogue/starter_pack_items.h"
#include "economy/economy_registration.h"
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
#include "screens/offers/starter_pack_reward_view.h"
#include "screens/screens_registration.h"
#include "tests/economy/catalogue/catalogue_rig.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/services/ads_analytics/offer_analytics_double.h"

namespace {

using namespace Bowfolk;
using CatalogueTesting::CatalogueRig;
using CatalogueTesting::Price;

// Records the showings as "id placement reason".
class RecordingOffers final : public OfferAnalyticsTesting::OfferAnalyticsDouble {
public:
    // The tests compare this list whole with a single expected entry, so a second report for the
    // same opening would fail them too.
    std::vector<std::string> shows;
    // The unnamed parameters are dropped, and the type reaches the context but not the recorded
    // line, so a change in those values goes unnoticed here.
    Context Show(std::string offerId, std::string type, std::string placement, std::string reason,
                 std::string, std::string, bool, float, int32_t, int32_t) override {
        shows.push_back(offerId + " " + placement + " " + reason);
        return std::make_shared<OfferAnalyticsContext>(offerId, type, placement, reason, "", false, 1, -1,
                                                       0.0f, "");
    }
};

// The prefix stands before the formatted amount: 1500 with the default prefix is expected as
// "x1.5K". An entry with a display name is expected to show that name in place of a number, which
// is why the "No ads" and "Gold chest" entries can carry amount 0.
StarterPackRewardEntry Reward(std::string type, int32_t amount, std::string prefix = "x",
                              std::string displayName = "") {
    StarterPackRewardEntry entry;
    entry.Type = std::move(type);
    entry.Amount = amount;
    entry.Icon = "loot_gold";
    entry.Prefix = std::move(prefix);
    entry.DisplayName = std::move(displayName);
    return entry;
}

struct StarterRig {
    // The 500 is the starting gem balance: buying the 150 gem pack leaves the 350 that the
    // purchase test expects.
    StarterRig() : rig(500, {"Merlin"}, TestSupport::DataSource()) {
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(rig.world());
        Engine::RegisterEngineComponents(registry);
        Bowfolk::RegisterScreenComponents(registry);
        Bowfolk::RegisterEconomyComponents(registry);
        Bowfolk::RegisterScreensComponents(registry);
        // Both kinds go into the catalogue, so the offer has a real choice to make. With one item
        // alone, a test could not tell choosing by the no-ads state from taking whatever is there.
        auto noAds =
            rig.Add<StarterPackRegularNoAdsItem>("starter_regular_noads", {Price(rig.gemsCurrency, 150)});
        noAds->rewards = {Reward("Gold", 1500), Reward("Bomb", 5), Reward("NoAds", 0, "", "No ads")};
        auto chest =
            rig.Add<StarterPackRegularChestItem>("starter_regular_chest", {Price(rig.gemsCurrency, 120)});
        chest->rewards = {Reward("Gold", 2000), Reward("Chest", 0, "", "Gold chest")};
        // The container and the tests share this one recorder, so what an offer reports through
        // the interface can be read back from the rig.
        rig.container().Bind<IOfferAnalytics>().FromInstance(offers);
        rig.Start();
        canvas = rig.world().CreateGameObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
    }
    // Makes a new popup under the canvas on every call and does not remove earlier ones. It
    // returns null when the template gives no object or the object has no offer component, so
    // callers assert before using it. The source is set before showing, and it decides the
    // reported reason: "menu" is expected as icon_click and "popup" as end_level.
    UIStarterPackRegularOffer* Open(const std::string& source) {
        Engine::GameObject* made =
            rig.container().InstantiateTemplate("UI/Screens/Popup_StarterPackRegular", &canvas->transform());
        auto* offer = made ? made->GetComponent<UIStarterPackRegularOffer>() : nullptr;
        if (!offer) return nullptr;
        offer->Setup(source);
        offer->Show();
        return offer;
    }
    // The amount texts of the reward views, in order.
    static std::vector<std::string> Rewards(UIStarterPackOffer& offer) {
        std::vector<std::string> texts;
        Engine::Transform* list = offer.transform().Find("Panel/Rewards");
        // A popup without the rewards node gives an empty list, which fails the caller's
        // comparison instead of crashing. Views that are switched off are skipped below, and an
        // active one must have an "Amount" child with a text.
        if (!list) return texts;
        for (Engine::Transform* view : list->children())
            if (view->gameObject().activeSelf())
                texts.push_back(view->Find("Amount")->gameObject().GetComponent<Engine::Text>()->text());
        return texts;
    }

    // Declared before the rig, so this reference is released only after the rig has been torn
    // down.
    std::shared_ptr<RecordingOffers> offers = std::make_shared<RecordingOffers>();
    CatalogueRig rig;
    Engine::GameObject* canvas = nullptr;
};

TEST(UIStarterPackOffer, TheKindThatFitsTheNoAdsStateIsShownWithItsRewardsPriceAndAnalytics) {
    struct Case {
        bool noAdsOwned;
        const char* source;
        const char* item;
        std::vector<std::string> rewards;
        const char* price;
        const char* report;
    };
    // While no-ads is not owned, the pack that sells it is offered; once owned, the chest pack
    // takes its place. The texts follow from the rig's entries: 1500 reads x1.5K, 2000 reads x2K,
    // and named entries read as their name.
    const Case cases[] = {
        {false,
         "menu",
         "starter_regular_noads",
         {"x1.5K", "x5", "No ads"},
         "Gems 150",
         "starter_regular_noads main_window icon_click"},
        {true,
         "popup",
         "starter_regular_chest",
         {"x2K", "Gold chest"},
         "Gems 120",
         "starter_regular_chest main_window end_level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // A fresh rig for each case keeps the no-ads flag and the recorded showings of one case
        // out of the next.
        StarterRig s;
        // The flag has to be in the save before the popup opens, because the shown item is checked
        // straight after opening.
        s.rig.Get<Thornvale::Bowfolk::Save::AdsSave>()->SetNoAdsBought(c.noAdsOwned);
        UIStarterPackOffer* offer = s.Open(c.source);
        ASSERT_NE(offer, nullptr);
        ASSERT_NE(offer->shownItem(), nullptr);
        EXPECT_EQ(offer->shownItem()->Id(), c.item);
        EXPECT_EQ(StarterRig::Rewards(*offer), c.rewards);
        EXPECT_EQ(offer->transform()
                      .Find("Panel/BuyButton/Price")
                      ->gameObject()
                      .GetComponent<Engine::Text>()
                      ->text(),
                  c.price);
        EXPECT_EQ(s.offers->shows, (std::vector<std::string>{c.report}));
    }
}

TEST(UIStarterPackOffer, BuyingTheNoAdsKindOwnsNoAdsClosesThePopupAndTheNextShowingOffersTheChest) {
    StarterRig s;
    // Buying closes the popup and may destroy it, so it is held through a Ref, whose Get gives
    // null once the object is gone. A raw pointer would dangle at the closing check below.
    const Engine::Ref<UIStarterPackOffer> offer(s.Open("menu"));
    ASSERT_NE(offer.Get(), nullptr);
    offer->transform()
        .Find("Panel/BuyButton")
        ->gameObject()
        .GetComponent<Engine::Button>()
        ->onClick()
        .Invoke();
    EXPECT_EQ(s.rig.Balance("Gem"), 350);
    EXPECT_TRUE(s.rig.Get<Thornvale::Bowfolk::Save::AdsSave>()->NoAdsBought());
    // Either outcome counts as closed: the popup is already destroyed, or it still exists and is
    // on its way out.
    EXPECT_TRUE(!offer.Get() || offer->IsClosing());
    // The same rig is used again on purpose: the purchase alone changed the save, so the chest
    // pack appears without the test touching the flag.
    UIStarterPackOffer* next = s.Open("menu");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->shownItem()->Id(), "starter_regular_chest");
}

TEST(StarterPackRewardView, AmountsReadAsThousandsWithAtMostOneDecimal) {
    // Amounts below 1000 stay as they are. From 1000 on they are counted in thousands, and a zero
    // decimal is left out: 12345 is 12.345 thousands and reads 12.3K, while 1000 reads 1K. There
    // is no larger unit, so two million reads 2000K.
    const std::pair<int32_t, const char*> cases[] = {{0, "0"},        {999, "999"}, {1000, "1K"},
                                                     {1500, "1.5K"},  {2000, "2K"}, {2000000, "2000K"},
                                                     {12345, "12.3K"}};
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(StarterPackRewardView::FormatAmount(amount), text) << amount;
}

}  // namespace
