// The shop screen made from its shipped template over a catalogue the test fills: one view per
// item, the day's rewards first in the day's order and otherwise the authored order, the god cards packs
// with their count and result popup, and the Davizer offer moved on by a Davizer pack purchase.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/catalogue/currency_pack_items.h"
#include "economy/catalogue/god_cards_item.h"
#include "economy/catalogue/no_ads_item.h"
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

using namespace Bowfolk::Catalogue;
using CatalogueTesting::CatalogueRig;
using CatalogueTesting::Price;

struct ShopScreenRig {
    // With `dailyRewards`, the scene's daily rewards hold those items of the catalogue.
    explicit ShopScreenRig(std::vector<std::string> dailyRewards = {})
        : rig(500, {"Merlin"}, TestSupport::DataSource()) {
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
        for (const char* id : {"daily_gold", "daily_gems", "daily_more_gold"})
            rig.Add<GoldItem>(id, {Price(rig.adCurrency, 1)})->IsDailyReward = true;
        rig.Start();
        if (!dailyRewards.empty()) {
            Engine::GameObject* holder = rig.world().CreateGameObject("DailyRewards");
            holder->SetActive(false);
            daily = holder->AddComponent<Bowfolk::DailyRewards::DailyRewardsController>();
            std::vector<std::shared_ptr<Thornvale::Shop::ShopItem>> items;
            for (const std::string& id : dailyRewards)
                items.push_back(rig.Get<Thornvale::Shop::ShopItemsStorage>()->ItemFor(id));
            daily->UseSources(
                rig.Get<Thornvale::Bowfolk::Save::AdsSave>(),
                std::shared_ptr<const Thornvale::Time::ITimeService>(std::shared_ptr<void>(), &rig.clock));
            daily->SetDailyRewards(items);
            holder->SetActive(true);
            rig.container().Bind<Bowfolk::DailyRewards::DailyRewardsController>().FromInstance(*daily);
        }
        Engine::GameObject* made = rig.container().InstantiateTemplate("UI/Screens/UIShopScreen");
        screen = made ? made->GetComponent<UIShopScreen>() : nullptr;
        if (screen) screen->Setup();
    }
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

    CatalogueRig rig;
    Bowfolk::DailyRewards::DailyRewardsController* daily = nullptr;
    UIShopScreen* screen = nullptr;
};

TEST(UIShopScreen, ListsTheItemsInTheAuthoredOrderWithTheirPricesAndLeavesTheDailyRewardsOut) {
    ShopScreenRig s;
    ASSERT_NE(s.screen, nullptr);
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
    for (const auto& place : s.daily->ShuffleArray())
        expected.push_back(s.daily->DailyRewards()[place.idx]->Id());
    for (const char* id :
         {"no_ads", "gold_pack_small", "god_cards_zeus", "davizer_pack_small", "davizer_pack_big"})
        expected.push_back(id);
    EXPECT_EQ(s.Ids(), expected);

    EXPECT_FALSE(s.daily->IsShopOpenToday());
    s.screen->Show();
    EXPECT_TRUE(s.daily->IsShopOpenToday());
}

TEST(UIShopScreen, ABuyButtonBuysThroughTheShopAndTheViewShowsTheItemBought) {
    ShopScreenRig s;
    ShopItemView* noAds = s.View("no_ads");
    ASSERT_NE(noAds, nullptr);
    int bought = 0;
    auto counting = noAds->OnItemBought().Subscribe([&] { ++bought; });
    noAds->Buy();
    noAds->Buy();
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
    s.rig.gods->counts["Zeus"] = 18;
    view->Buy();
    EXPECT_EQ(s.rig.gods->shown, 1);
    EXPECT_EQ(count->text(), "x18") << "the offer moved on";
}

TEST(UIShopScreen, EachDavizerPackPurchaseMovesTheDavizerOfferOn) {
    ShopScreenRig s;
    auto proposals = s.rig.Get<Thornvale::Bowfolk::Save::ProposalsSave>();
    const int32_t before = proposals->DavizerOfferIndex();
    s.View("davizer_pack_small")->Buy();
    s.View("davizer_pack_small")->Buy();
    s.View("davizer_pack_big")->Buy();
    s.View("gold_pack_small")->Buy();
    EXPECT_EQ(proposals->DavizerOfferIndex(), before + 3);
    EXPECT_EQ(s.rig.Balance("Davizer"), 35);
}

TEST(NoAdsItem, RecoveredGoodsAreOnlyWhatTheSaveHolds) {
    CatalogueRig rig;
    auto item = rig.Add<NoAdsItem>("no_ads", {Price(rig.gemsCurrency, 200)});
    rig.Start();
    const int32_t bombs = rig.Get<Thornvale::Bowfolk::Save::EconomySave>()->BombCount();
    item->GrantRecoveredGoods();
    EXPECT_TRUE(rig.Get<Thornvale::Bowfolk::Save::AdsSave>()->NoAdsBought());
    EXPECT_EQ(rig.Get<Thornvale::Bowfolk::Save::EconomySave>()->BombCount(), bombs + 100);
    EXPECT_EQ(rig.Balance("Gold"), 0) << "the gold went to disk with the payment";
}

}  // namespace
