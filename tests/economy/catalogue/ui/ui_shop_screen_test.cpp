// The shop screen made from its shipped template over a catalogue the test fills: one view per
// item, the day's rewards first in the day's order and otherwise the authored order, the god cards packs
// with their count and result popup, the Davizer offer moved on by a Davizer pack purchase, and a
// starter pack tier listed once, as its variant for sale.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "economy/catalogue/currency_pack_items.h"
#include "economy/catalogue/god_cards_item.h"
#include "economy/catalogue/no_ads_item.h"
#include "economy/catalogue/starter_pack_items.h"
#include "economy/catalogue/ui/god_cards_item_view.h"
#include "economy/catalogue/ui/shop_item_view.h"
#include "economy/catalogue/ui/ui_shop_screen.h"
#include "economy/daily_rewards/daily_rewards_controller.h"
#include "economy/economy_registration.h"
#include "economy/shop/shop_items_storage.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/di_container.h"
#include "engine/scene/component_registry.h"
#include "persistence/game_saves/game_save_components.h"
#include "tests/economy/catalogue/catalogue_rig.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace {

using namespace Bowfolk;
using CatalogueTesting::CatalogueRig;
using CatalogueTesting::Price;

// The rig fills a catalogue, optionally sets up the day's rewards, and only then makes the shop
// screen from its template, so the screen finds items and rewards already in place. Tests then buy
// through the views and read the results back from the same views, the wallet and the saves. The
// catalogue rig owns the world the screen and the rewards controller live in, and both are kept
// here as raw pointers. The screen pointer is null when the template can not be made, so tests
// that care assert it before looking up a view.
struct ShopScreenRig {
    // With `dailyRewards`, the scene's daily rewards hold those items of the catalogue; `more`
    // adds items of the test's own.
    explicit ShopScreenRig(std::vector<std::string> dailyRewards = {},
                           const std::function<void(CatalogueRig&)>& more = {})
        : rig(500, {"Merlin"}, TestSupport::DataSource()) {
        // The engine's and the economy's component types are registered before anything is
        // instantiated, as the template's components are looked up in this world's registry.
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(rig.world());
        Engine::RegisterEngineComponents(registry);
        Bowfolk::RegisterEconomyComponents(registry);
        rig.gods->counts = {{"Zeus", 12}};
        rig.Add<GoldItem>("gold_pack_small", {Price(rig.gemsCurrency, 50)})->amount = 500;
        rig.Add<NoAdsItem>("no_ads", {Price(rig.gemsCurrency, 200)});
        rig.Add<DavizerItem>("davizer_pack_small", {Price(rig.gemsCurrency, 40)})->amount = 5;
        rig.Add<DavizerItem>("davizer_pack_big", {Price(rig.gemsCurrency, 150)})->amount = 25;
        auto cards = rig.Add<GodCardsItem>("god_cards_zeus", {Price(rig.gemsCurrency, 60)});
        cards->cardType = "Zeus";
        // These three carry the daily reward flag, which keeps them out of the ordinary list; they
        // appear only when a rewards controller offers them.
        for (const char* id : {"daily_gold", "daily_gems", "daily_more_gold"})
            rig.Add<GoldItem>(id, {Price(rig.adCurrency, 1)})->IsDailyReward = true;
        // A test's own items have to join before the start below, together with the rig's.
        if (more) more(rig);
        rig.Start();
        if (!dailyRewards.empty()) {
            Engine::GameObject* holder = rig.world().CreateGameObject("DailyRewards");
            // The holder stays inactive until the controller has its sources and its rewards, so
            // that activating it never runs it half set up.
            holder->SetActive(false);
            daily = holder->AddComponent<Bowfolk::DailyRewardsController>();
            std::vector<std::shared_ptr<Thornvale::Shop::ShopItem>> items;
            for (const std::string& id : dailyRewards)
                items.push_back(rig.Get<Thornvale::Shop::ShopItemsStorage>()->ItemFor(id));
            // The time service pointer is built with an empty owner: it points at the rig's clock
            // without owning it and will not delete it. The clock therefore has to outlive the
            // controller, which it does as a part of the rig.
            daily->UseSources(
                rig.Get<Thornvale::Bowfolk::Save::AdsSave>(),
                std::shared_ptr<const Thornvale::Time::ITimeService>(std::shared_ptr<void>(), &rig.clock));
            daily->SetDailyRewards(items);
            holder->SetActive(true);
            // The binding comes before the template is instantiated, so the screen can be given
            // this controller while it is made.
            rig.container().Bind<Bowfolk::DailyRewardsController>().FromInstance(*daily);
        }
        Engine::GameObject* made = rig.container().InstantiateTemplate("UI/Screens/UIShopScreen");
        screen = made ? made->GetComponent<UIShopScreen>() : nullptr;
        if (screen) screen->Setup();
    }
    // A view is found by its object's name, "ShopItem_" followed by the item's id. Null means the
    // item is not listed, which several tests expect; the screen itself must not be null.
    ShopItemView* View(const std::string& id) {
        for (ShopItemView* view : screen->views())
            if (view->gameObject().name() == "ShopItem_" + id) return view;
        return nullptr;
    }
    std::vector<std::string> Ids() {
        std::vector<std::string> ids;
        for (ShopItemView* view : screen->views()) ids.push_back(view->item()->Id());
        return ids;
    }
    // The names the views show, in grid order.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (ShopItemView* view : screen->views()) {
            Engine::Transform* name = view->gameObject().transform().Find("Name");
            // A view without a "Name" child or without a text on it still adds an empty string, so
            // the names keep the same positions as the views.
            Engine::Text* text = name ? name->gameObject().GetComponent<Engine::Text>() : nullptr;
            names.push_back(text ? text->text() : std::string());
        }
        return names;
    }

    // Declared first and so destroyed last, after the two pointers into its world.
    CatalogueRig rig;
    Bowfolk::DailyRewardsController* daily = nullptr;
    UIShopScreen* screen = nullptr;
};

