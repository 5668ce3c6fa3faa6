// The new-skin popup from its shipped template: what it shows for owned, gold-priced and
// ads-priced skins, that its buy button starts one purchase at a time and closes once the skin is
// owned, that it equips an owned skin, and that its dismiss buttons leave the skin alone.
#include "collection/skins/ui/ui_get_new_skin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "collection/skins/ui/skins_ui_registration.h"
#include "engine/ui/image.h"
#include "tests/collection/skins/ui/skins_fakes.h"
#include "tests/framework/ui/screen_test_world.h"

namespace {

using Bowfolk::UIGetNewSkin;
using Bowfolk::Skins::SkinBuySource;
using Bowfolk::Skins::SkinPriceType;
using SkinsTest::SkinSpec;

struct UIGetNewSkinTest : testing::Test {
    UIGetNewSkinTest() {
        Bowfolk::RegisterSkinsUiComponents(Engine::ComponentRegistry::Of(w.world));
        w.container.Bind<Bowfolk::ISkinsService>().FromInstance(skins);
        w.container.Bind<Bowfolk::ISkinsShop>().FromInstance(shop);
        w.Open();
        // An owned armament goes in first and so becomes the equipped one. The skin under test is
        // then never equipped from the start, and a later change of activeArmament can only come
        // from the popup.
        skins->AddArmament({.id = "Archer", .bought = true, .popupShown = true});
    }

    // Adds the skin, loads the popup, hands it the skin and only then shows it. Use a new id on
    // each call within a test, because Find returns the first match and would hand over the
    // earlier skin.
    UIGetNewSkin& Show(const SkinSpec& spec) {
        skins->AddArmament(spec);
        auto task = w.controller->AddScreenAsync<UIGetNewSkin>();
        EXPECT_TRUE(w.Await(task));
        popup = task.Result();
        // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in
        // functions that return void.
        EXPECT_NE(popup, nullptr);
        // shared_from_this gives the popup a pointer that shares ownership with the collection's
        // list instead of a second, independent owner.
        popup->Setup(skins->Find(spec.id)->shared_from_this());
        w.controller->ShowScreen(popup);
        w.world.Step(30);
        return *popup;
    }
    // The type of the pointer passed in selects the screen asked for, so this reports on this
    // popup and not on other screens.
    bool Open() {
        UIGetNewSkin* open = nullptr;
        return w.controller->TryGetActiveScreen(open);
    }
    std::string Sprite(const std::string& path) const {
        auto* image = w.driver.Find(path)->GetComponent<Engine::Image>();
        // An object without an image yields "?", which matches no expected sprite and so fails as
        // a readable mismatch. The path itself must exist, since the found object is used
        // directly.
        return image ? image->spriteName() : "?";
    }

