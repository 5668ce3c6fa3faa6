// The no-ads offer popup from its shipped template over a catalogue the test fills: each shows
// the first of its items that can be bought, buys it through the shop and closes once it is bought, and
// closes without buying on its close button.
#include "screens/offers/ui_offer_popup.h"

#include <gtest/gtest.h>

#include <string>

#include "economy/catalogue/hero_item.h"
#include "economy/catalogue/no_ads_item.h"
#include "economy/catalogue/starter_pack_items.h"
#include "economy/economy_registration.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/di_container.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/text.h"
#include "framework/ui/screen_registration.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/offers/shop_item_view.h"
#include "screens/screens_registration.h"
#include "tests/economy/catalogue/catalogue_rig.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace {

using namespace Bowfolk;
using Bowfolk::UIOfferPopup;
using CatalogueTesting::CatalogueRig;
using CatalogueTesting::Price;

// Fills a catalogue with no-ads, two starter packs and a hero, all priced in gems, so the popup
// has other items it could wrongly pick. The player starts with 500 gems.
struct OfferPopupRig {
    // Without `withNoAds` the catalogue lacks the popup's item.
    explicit OfferPopupRig(bool withNoAds = true) : rig(500, {"Merlin"}, TestSupport::DataSource()) {
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(rig.world());
        Engine::RegisterEngineComponents(registry);
        Bowfolk::RegisterScreenComponents(registry);
        Bowfolk::RegisterEconomyComponents(registry);
        Bowfolk::RegisterScreensComponents(registry);
        // Add returns the item, so its display name can be set before Start. The popup's name
        // label is later compared with it.
        if (withNoAds) rig.Add<NoAdsItem>("no_ads", {Price(rig.gemsCurrency, 200)})->displayName = "No ads";
        rig.Add<StarterPackRegularNoAdsItem>("starter_regular_noads", {Price(rig.gemsCurrency, 150)})
            ->displayName = "Starter pack";
        rig.Add<StarterPackRegularChestItem>("starter_regular_chest", {Price(rig.gemsCurrency, 150)})
            ->displayName = "Starter chest pack";
        rig.Add<HeroItem>("merlin", {Price(rig.gemsCurrency, 300)})->HeroId = "merlin";
        rig.Start();
    }
    // Takes the bare template name and shows the popup at once. Returns null when the template is
    // missing or has no popup component.
    UIOfferPopup* Open(const std::string& name) {
        Engine::GameObject* made = rig.container().InstantiateTemplate("UI/Screens/" + name);
        UIOfferPopup* popup = made ? made->GetComponent<UIOfferPopup>() : nullptr;
        if (popup) popup->Show();
        return popup;
    }
    // Returns "(none)" both for a missing node and for a node without a text, so the comparison
    // fails with a readable value instead of a crash.
    static std::string Text(UIOfferPopup& popup, const char* path) {
        Engine::Transform* at = popup.transform().Find(path);
        auto* text = at ? at->gameObject().GetComponent<Engine::Text>() : nullptr;
        return text ? text->text() : "(none)";
    }
    // Goes through the button's own Press rather than firing its click event. The assertion leaves
    // just this helper, so a test continues after a missing path and still runs its later checks.
    static void Press(UIOfferPopup& popup, const char* path) {
        Engine::Transform* at = popup.transform().Find(path);
        ASSERT_NE(at, nullptr) << path;
        at->gameObject().GetComponent<Engine::Button>()->Press();
    }

    CatalogueRig rig;
};

// The 200-gem item takes the balance from 500 to 300. The popup must begin to close within the
// press, since no frame runs before the check.
TEST(UIOfferPopup, TheBuyButtonBuysTheShownItemThroughTheShopAndThePopupThenCloses) {
    struct Case {
        const char* popup;
        const char* item;
        int32_t gemsLeft;
    };
    for (const Case& c : {Case{"Popup_NoAdsOffer", "no_ads", 300}}) {
        SCOPED_TRACE(c.popup);
        OfferPopupRig s;
        UIOfferPopup* popup = s.Open(c.popup);
        ASSERT_NE(popup, nullptr);
        // The popup chooses its item while opening, so it must be set here before anything is
        // pressed.
        ASSERT_NE(popup->item(), nullptr);
        EXPECT_EQ(popup->item()->Id(), c.item);
        EXPECT_EQ(OfferPopupRig::Text(*popup, "Panel/Name"), popup->item()->DisplayName());
        // Guards against a label left blank. The exact price is covered by the balance below.
        EXPECT_NE(OfferPopupRig::Text(*popup, "Panel/BuyButton/Price"), "");
        OfferPopupRig::Press(*popup, "Panel/BuyButton");
        EXPECT_EQ(s.rig.Balance("Gem"), c.gemsLeft);
        EXPECT_TRUE(popup->IsClosing());
    }
}

TEST(UIOfferPopup, TheCloseButtonClosesWithoutBuying) {
    OfferPopupRig s;
    UIOfferPopup* popup = s.Open("Popup_NoAdsOffer");
    ASSERT_NE(popup, nullptr);
    OfferPopupRig::Press(*popup, "Panel/CloseButton");
    EXPECT_TRUE(popup->IsClosing());
    // The full starting balance and the unset ownership together show that closing did not go
    // through the shop.
    EXPECT_EQ(s.rig.Balance("Gem"), 500);
    EXPECT_FALSE(s.rig.Get<Thornvale::Bowfolk::Save::AdsSave>()->NoAdsBought());
}

TEST(UIOfferPopup, AnOfferWithoutItsItemInTheCatalogueSellsNothing) {
    // The starter packs and the hero stay in the catalogue, so the popup must not fall back to one
    // of them when its own item is missing.
    OfferPopupRig s(false);
    UIOfferPopup* popup = s.Open("Popup_NoAdsOffer");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->item(), nullptr);
    // Pressing buy without an item must do nothing at all: no gems are spent, and the popup stays
    // open because closing follows a purchase.
    OfferPopupRig::Press(*popup, "Panel/BuyButton");
    EXPECT_FALSE(popup->IsClosing());
    EXPECT_EQ(s.rig.Balance("Gem"), 500);
}

}  // namespace
