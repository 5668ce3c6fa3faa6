// The shop screen made from its shipped template over a catalogue the test fills: the item views
// laid out on the template show their items' prices and hide or read "SOLD" once bought out, the
// day's three free rewards go to their tiles in the day's order, only god cards packs report
// offer analytics, the hero group hides once none is left, and the Davizer block can be scrolled to
// without a drawn frame.
#include "screens/offers/ui_shop_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/catalogue/currency_pack_items.h"
#include "economy/catalogue/god_cards_item.h"
#include "economy/catalogue/no_ads_item.h"
#include "economy/daily_rewards/daily_rewards_controller.h"
#include "economy/economy_registration.h"
#include "economy/shop/shop_item.h"
#include "economy/shop/shop_items_storage.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "framework/ui/screen_registration.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/offers/god_cards_item_view.h"
#include "screens/offers/shop_item_view.h"
#include "screens/offers/ui_daily_reward.h"
#include "screens/screens_registration.h"
#include "tests/economy/catalogue/catalogue_rig.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/services/ads_analytics/offer_analytics_double.h"

namespace {

using namespace Bowfolk;
using CatalogueTesting::CatalogueRig;
using CatalogueTesting::Price;

// Records the offers reported, as "id placement reason".
class RecordingOffers final : public OfferAnalyticsTesting::OfferAnalyticsDouble {
public:
    std::vector<std::string> shows;
    int clicks = 0;
    // The offer type is not recorded, unlike the placement and the reason that the shop decides.
    // The returned context is what a view must later hand to Click.
    std::shared_ptr<const OfferAnalyticsContext> Show(std::string offerId, std::string, std::string placement,
                                                      std::string reason, std::string, std::string, bool,
                                                      float, int32_t, int32_t) override {
        shows.push_back(offerId + " " + placement + " " + reason);
        return std::make_shared<OfferAnalyticsContext>(offerId, "", placement, reason, "", false, 1, -1, 0.0f,
                                                       "");
    }
    // Counts only clicks that carry the context of an earlier showing, so a view that lost its
    // context leaves the counter unchanged.
    void Click(const std::shared_ptr<const OfferAnalyticsContext>& context) override {
        if (context) ++clicks;
    }
};

// Builds the shop screen over a small catalogue and shows it at once. The order matters: items are
// added before Start, and the analytics and the daily rewards are bound before the template is
// instantiated. When the template cannot be made, screen stays null.
struct ShopScreenRig {
    // With `dailyRewards`, the scene's daily rewards hold those items of the catalogue.
    explicit ShopScreenRig(std::vector<std::string> dailyRewards = {})
        : rig(500, {"Merlin"}, TestSupport::DataSource()) {
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(rig.world());
        Engine::RegisterEngineComponents(registry);
        Bowfolk::RegisterScreenComponents(registry);
        Bowfolk::RegisterEconomyComponents(registry);
        Bowfolk::RegisterScreensComponents(registry);
        // The number of Zeus cards that the god cards pack reads. A test changes it later to see
        // that the view follows.
        rig.gods->counts = {{"Zeus", 12}};
        rig.Add<GoldItem>("gold_pack_small", {Price(rig.gemsCurrency, 50)})->amount = 500;
        rig.Add<NoAdsItem>("no_ads", {Price(rig.gemsCurrency, 200)});
        rig.Add<DavizerItem>("davizer_pack_small", {Price(rig.gemsCurrency, 40)})->amount = 5;
        rig.Add<DavizerItem>("davizer_pack_big", {Price(rig.gemsCurrency, 150)})->amount = 25;
        rig.Add<GoldItem>("gold_pack_big", {Price(rig.gemsCurrency, 400)})->amount = 5000;
        auto cards = rig.Add<GodCardsItem>("god_cards_zeus", {Price(rig.gemsCurrency, 60)});
        cards->cardType = "Zeus";
        // The hero group's items, each sold once.
        for (const char* id : {"odysseus", "artemis"})
            rig.Add<GoldItem>(id, {Price(rig.gemsCurrency, 10, true, 1, 100000.0f)})->amount = 1;
        // Priced at 0 and flagged as daily rewards. "other" is a fourth reward for which the
        // template has no tile.
        for (const char* id : {"gold", "bomb", "token", "other"})
            rig.Add<GoldItem>(id, {Price(rig.gemsCurrency, 0, true, 1, 1440.0f)})->IsDailyReward = true;
        rig.container().Bind<IOfferAnalytics>().FromInstance(offers);
        rig.Start();
        // Without reward ids no controller is created or bound, so the tests that ignore daily
        // rewards run the screen without one.
        if (!dailyRewards.empty()) {
            Engine::GameObject* holder = rig.world().CreateGameObject("DailyRewards");
            // Kept inactive while the controller receives its sources and items, so that it is not
            // activated half configured. It is switched on only once both are set.
            holder->SetActive(false);
            daily = holder->AddComponent<Bowfolk::DailyRewardsController>();
            std::vector<std::shared_ptr<Thornvale::Shop::ShopItem>> items;
            for (const std::string& id : dailyRewards)
                items.push_back(rig.Get<Thornvale::Shop::ShopItemsStorage>()->ItemFor(id));
            // The clock is passed through a pointer without an owner, as the rig keeps it. Both
            // must outlive the controller's use of them.
            daily->UseSources(
                rig.Get<Thornvale::Bowfolk::Save::AdsSave>(),
                std::shared_ptr<const Thornvale::Time::ITimeService>(std::shared_ptr<void>(), &rig.clock));
            // The order of this list is what the indices of the day's shuffle refer to.
            daily->SetDailyRewards(items);
            holder->SetActive(true);
            // Bound before the screen is created, so the screen finds the same controller that the
            // tests inspect.
            rig.container().Bind<Bowfolk::DailyRewardsController>().FromInstance(*daily);
        }
        // Under a canvas, so the layout places the content.
        Engine::GameObject* canvas = rig.world().CreateGameObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        Engine::GameObject* made =
            rig.container().InstantiateTemplate("UI/Screens/UIShopScreen", &canvas->transform());
        screen = made ? made->GetComponent<UIShopScreen>() : nullptr;
        if (screen) screen->Show();
    }
    // Looks a view up by the name of its game object, which is "ShopItem_" plus the item id.
    // Hidden views are found as well, so a test can check that a view is inactive. Null means that
    // the template has no such view.
    ShopItemView* View(const std::string& id) {
        for (ShopItemView* view : screen->views())
            if (view->gameObject().name() == "ShopItem_" + id) return view;
        return nullptr;
    }
    // The path starts below the screen's root. Returns null when any part of it is missing.
    Engine::GameObject* Find(const std::string& path) {
        Engine::Transform* found = screen->transform().Find(path);
        return found ? &found->gameObject() : nullptr;
    }