    ScreenTest::ScreenWorld w;
    std::shared_ptr<SkinsTest::FakeSkinsService> skins = std::make_shared<SkinsTest::FakeSkinsService>();
    std::shared_ptr<SkinsTest::FakeSkinsShop> shop = std::make_shared<SkinsTest::FakeSkinsShop>();
    UIGetNewSkin* popup = nullptr;
};

// One skin and the look expected for it. When buyShown is false the label, interactable and icon
// fields are not checked, because the equip button stands in place of the buy button.
struct LookCase {
    const char* name;
    SkinSpec skin;
    bool shopOpen;
    std::string icon;
    bool buyShown;
    std::string buyLabel;
    bool buyInteractable;
    bool currencyIcon;
    bool adsIcon;
};

TEST_F(UIGetNewSkinTest, ThePopupShowsTheSkinAndABuyOrEquipButtonForWhatThePlayerHolds) {
    // Viking names a popup picture and gets it; Roman has none and shows the ordinary icon. The
    // fake shop keeps no purse, so "not affordable" is played by closing it. Death, with one of
    // its three ads watched, reads "Ads 1/3".
    const LookCase cases[] = {
        {"gold price, affordable",
         {.id = "Viking", .price = 300, .popUpIcon = "skin_viking_big"},
         true,
         "skin_viking_big",
         true,
         "Gold 300",
         true,
         true,
         false},
        {"gold price, not affordable, no popup picture",
         {.id = "Roman", .price = 900},
         false,
         "skin_Roman",
         true,
         "Gold 900",
         false,
         true,
         false},
        {"ads price part watched",
         {.id = "Death", .priceType = SkinPriceType::Ads, .price = 3, .adsWatched = 1},
         true,
         "skin_Death",
         true,
         "Ads 1/3",
         true,
         false,
         true},
        {"already owned", {.id = "Saw", .bought = true}, true, "skin_Saw", false, "", false, false, false},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before Show, because the popup draws its button from the shop's answer.
        shop->open = c.shopOpen;
        Show(c.skin);
        EXPECT_TRUE(skins->Find(c.skin.id)->NewSkinPopupShown()) << "the popup notes what it presented";
        EXPECT_EQ(Sprite("Panel/Icon"), c.icon);
        EXPECT_EQ(w.driver.ReadText("Panel/Name"), c.skin.id + " look");
        EXPECT_EQ(w.driver.IsActive("Panel/BuyButton"), c.buyShown);
        // Exactly one of the two buttons is visible in each case.
        EXPECT_EQ(w.driver.IsActive("Panel/SelectButton"), !c.buyShown);
        if (c.buyShown) {
            EXPECT_EQ(w.driver.ReadText("Panel/BuyButton/Label"), c.buyLabel);
            EXPECT_EQ(w.driver.IsInteractable("Panel/BuyButton"), c.buyInteractable);
            EXPECT_EQ(w.driver.IsActive("Panel/BuyButton/PriceIcon"), c.currencyIcon);
            EXPECT_EQ(w.driver.IsActive("Panel/BuyButton/AdsIcon"), c.adsIcon);
            if (c.currencyIcon) {
                EXPECT_EQ(Sprite("Panel/BuyButton/PriceIcon"), "icon_Gold");
            }
        }
        // The popup is closed and the world stepped so that the next case does not open on top of
        // this one.
        popup->Close(true);
        w.world.Step(2);
    }
}

TEST_F(UIGetNewSkinTest, TheBuyButtonRunsOneAttemptAtATimeAndClosesOnceTheSkinIsOwned) {
    // Held from here to the end of the test, so both clicks stay open until Finish.
    shop->hold = true;
    Show({.id = "Death", .priceType = SkinPriceType::Ads, .price = 2});
    ASSERT_TRUE(w.driver.Click("Panel/BuyButton"));
    ASSERT_EQ(shop->attempts.size(), 1u);
    EXPECT_EQ(shop->attempts[0].source, SkinBuySource::Offer);
    EXPECT_TRUE(popup->isBuying());
    EXPECT_FALSE(w.driver.IsInteractable("Panel/BuyButton")) << "greyed out while the attempt runs";

    // A second press while the ad is up (the handler itself, past the greyed button) starts nothing.
    popup->OnBuyPressed();
    // The count still being one shows that the handler refuses by itself and does not rely on the
    // button being greyed out.
    EXPECT_EQ(shop->attempts.size(), 1u);

    // One ad watched, the skin not owned yet: the popup stays and can try again.
    skins->Find("Death")->SetAdsWatchCount(1);
    // The watch count was raised first, so when the attempt ends the popup redraws with "Ads 1/2".
    // False means the skin was not bought, though the ad did count.
    shop->Finish(false);
    // Gives the popup's wait on the attempt time to resume before its state is read.
    w.world.Step(2);
    ASSERT_TRUE(Open());
    EXPECT_FALSE(popup->isBuying());
    EXPECT_EQ(w.driver.ReadText("Panel/BuyButton/Label"), "Ads 1/2");
    ASSERT_TRUE(w.driver.Click("Panel/BuyButton"));
    ASSERT_EQ(shop->attempts.size(), 2u);

    shop->Finish(true);
    w.world.Step(60);
    EXPECT_FALSE(Open()) << "the popup closes once the skin is owned";
    // The fake collection does not react to purchases, so an entry here could only come from the
    // popup equipping the skin itself.
    EXPECT_TRUE(skins->activated.empty()) << "equipping a bought skin is the collection's own reaction";
}

TEST_F(UIGetNewSkinTest, AnOwnedSkinIsEquippedAndThePopupCloses) {
    Show({.id = "Saw", .bought = true});
    ASSERT_TRUE(w.driver.Click("Panel/SelectButton"));
    w.world.Step(60);
    EXPECT_EQ(skins->activated, std::vector<std::string>{"Saw"});
    // Archer was equipped when the popup opened, so this holds only if the press really changed
    // the armament.
    EXPECT_EQ(skins->activeArmament, skins->Find("Saw"));
    EXPECT_TRUE(shop->attempts.empty());
    EXPECT_FALSE(Open());
}

// Both skins are unlocked and unbought and the shop is open, so a purchase would have gone through
// had a button started one.
TEST_F(UIGetNewSkinTest, TheDismissButtonsCloseWithoutBuyingOrEquipping) {
    struct Dismiss {
        const char* button;
        const char* skin;
    };
    for (const Dismiss& dismiss :
         {Dismiss{"Panel/CloseButton", "Roman"}, Dismiss{"Panel/NoThanksButton", "Viking"}}) {
        SCOPED_TRACE(dismiss.button);
        Show({.id = dismiss.skin});
        ASSERT_TRUE(w.driver.Click(dismiss.button));
        w.world.Step(60);
        EXPECT_FALSE(Open());
        // Neither log is cleared between the two passes, so the second pass checks them for both
        // buttons.
        EXPECT_TRUE(shop->attempts.empty());
        EXPECT_TRUE(skins->activated.empty());
    }
}

}  // namespace
