// The no-ads offers from their shipped templates over a catalogue with both no-ads items: the
// popup's two offers, where it reports them by source, which purchase closes it and which leaves
// it open, the close button that only takes taps once it has faded in; the in-screen widget's
// reasons by placement and its silence once no-ads is owned.
#include "screens/offers/ui_no_ads_offer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/catalogue/no_ads_item.h"
#include "economy/economy_registration.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/di/di_container.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "framework/ui/screen_registration.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/screens_registration.h"
#include "tests/economy/catalogue/catalogue_rig.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/services/ads_analytics/offer_analytics_double.h"

namespace {

using namespace Bowfolk;
using CatalogueTesting::CatalogueRig;
using CatalogueTesting::Price;

// Records the showings as "id type placement reason" and the clicks by id.
class RecordingOffers final : public OfferAnalyticsTesting::OfferAnalyticsDouble {
public:
    std::vector<std::string> shows;
    std::vector<std::string> clicks;
    // The same text form serves both offers of the popup and the widget, so a test can compare
    // placement and reason in one string.
    Context Show(std::string offerId, std::string type, std::string placement, std::string reason,
                 std::string, std::string, bool, float, int32_t, int32_t) override {
        shows.push_back(offerId + " " + type + " " + placement + " " + reason);
        return std::make_shared<OfferAnalyticsContext>(offerId, type, placement, reason, "", false, 1, -1,
                                                       0.0f, "");
    }
    using OfferAnalyticsDouble::Click;
    // Overrides the overload that takes the shop item, so clicks holds item ids. Declaring it
    // would hide the base class's other Click overloads, which is why the using line above brings
    // them back. A missing item is recorded as an empty string instead of being dropped.
    void Click(Thornvale::Shop::ShopItem* item, const Context&) override {
        clicks.push_back(item ? item->Id() : std::string());
    }
};

// Prepares a world with both no-ads items in the catalogue and a canvas to place templates under.
// The gem balance is a parameter so that a test can make the dearer pack unaffordable.
struct NoAdsRig {
    explicit NoAdsRig(int32_t gems = 1000) : rig(gems, {"Merlin"}, TestSupport::DataSource()) {
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(rig.world());
        Engine::RegisterEngineComponents(registry);
        Bowfolk::RegisterScreenComponents(registry);
        Bowfolk::RegisterEconomyComponents(registry);
        Bowfolk::RegisterScreensComponents(registry);
        // 200 gems for the single item and 450 for the pack below. The price texts and the
        // remaining balances in the tests follow from these two numbers.
        rig.Add<NoAdsItem>("no_ads", {Price(rig.gemsCurrency, 200)});
        auto pack = rig.Add<NoAdsItem>("no_ads_full_pack", {Price(rig.gemsCurrency, 450)});
        // The pack carries bombs and coins besides no-ads, so it is a distinct offer although both
        // entries share one item type.
        pack->bombsAmount = 300;
        pack->coinsAmount = 1000;
        // Bound before any template is instantiated, so that the popup and the widget report to
        // the recorder the tests read.
        rig.container().Bind<IOfferAnalytics>().FromInstance(offers);
        rig.Start();
        canvas = rig.world().CreateGameObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
    }
    Engine::GameObject* Place(const char* name) {
        return rig.container().InstantiateTemplate(name, &canvas->transform());
    }
    // Creates the popup, tells it where it was opened from and then shows it. Setup comes first
    // because the offers are reported with the placement and reason that belong to the source.
    // Returns null when the template or its component is missing, which callers must check.
    UINoAdsOffer* Open(const std::string& source) {
        Engine::GameObject* made = Place("UI/Screens/Popup_NoAdsOffer");
        auto* popup = made ? made->GetComponent<UINoAdsOffer>() : nullptr;
        if (!popup) return nullptr;
        popup->Setup(source);
        popup->Show();
        return popup;
    }
    static std::string TextAt(Engine::Component& root, const char* path) {
        Engine::Transform* t = root.transform().Find(path);
        return t ? t->gameObject().GetComponent<Engine::Text>()->text() : std::string("<none>");
    }
    // Fires the click event directly instead of sending a tap through the canvas, so it does not
    // prove that the button can be reached. The fade-in test therefore checks the canvas group
    // itself. The path must exist.
    static void Press(Engine::Component& root, const char* path) {
        root.transform().Find(path)->gameObject().GetComponent<Engine::Button>()->onClick().Invoke();
    }
    bool NoAdsOwned() { return rig.Get<Thornvale::Bowfolk::Save::AdsSave>()->NoAdsBought(); }

