// The new-skin popup from its shipped template: what its one button and price icons show for
// bought, currency-priced and ad-priced skins, which offer it puts up when the player cannot pay,
// that it runs one purchase at a time and closes once the skin is bought, that it equips a bought
// skin, and that its dismiss buttons leave the skin alone.
#include "screens/collection/ui_get_new_skin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "framework/boot/world_template_instantiator.h"
#include "screens/collection/collection_screens_registration.h"
#include "screens/offers/ui_davizer_offer.h"
#include "screens/offers/ui_gems_offer.h"
#include "tests/collection/skins/ui/skins_fakes.h"
#include "tests/economy/wallet/recording_wallet.h"
#include "tests/framework/ui/screen_test_world.h"

namespace {

using Bowfolk::UIGetNewSkin;
using Bowfolk::Skins::SkinBuySource;
using Bowfolk::Skins::SkinPriceType;
using SkinsTest::SkinSpec;

// The price marks and the label are children of this button, so their paths are built from it.
constexpr const char* kBuy = "Panel/BuyButton";

struct UIGetNewSkinTest : testing::Test {
    // The component types and services are in place before the screen world opens and before a
    // popup is loaded, so the template's parts and the popup's dependencies can be found by then.
    UIGetNewSkinTest() {
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(w.world);
        Engine::RegisterEngineComponents(registry);
        Bowfolk::RegisterCollectionScreenComponents(registry);
        registry.Register<UI::ScreensElements::UIDavizerOffer>();
        registry.Register<UI::ScreensElements::UIGemsOffer>();
        w.container.Bind<Bowfolk::ISkinsService>().FromInstance(skins);
        w.container.Bind<Bowfolk::ISkinsShop>().FromInstance(shop);
        w.container.Bind<Thornvale::Wallet::IWallet>().FromInstance(wallet);
        w.container.Bind<Engine::ITemplateInstantiator>().FromInstance(
            std::make_shared<Bowfolk::WorldTemplateInstantiator>(w.world));
        w.Open();
        // Each test starts with one owned skin besides those its popup presents.
        skins->AddArmament({.id = "Archer", .bought = true, .popupShown = true});
    }

    // Adds the skin, loads the popup, hands it the skin and only then shows it, so the popup never
    // appears without one. Each call adds to the same service, which is why the ids within a test
    // differ. The 30 frames give the popup time to come up.
    UIGetNewSkin& Show(const SkinSpec& spec) {
        skins->AddArmament(spec);
        auto task = w.controller->AddScreenAsync<UIGetNewSkin>();
        EXPECT_TRUE(w.Await(task));
        popup = task.Result();
        EXPECT_NE(popup, nullptr);
        // shared_from_this needs a skin that a shared_ptr already owns and throws otherwise, so
        // the skin is fetched from the service that holds it.
        popup->Setup(skins->Find(spec.id)->shared_from_this());
        w.controller->ShowScreen(popup);
        w.world.Step(30);
        return *popup;
    }
    // Asks whether the popup is the active screen. It is not w.Open(), which the constructor calls
    // to start the screen world.
    bool Open() {
        UIGetNewSkin* open = nullptr;
        return w.controller->TryGetActiveScreen(open);
    }
    // The path has to exist. An object without an Image gives "?", which fails the comparison with
    // a readable message.
    std::string Sprite(const std::string& path) const {
        auto* image = w.driver.Find(path)->GetComponent<Engine::Image>();
        return image ? image->spriteName() : "?";
    }
    // Which of the button's price marks show: "available", "missing", "ad", "inactive".
    std::string Marks() const {
        // The marks are joined in the order of the list below, so comparing the whole string also
        // catches a mark that should be hidden: an unaffordable price has to read exactly "missing
        // inactive".
        std::string marks;
        for (const auto& [path, mark] : {std::pair{"AvailableCurrencyIcon", "available"},
                                         std::pair{"NotAvailableCurrencyIcon", "missing"},
                                         std::pair{"AdIcon", "ad"}, std::pair{"InactiveImage", "inactive"}})
            if (w.driver.IsActive(std::string(kBuy) + "/" + path))
                marks += (marks.empty() ? "" : " ") + std::string(mark);
        return marks;
    }
    // Which offers show: "gems", "gold", "davizer".
    std::string Offers() const {
        std::string offers;
        for (const auto& [path, name] :
             {std::pair{"Offers/GemsOffer", "gems"}, std::pair{"Offers/GoldOffer", "gold"},
              std::pair{"Offers/DavizerOffer/Offer", "davizer"}})
            if (w.driver.IsActive(path)) offers += (offers.empty() ? "" : " ") + std::string(name);
        return offers;
    }
    // Gives null both when the object is absent and when it lacks the component.
    template <typename T>
    T* Offer(const std::string& path) const {
        Engine::GameObject* found = w.driver.Find(path);
        return found ? found->GetComponent<T>() : nullptr;
    }