    std::shared_ptr<RecordingOffers> offers = std::make_shared<RecordingOffers>();
    CatalogueRig rig;
    // Stays null unless the rig was given daily rewards.
    Bowfolk::DailyRewardsController* daily = nullptr;
    UIShopScreen* screen = nullptr;
};

TEST(UIShopScreen, EachViewShowsItsItemsPriceAndAnItemNotInTheCatalogueIsHidden) {
    ShopScreenRig s;
    ASSERT_NE(s.screen, nullptr);
    ASSERT_NE(s.View("gold_pack_small"), nullptr);
    EXPECT_EQ(s.View("gold_pack_small")->priceText(), "Gems 50");
    EXPECT_EQ(s.View("no_ads")->priceText(), "Gems 200");
    EXPECT_TRUE(s.View("gold_pack_small")->gameObject().activeSelf());
    // The view exists because the template has it, even though the catalogue lacks the item.
    // Checking this first keeps the hidden state below from passing for a view that is simply
    // absent.
    ASSERT_NE(s.View("chest_box"), nullptr) << "laid out on the template";
    EXPECT_FALSE(s.View("chest_box")->gameObject().activeSelf()) << "this catalogue has no chest box";
}

TEST(UIShopScreen, ABoughtOutItemReadsSoldWhereTheTemplateKeepsItElseItsViewHides) {
    ShopScreenRig s;
    ShopItemView* noAds = s.View("no_ads");
    ShopItemView* hero = s.View("odysseus");
    ASSERT_NE(noAds, nullptr);
    ASSERT_NE(hero, nullptr);
    int bought = 0;
    // The returned subscription is kept in a local so that it lasts for the whole test.
    auto counting = noAds->OnItemBought().Subscribe([&] { ++bought; });
    noAds->BuyItem();
    // The second call meets a sold-out item and must neither raise the event again nor charge a
    // second 200 gems: one event, and 500 minus 200 leaves 300.
    noAds->BuyItem();
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(s.rig.Balance("Gem"), 300);
    EXPECT_EQ(noAds->priceText(), "SOLD");
    EXPECT_TRUE(noAds->gameObject().activeSelf()) << "kept on show";
    Engine::Button* noAdsButton =
        noAds->gameObject().transform().Find("BuyButton")->gameObject().GetComponent<Engine::Button>();
    // The view stays visible as "SOLD", so its button has to be disabled to stop further taps.
    EXPECT_FALSE(noAdsButton->interactable());

    // Unlike the no-ads view, this one has no sold state to show, so it disappears. The 10 gems
    // take the balance from 300 to 290.
    hero->BuyItem();
    EXPECT_FALSE(hero->gameObject().activeSelf()) << "hidden once it cannot be bought";
    EXPECT_EQ(s.rig.Balance("Gem"), 290);
    // A refresh shows it again only for as long as it takes to see it is sold out.
    s.screen->RefreshItemViews();
    EXPECT_FALSE(hero->gameObject().activeSelf());
}

TEST(UIShopScreen, TheHeroGroupHidesOnceNoneOfItsHeroesCanBeBought) {
    ShopScreenRig s;
    Engine::GameObject* group = s.Find("Panel/Items/Content/Heroes");
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->activeSelf());
    // The group must survive the first sale, since Artemis can still be bought. Two sales at 10
    // gems each leave 480 of the 500.
    s.View("odysseus")->BuyItem();
    EXPECT_TRUE(group->activeSelf()) << "one hero is left";
    s.View("artemis")->BuyItem();
    EXPECT_FALSE(s.View("artemis")->gameObject().activeSelf());
    EXPECT_EQ(s.rig.Balance("Gem"), 480);
    EXPECT_FALSE(group->activeSelf());
}