TEST(UIShopScreen, ListsTheItemsInTheAuthoredOrderWithTheirPricesAndLeavesTheDailyRewardsOut) {
    ShopScreenRig s;
    ASSERT_NE(s.screen, nullptr);
    // The rig adds gold_pack_small before no_ads, yet no_ads is expected first: the order comes
    // from the authored data and not from the order of adding.
    EXPECT_EQ(s.Ids(), (std::vector<std::string>{"no_ads", "gold_pack_small", "god_cards_zeus",
                                                 "davizer_pack_small", "davizer_pack_big"}));
    ASSERT_NE(s.View("gold_pack_small"), nullptr);
    EXPECT_EQ(s.View("gold_pack_small")->priceText(), "Gems 50");
    EXPECT_EQ(s.View("no_ads")->priceText(), "Gems 200");
    EXPECT_EQ(s.View("daily_gold"), nullptr);
}

TEST(UIShopScreen, TheDayRewardsComeFirstInTheDaysOrderAndShowingTheShopMarksTheDaySeen) {
    ShopScreenRig s({"daily_gold", "daily_gems", "daily_more_gold"});
    ASSERT_NE(s.screen, nullptr);
    ASSERT_NE(s.daily, nullptr);
    std::vector<std::string> expected;
    // The expected ids are built from the controller's own shuffle: each place holds an index into
    // the day's rewards. This checks that the screen follows the shuffle without fixing what the
    // shuffle is.
    for (const auto& place : s.daily->ShuffleArray())
        expected.push_back(s.daily->DailyRewards()[place.idx]->Id());
    for (const char* id :
         {"no_ads", "gold_pack_small", "god_cards_zeus", "davizer_pack_small", "davizer_pack_big"})
        expected.push_back(id);
    EXPECT_EQ(s.Ids(), expected);

    // Making and setting up the screen does not count as opening the shop; only showing it marks
    // the day.
    EXPECT_FALSE(s.daily->IsShopOpenToday());
    s.screen->Show();
    EXPECT_TRUE(s.daily->IsShopOpenToday());
}

TEST(UIShopScreen, ABuyButtonBuysThroughTheShopAndTheViewShowsTheItemBought) {
    ShopScreenRig s;
    ShopItemView* noAds = s.View("no_ads");
    ASSERT_NE(noAds, nullptr);
    int bought = 0;
    // The subscription handle is held for the whole test so that both purchases below are counted.
    auto counting = noAds->OnItemBought().Subscribe([&] { ++bought; });
    noAds->Buy();
    noAds->Buy();
    // The second purchase is refused: one notification, and 500 - 200 = 300 gems rather than 100.
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(s.rig.Balance("Gem"), 300);
    EXPECT_EQ(noAds->priceText(), "Bought");
}

TEST(UIShopScreen, AGodCardsPackShowsItsCountAndItsClaimedCards) {
    ShopScreenRig s;
    ShopItemView* view = s.View("god_cards_zeus");
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->gameObject().GetComponent<GodCardsItemView>(), nullptr);
    Engine::Transform* countNode = view->gameObject().transform().Find("Count");
    ASSERT_NE(countNode, nullptr);
    Engine::Text* count = countNode->gameObject().GetComponent<Engine::Text>();
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), "x12");
    // The offer changes before the purchase, while the view still shows the old count. The text
    // can read x18 only if the view asks for the count again after buying.
    s.rig.gods->counts["Zeus"] = 18;
    view->Buy();
    EXPECT_EQ(s.rig.gods->shown, 1);
    EXPECT_EQ(count->text(), "x18") << "the offer moved on";
}