    ScreenTest::ScreenWorld w;
    std::shared_ptr<SkinsTest::FakeSkinsService> skins = std::make_shared<SkinsTest::FakeSkinsService>();
    std::shared_ptr<SkinsTest::FakeSkinsShop> shop = std::make_shared<SkinsTest::FakeSkinsShop>();
    std::shared_ptr<EconomyTest::RecordingWallet> wallet = std::make_shared<EconomyTest::RecordingWallet>();
    // Null until Show is first called, then the popup from the latest call.
    UIGetNewSkin* popup = nullptr;
};

// canBuy is the fake shop's answer and has no link to the price beside it. When buyShown is false,
// text and marks are not compared.
struct LookCase {
    const char* name;
    SkinSpec skin;
    bool canBuy;
    std::string icon;
    bool buyShown;
    std::string text;
    std::string marks;
};

TEST_F(UIGetNewSkinTest, TheButtonAndItsPriceMarksFollowWhatThePlayerHoldsAndCanPay) {
    // Without a popup picture the icon falls back to the card's, "skin_" and the id here. Ad
    // prices read watched/needed, so one of three is "1/3", but a single ad reads "Claim" and not
    // "0/1". The locked skin has no button although the shop would sell it.
    const LookCase cases[] = {
        {"gold price, affordable, with a popup picture",
         {.id = "Viking", .price = 300, .popUpIcon = "skin_viking_big"},
         true,
         "skin_viking_big",
         true,
         "300",
         "available"},
        {"gold price, not affordable: the card picture stands in",
         {.id = "Roman", .price = 900},
         false,
         "skin_Roman",
         true,
         "900",
         "missing inactive"},
        {"one ad",
         {.id = "Claimed", .priceType = SkinPriceType::Ads, .price = 1},
         true,
         "skin_Claimed",
         true,
         "Claim",
         "ad"},
        {"three ads, one watched",
         {.id = "Death", .priceType = SkinPriceType::Ads, .price = 3, .adsWatched = 1},
         true,
         "skin_Death",
         true,
         "1/3",
         "ad"},
        {"ads, none available now",
         {.id = "Ghost", .priceType = SkinPriceType::Ads, .price = 2},
         false,
         "skin_Ghost",
         true,
         "0/2",
         "ad inactive"},
        {"bought, not equipped", {.id = "Saw", .bought = true}, true, "skin_Saw", true, "Select", ""},
        {"still locked", {.id = "Locked", .unlocked = false}, true, "skin_Locked", false, "", ""},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before Show because the popup does not notice a later change in the shop by itself.
        shop->open = c.canBuy;
        Show(c.skin);
        EXPECT_TRUE(skins->Find(c.skin.id)->NewSkinPopupShown()) << "the popup notes what it presented";
        EXPECT_EQ(Sprite("Panel/Icon"), c.icon);
        EXPECT_EQ(w.driver.ReadText("Panel/Name"), c.skin.id + " look");
        EXPECT_EQ(w.driver.IsActive(kBuy), c.buyShown);
        if (c.buyShown) {
            // Holds for the unaffordable cases too: the inactive mark changes how the button
            // looks, but it still takes taps.
            EXPECT_TRUE(w.driver.IsInteractable(kBuy));
            EXPECT_EQ(w.driver.ReadText(std::string(kBuy) + "/Label"), c.text);
            EXPECT_EQ(Marks(), c.marks);
            // Both currency icons get their sprite whichever of them is showing, so a switch
            // between them needs no new picture.
            if (c.skin.priceType == SkinPriceType::Currency && !c.skin.bought) {
                EXPECT_EQ(Sprite(std::string(kBuy) + "/AvailableCurrencyIcon"), "icon_Gold");
                EXPECT_EQ(Sprite(std::string(kBuy) + "/NotAvailableCurrencyIcon"), "icon_Gold");
            }
        }
        // Clears the popup away so that the next case opens its own.
        popup->Close(true);
        w.world.Step(2);
    }
}

TEST_F(UIGetNewSkinTest, TheEquippedSkinHasNoButton) {
    Show({.id = "Archer2", .bought = true});
    // Find gives a more general skin pointer. The cast down is valid because Show added this skin
    // as an armament.
    skins->activeArmament = static_cast<Bowfolk::Skins::ArmamentSkin*>(skins->Find("Archer2"));
    // The skin was equipped behind the popup's back, so the event is what makes it look again and
    // hide the button.
    skins->updated.Invoke();
    EXPECT_FALSE(w.driver.IsActive(kBuy));
}

TEST_F(UIGetNewSkinTest, TheMarkTurnsAvailableWhenTheBalanceRises) {
    shop->open = false;
    Show({.id = "Roman", .price = 900});
    EXPECT_EQ(Marks(), "missing inactive");
    shop->open = true;
    EXPECT_EQ(Marks(), "missing inactive") << "nothing tells the popup yet";
    // The event carries no amount. It prompts the popup to ask the shop again, and the shop's
    // answer has already changed.
    wallet->UpdatedEvent().Invoke();
    EXPECT_EQ(Marks(), "available");
}

struct OffersCase {
    const char* name;
    SkinSpec skin;
    // The player's amount of the skin's own currency. A balance equal to the price is enough, as
    // the 300 for 300 case shows.
    int32_t balance;
    std::string shown;
    const char* placed;  // the offer handed the popup's placement, or null
};

TEST_F(UIGetNewSkinTest, WhenThePlayerCannotPayTheOfferOfTheMissingCurrencyShows) {
    const OffersCase cases[] = {
        {"gold price, not enough gold", {.id = "Roman", .price = 900}, 100, "gold", "Offers/GoldOffer"},
        {"gold price, enough gold", {.id = "Viking", .price = 300}, 300, "", nullptr},
        {"gem price, not enough gems",
         {.id = "Ruby", .price = 50, .currency = "Gem"},
         10,
         "gems",
         "Offers/GemsOffer"},
        {"gem price, enough gems", {.id = "Opal", .price = 50, .currency = "Gem"}, 80, "", nullptr},
        // Without a shop here the Davizer offer hides itself, but it was asked with the placement.
        {"ad price",
         {.id = "Death", .priceType = SkinPriceType::Ads, .price = 3},
         0,
         "",
         "Offers/DavizerOffer/Offer"},
    };
    for (const OffersCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the whole set of amounts, so no balance from an earlier case remains. This is
        // the screen world's wallet, not the fixture's member of the same name, whose update event
        // the test above raises.
        w.wallet->amounts = {{c.skin.currency, c.balance}};
        Show(c.skin);
        EXPECT_EQ(Offers(), c.shown);
        if (c.placed) {
            const std::string path = c.placed;
            // The gem and gold offers share one component type, so the path has to tell only the
            // Davizer offer apart.
            const std::string placement = path.find("Davizer") != std::string::npos
                                              ? Offer<UI::ScreensElements::UIDavizerOffer>(path)->placement()
                                              : Offer<UI::ScreensElements::UIGemsOffer>(path)->placement();
            EXPECT_EQ(placement, "get_new_skin_popup");
        }
        popup->Close(true);
        w.world.Step(2);
    }
}

TEST_F(UIGetNewSkinTest, OnePressWatchesOneAdAndTheLastOneBuysAndCloses) {
    // Holding keeps a purchase pending until Finish is called, which lets the test look at the
    // popup while it waits.
    shop->hold = true;
    Show({.id = "Death", .priceType = SkinPriceType::Ads, .price = 3, .adsWatched = 1});
    ASSERT_TRUE(w.driver.Click(kBuy));
    ASSERT_EQ(shop->attempts.size(), 1u);
    EXPECT_EQ(shop->attempts[0].source, SkinBuySource::Offer);
    EXPECT_TRUE(popup->buying());
    EXPECT_FALSE(w.driver.IsActive(kBuy)) << "hidden while the purchase is awaited";

    // A second press meanwhile (the handler itself, past the hidden button) starts nothing.
    popup->OnBuyClicked();
    EXPECT_EQ(shop->attempts.size(), 1u);

    // The second ad watched, the skin not bought yet: the popup stays with the count.
    skins->Find("Death")->SetAdsWatchCount(2);
    // The count was raised before the purchase ends, so the refresh that follows reads 2 of 3. A
    // result of false means not bought yet, and the button comes back for another press.
    shop->Finish(false);
    w.world.Step(2);
    ASSERT_TRUE(Open());
    EXPECT_FALSE(popup->buying());
    EXPECT_EQ(w.driver.ReadText(std::string(kBuy) + "/Label"), "2/3");
    ASSERT_TRUE(w.driver.Click(kBuy));
    ASSERT_EQ(shop->attempts.size(), 2u);

    shop->Finish(true);
    // A longer run than the two frames above, to give the popup time to close.
    w.world.Step(60);
    EXPECT_FALSE(Open()) << "the popup closes once the skin is bought";
    EXPECT_TRUE(skins->activated.empty()) << "equipping a bought skin is the collection's own reaction";
}

TEST_F(UIGetNewSkinTest, APurchaseEndingAfterThePopupWentTouchesNothing) {
    shop->hold = true;
    Show({.id = "Death", .priceType = SkinPriceType::Ads, .price = 1});
    ASSERT_TRUE(w.driver.Click(kBuy));
    // The popup goes while its purchase is still pending, so the code waiting on the result
    // resumes with no popup to update. It must neither reach into the closed one nor bring it
    // back.
    popup->Close(true);
    w.world.Step(2);
    shop->Finish(true);
    w.world.Step(2);
    EXPECT_FALSE(Open());
}

TEST_F(UIGetNewSkinTest, ABoughtSkinIsEquippedAndThePopupCloses) {
    Show({.id = "Saw", .bought = true});
    // For a bought skin the same button equips instead of buying, hence the empty list of shop
    // attempts below.
    ASSERT_TRUE(w.driver.Click(kBuy));
    w.world.Step(60);
    // Comparing the whole list also shows that a single press equips the skin once.
    EXPECT_EQ(skins->activated, std::vector<std::string>{"Saw"});
    EXPECT_EQ(skins->activeArmament, skins->Find("Saw"));
    EXPECT_TRUE(shop->attempts.empty());
    EXPECT_FALSE(Open());
}

TEST_F(UIGetNewSkinTest, TheDismissButtonsCloseWithoutBuyingOrEquipping) {
    for (const auto& [button, skin] :
         {std::pair{"Panel/CloseButton", "Roman"}, std::pair{"Panel/NoThanksButton", "Viking"}}) {
        SCOPED_TRACE(button);
        // The skin is left unbought, so a dismiss button wired to the buy handler by mistake would
        // show up as a shop attempt.
        Show({.id = skin});
        ASSERT_TRUE(w.driver.Click(button));
        w.world.Step(60);
        EXPECT_FALSE(Open());
        EXPECT_TRUE(shop->attempts.empty());
        EXPECT_TRUE(skins->activated.empty());
    }
}

}  // namespace