TEST(UIShopScreen, TheDaysRewardsFillTheirTilesInTheDaysOrderAndShowingTheShopMarksTheDaySeen) {
    ShopScreenRig s({"gold", "bomb", "token", "other"});
    ASSERT_NE(s.screen, nullptr);
    ASSERT_NE(s.daily, nullptr);
    std::vector<std::string> order;
    // Each entry of the shuffle holds an index into the controller's reward list, so this turns
    // the day's order into item ids.
    for (const auto& place : s.daily->ShuffleArray())
        order.push_back(s.daily->DailyRewards()[place.idx]->Id());
    std::vector<std::string> shown;
    for (const auto& item : s.screen->dailyRewards()) shown.push_back(item->Id());
    // The screen's list keeps all four rewards, including the one without a tile.
    EXPECT_EQ(shown, order);
    // Each tile sits at its item's place in the day's order; "other" has no tile.
    std::vector<std::string> tiles;
    // Tiles are read in child order, which is also their order on screen, so this checks the
    // position and not just the content.
    Engine::Transform* row = s.Find("Panel/Items/Content/DailyRewards")
                                 ? &s.Find("Panel/Items/Content/DailyRewards")->transform()
                                 : nullptr;
    ASSERT_NE(row, nullptr);
    // Children that are not reward tiles are skipped. A tile without an item adds an empty string,
    // which makes the comparison below fail.
    for (int i = 0; i < row->childCount(); ++i)
        if (auto* tile = row->GetChild(i)->gameObject().GetComponent<UIDailyReward>())
            tiles.push_back(tile->shopItem() ? tile->shopItem()->Id() : "");
    // Leaving "other" out must not disturb the rest: an order of token, other, gold, bomb has to
    // give the tiles token, gold, bomb.
    std::vector<std::string> expected;
    for (const std::string& id : order)
        if (id != "other") expected.push_back(id);
    EXPECT_EQ(tiles, expected);
    // Nothing here marks the day by hand: showing the screen in the rig's constructor has already
    // done it.
    EXPECT_TRUE(s.daily->IsShopOpenToday());
    // The save holds the day of the year in UTC, so the expected value must come from the UTC
    // clock and not the local one.
    EXPECT_EQ(s.rig.Get<Thornvale::Bowfolk::Save::AdsSave>()->ShopDayOpened(),
              s.rig.clock.GetUtcTime().DayOfYear());
}

// The sold and free panels are opposites and swap within the purchase itself, without a frame or a
// screen refresh.
TEST(UIShopScreen, ATakenDailyRewardShowsItsSoldPanelAndAnIdleButton) {
    ShopScreenRig s({"gold", "bomb", "token"});
    UIDailyReward* gold =
        s.Find("Panel/Items/Content/DailyRewards/GoldDailyReward")->GetComponent<UIDailyReward>();
    ASSERT_NE(gold, nullptr);
    Engine::GameObject* sold = s.Find("Panel/Items/Content/DailyRewards/GoldDailyReward/SoldPanel");
    Engine::GameObject* free = s.Find("Panel/Items/Content/DailyRewards/GoldDailyReward/FreePanel");
    Engine::Button* button = gold->gameObject().GetComponent<Engine::Button>();
    EXPECT_FALSE(sold->activeSelf());
    EXPECT_TRUE(free->activeSelf());
    EXPECT_TRUE(button->interactable());
    // Created after the rig, just before the purchase whose log line is checked.
    Engine::LogCapture log;
    gold->Buy();
    EXPECT_TRUE(sold->activeSelf());
    EXPECT_FALSE(free->activeSelf());
    EXPECT_FALSE(button->interactable());
    EXPECT_TRUE(
        log.ContainsFragment(Engine::LogLevel::Info, "[UIDailyReward] Daily reward purchase: item=gold"));
}