TEST(UIShopScreen, EachDavizerPackPurchaseMovesTheDavizerOfferOn) {
    ShopScreenRig s;
    auto proposals = s.rig.Get<Thornvale::Bowfolk::Save::ProposalsSave>();
    // The index is compared with its starting value, so the test does not depend on where a fresh
    // save begins.
    const int32_t before = proposals->DavizerOfferIndex();
    s.View("davizer_pack_small")->Buy();
    s.View("davizer_pack_small")->Buy();
    s.View("davizer_pack_big")->Buy();
    s.View("gold_pack_small")->Buy();
    // Three Davizer purchases move the offer by three and the gold pack adds nothing. The four
    // cost 40 + 40 + 150 + 50 = 280 gems, within the rig's 500, so none fails for lack of money.
    EXPECT_EQ(proposals->DavizerOfferIndex(), before + 3);
    // Two small packs and a big one: 5 + 5 + 25.
    EXPECT_EQ(s.rig.Balance("Davizer"), 35);
}

// The shop's two starter packs, each in its no-ads and its chest variant, as the shipped catalogue
// has them.
void AddStarterPacks(CatalogueRig& rig) {
    // Both variants of a tier share one display name and one price. A tier listed twice therefore
    // shows up as a count of 2 by name, which differing ids would hide.
    rig.Add<StarterPackRegularNoAdsItem>("starter_regular_noads", {Price(rig.gemsCurrency, 150)})
        ->displayName = "Starter pack";
    rig.Add<StarterPackPremiumNoAdsItem>("starter_premium_noads", {Price(rig.gemsCurrency, 400)})
        ->displayName = "Hero pack";
    rig.Add<StarterPackRegularChestItem>("starter_regular_chest", {Price(rig.gemsCurrency, 150)})
        ->displayName = "Starter pack";
    rig.Add<StarterPackPremiumChestItem>("starter_premium_chest", {Price(rig.gemsCurrency, 400)})
        ->displayName = "Hero pack";
}

TEST(UIShopScreen, EachStarterPackIsListedOnceAsTheVariantForSaleNowAndThenAsTheOneBought) {
    ShopScreenRig s({}, AddStarterPacks);
    ASSERT_NE(s.screen, nullptr);
    // Names are read from the screen anew at each call, so the same lambda serves before and after
    // the list changes.
    const auto listed = [&](const std::string& name) {
        const std::vector<std::string> names = s.Names();
        return std::count(names.begin(), names.end(), name);
    };
    EXPECT_EQ(listed("Starter pack"), 1);
    EXPECT_EQ(listed("Hero pack"), 1);
    ASSERT_NE(s.View("starter_regular_noads"), nullptr) << "with ads on, the no-ads variant is for sale";
    EXPECT_EQ(s.View("starter_regular_noads")->priceText(), "Gems 150");
    EXPECT_EQ(s.View("starter_regular_chest"), nullptr);
    // The number of places is kept to show that the change of variant swaps views and neither adds
    // nor drops one.
    const size_t places = s.screen->views().size();

    // Buying no-ads puts the chest variants up for sale in the same places.
    s.View("no_ads")->Buy();
    // Views are looked up again after each purchase, as the one for the former variant is no
    // longer listed.
    EXPECT_EQ(s.View("starter_regular_noads"), nullptr);
    ASSERT_NE(s.View("starter_regular_chest"), nullptr);
    EXPECT_EQ(s.View("starter_regular_chest")->priceText(), "Gems 150");
    ASSERT_NE(s.View("starter_premium_chest"), nullptr);
    EXPECT_EQ(s.screen->views().size(), places);
    EXPECT_EQ(listed("Starter pack"), 1);
    EXPECT_EQ(listed("Hero pack"), 1);

    // A bought tier stays in its place as the variant bought.
    s.View("starter_regular_chest")->Buy();
    // Buying the chest variant must not bring the no-ads variant back or remove the tier; the
    // bought variant keeps standing for it.
    ASSERT_NE(s.View("starter_regular_chest"), nullptr);
    EXPECT_EQ(s.View("starter_regular_chest")->priceText(), "Bought");
    EXPECT_EQ(listed("Starter pack"), 1);
    // The no-ads item and the regular chest pack are paid once each, which leaves 150 gems.
    EXPECT_EQ(s.rig.Balance("Gem"), 500 - 200 - 150);
}

}  // namespace