    // The tests keep their own reference to the recorder to read what was reported after the popup
    // has run.
    std::shared_ptr<RecordingOffers> offers = std::make_shared<RecordingOffers>();
    CatalogueRig rig;
    Engine::GameObject* canvas = nullptr;
};

// The shop is the one source with its own window as placement. An icon click is the reason for the
// menu and the shop, an ended level for the other two.
TEST(UINoAdsOffer, BothOffersAreReportedWhereTheSourceSaysAndShowTheirPrices) {
    const std::pair<const char*, const char*> cases[] = {
        {"menu", "main_window icon_click"},
        {"shop", "shop_window icon_click"},
        {"popup", "main_window end_level"},
        {"slingshot_menu", "main_window end_level"},
    };
    for (const auto& [source, where] : cases) {
        SCOPED_TRACE(source);
        NoAdsRig s;
        UINoAdsOffer* popup = s.Open(source);
        ASSERT_NE(popup, nullptr);
        // The comparison also fixes the order: the single item is reported before the pack. For
        // "shop" the first entry reads "no_ads noads shop_window icon_click".
        EXPECT_EQ(s.offers->shows,
                  (std::vector<std::string>{std::string("no_ads noads ") + where,
                                            std::string("no_ads_full_pack noads ") + where}));
        EXPECT_EQ(NoAdsRig::TextAt(*popup, "Panel/Offer1Button/Price"), "Gems 200");
        EXPECT_EQ(NoAdsRig::TextAt(*popup, "Panel/Offer2Button/Price"), "Gems 450");
    }
}

// From 1000 gems the single item leaves 800 and the pack 550. With 300 gems the 450 for the pack
// cannot be paid, so the balance, the ownership and the open popup all stay as they were.
TEST(UINoAdsOffer, EitherPurchaseOwnsNoAdsAndClosesThePopupAFailedOneLeavesItOpen) {
    struct Case {
        int32_t gems;
        const char* button;
        const char* item;
        bool bought;
        int32_t gemsLeft;
    };
    const Case cases[] = {
        {1000, "Panel/Offer1Button", "no_ads", true, 800},
        {1000, "Panel/Offer2Button", "no_ads_full_pack", true, 550},
        {300, "Panel/Offer2Button", "no_ads_full_pack", false, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button + std::to_string(c.gems));
        NoAdsRig s(c.gems);
        // Held through a Ref rather than a plain pointer, because a successful purchase may
        // destroy the popup before the checks below look at it.
        const Engine::Ref<UINoAdsOffer> popup(s.Open("shop"));
        ASSERT_NE(popup.Get(), nullptr);
        NoAdsRig::Press(*popup, c.button);
        // The click is reported for the failed purchase too: it records the press and not the
        // outcome.
        EXPECT_EQ(s.offers->clicks, (std::vector<std::string>{c.item}));
        EXPECT_EQ(s.NoAdsOwned(), c.bought);
        EXPECT_EQ(s.rig.Balance("Gem"), c.gemsLeft);
        // A popup that is already gone counts as closed. The null test must come first, or
        // IsClosing would be called on nothing.
        const bool closing = !popup.Get() || popup->IsClosing();
        EXPECT_EQ(closing, c.bought);
    }
}

TEST(UINoAdsOffer, TheCloseButtonTakesTapsOnlyOnceItHasFadedIn) {
    NoAdsRig s;
    const Engine::Ref<UINoAdsOffer> popup(s.Open("menu"));
    ASSERT_NE(popup.Get(), nullptr);
    Engine::GameObject& close = popup->transform().Find("Panel/CloseButton")->gameObject();
    auto* group = close.GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // Right after opening the button is fully transparent and lets taps through, so an invisible
    // button cannot close the popup by accident.
    EXPECT_FALSE(group->blocksRaycasts());
    EXPECT_EQ(group->alpha(), 0.0f);
    // Stops at the first frame in which the button takes taps. The limit of 240 frames lets the
    // test fail instead of running forever if that never happens.
    for (int frame = 0; frame < 240 && !group->blocksRaycasts(); ++frame) s.rig.Frame();
    EXPECT_TRUE(group->blocksRaycasts());
    EXPECT_TRUE(group->interactable());
    // Checked at the very frame the loop stopped, so taps must not be accepted before the fade is
    // complete.
    EXPECT_EQ(group->alpha(), 1.0f);
    NoAdsRig::Press(*popup, "Panel/CloseButton");
    EXPECT_TRUE(!popup.Get() || popup->IsClosing());
    // Closing by the button must not grant the item.
    EXPECT_FALSE(s.NoAdsOwned());
}

// The placement is reported as given, while the reason is looked up from it. An unknown placement
// such as "somewhere_else" falls back to "screen_open".
TEST(UINoAdsOfferWidget, ItReportsTheReasonOfItsPlacementAndHidesOnceBought) {
    const std::pair<const char*, const char*> cases[] = {
        {"win_screen", "end_level"}, {"start_buff_screen", "level_start"}, {"somewhere_else", "screen_open"}};
    for (const auto& [placement, reason] : cases) {
        SCOPED_TRACE(placement);
        NoAdsRig s;
        Engine::GameObject* made = s.Place("UI/Screens/Widget_NoAdsOffer");
        ASSERT_NE(made, nullptr);
        // A different class from the popup although both are called UINoAdsOffer. The leading
        // colons start the lookup in the global namespace, so that no nearer UI namespace is
        // picked.
        auto* widget = made->GetComponent<::UI::ScreensElements::UINoAdsOffer>();
        ASSERT_NE(widget, nullptr);
        // The template starts out inactive, so the widget appears only when TryShow succeeds.
        EXPECT_FALSE(made->activeSelf());
        ASSERT_TRUE(widget->TryShow(placement));
        EXPECT_TRUE(made->activeSelf());
        EXPECT_EQ(s.offers->shows,
                  (std::vector<std::string>{std::string("no_ads noads ") + placement + " " + reason}));
        EXPECT_EQ(NoAdsRig::TextAt(*widget, "BuyButton/Price"), "Gems 200");
        NoAdsRig::Press(*widget, "BuyButton");
        EXPECT_TRUE(s.NoAdsOwned());
        // The widget hides itself within the purchase, with no further frame or call from its
        // owner.
        EXPECT_FALSE(made->activeSelf());
    }
}

TEST(UINoAdsOfferWidget, WithNoAdsOwnedItStaysHiddenAndReportsNothing) {
    NoAdsRig s;
    // Owned before the widget is created, so it must read the save and not wait for a purchase
    // event.
    s.rig.Get<Thornvale::Bowfolk::Save::AdsSave>()->SetNoAdsBought(true);
    Engine::GameObject* made = s.Place("UI/Screens/Widget_NoAdsOffer");
    ASSERT_NE(made, nullptr);
    auto* widget = made->GetComponent<::UI::ScreensElements::UINoAdsOffer>();
    // A false result tells the caller that nothing was shown. The placement is a known one, so
    // ownership is the only reason to refuse.
    EXPECT_FALSE(widget->TryShow("win_screen"));
    EXPECT_FALSE(made->activeSelf());
    // A refused showing must not be reported, or the analytics would count offers the player never
    // saw.
    EXPECT_TRUE(s.offers->shows.empty());
}

}  // namespace