TEST(UIShopScreen, OnlyGodCardsPacksReportTheirShowingAndTheirClick) {
    ShopScreenRig s;
    // The whole list is compared, so the gold, no-ads and Davizer views on the same screen must
    // not have reported anything.
    EXPECT_EQ(s.offers->shows, std::vector<std::string>{"god_cards_zeus shop_window icon_click"});
    s.View("gold_pack_small")->BuyItem();
    // The gold purchase went through a view without a showing, so it must not count as an offer
    // click.
    EXPECT_EQ(s.offers->clicks, 0);
    ShopItemView* cards = s.View("god_cards_zeus");
    ASSERT_NE(cards->offerContext(), nullptr);
    // Differs from the 12 that the rig set before the screen was shown, so the "x18" below proves
    // that the view reads the count again around the purchase.
    s.rig.gods->counts["Zeus"] = 18;
    cards->BuyItem();
    EXPECT_EQ(s.offers->clicks, 1);
    // The pack's count and the cards it gave.
    Engine::Text* count =
        cards->gameObject().transform().Find("Count")->gameObject().GetComponent<Engine::Text>();
    EXPECT_EQ(count->text(), "x18");
    // The cards given are presented to the player exactly once.
    EXPECT_EQ(s.rig.gods->shown, 1);
}

TEST(UIShopScreen, EachDavizerPackPurchaseMovesTheDavizerOfferOn) {
    ShopScreenRig s;
    auto proposals = s.rig.Get<Thornvale::Bowfolk::Save::ProposalsSave>();
    // The step is measured from this value, so the test does not depend on where a new save
    // starts.
    const int32_t before = proposals->DavizerOfferIndex();
    s.View("davizer_pack_small")->BuyItem();
    s.View("davizer_pack_small")->BuyItem();
    s.View("davizer_pack_big")->BuyItem();
    s.View("gold_pack_small")->BuyItem();
    // The two small packs and the big one each move the index by one, and the gold pack does not.
    EXPECT_EQ(proposals->DavizerOfferIndex(), before + 3);
    // 5 and 5 and 25 make 35. The four purchases cost 280 gems in total, so the starting 500 cover
    // them.
    EXPECT_EQ(s.rig.Balance("Davizer"), 35);
}

TEST(UIShopScreen, MovingToTheDavizerBlockScrollsTheContentToItsLaidOutPlaceAtOnce) {
    ShopScreenRig s;
    Engine::RectTransform* content = s.screen->content();
    ASSERT_NE(content, nullptr);
    // The cast is unchecked, so the node must really have a RectTransform. The same holds for the
    // panel in the sliding test.
    auto* block =
        static_cast<Engine::RectTransform*>(&s.Find("Panel/Items/Content/DavizerBlock")->transform());
    // Called without running a frame, so the method must bring the layout up to date itself before
    // it reads the block's position.
    s.screen->MoveToDavizerBlock();
    // Positions below the top are negative. A block that was not laid out yet would sit near 0 and
    // fail here, which keeps the next check from passing on meaningless numbers.
    EXPECT_LT(block->anchoredPosition().y, -1000.0f)
        << "laid out below the daily rewards, the sale and the offers";
    // The content moves up by the block's depth less 200: a block at -1500 puts the content at
    // 1300.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, -(block->anchoredPosition().y + 200.0f));
}

TEST(UIShopScreen, ThePanelSlidesUpFromBelowItsPlaceWhenTheScreenShows) {
    ShopScreenRig s;
    auto* panel = static_cast<Engine::RectTransform*>(&s.Find("Panel")->transform());
    // Checked before any frame runs, so the slide must start from the offset and not jump to its
    // end.
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, -600.0f) << "the template's start offset";
    // Gives the slide 120 frames to finish. The end is compared with a small tolerance because it
    // is reached through float steps.
    for (int i = 0; i < 120; ++i) s.rig.Frame();
    EXPECT_NEAR(panel->anchoredPosition().y, 0.0f, 0.01f);
}

TEST(UIShopScreen, TheNoAdsButtonShowsOnlyWhileNoAdsIsNotBought) {
    ShopScreenRig s;
    Engine::GameObject* button = s.Find("Panel/Items/Content/NoAdsButton");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->activeSelf());
    // The item is bought through its own view here and not through the popup, so the button is
    // refreshed by the explicit call below, which must follow the saved ownership.
    s.View("no_ads")->BuyItem();
    ASSERT_TRUE(s.rig.Get<Thornvale::Bowfolk::Save::AdsSave>()->NoAdsBought());
    // What closing the no-ads popup runs.
    s.screen->UpdateNoAdsButton();
    EXPECT_FALSE(button->activeSelf());
}

}  // namespace
