// The hero purchase popups from their shipped templates over a catalogue the test fills: the
// ad-priced hero's progress and its watched ads, the gems-priced hero's one button and its price
// colour, and the in-app popup's price and buy.
#include "screens/offers/ui_ads_hero_popup.h"

#include <gtest/gtest.h>

#include <string>

#include "economy/catalogue/hero_item.h"
#include "economy/economy_registration.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/di_container.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/ui/screen_registration.h"
#include "persistence/game_saves/hero_info.h"
#include "persistence/game_saves/heroes_save.h"
#include "screens/offers/ui_in_app_hero_popup.h"
#include "screens/screens_registration.h"
#include "tests/economy/catalogue/catalogue_rig.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace {

using namespace Bowfolk;
using CatalogueTesting::CatalogueRig;
using CatalogueTesting::Price;

// Gives one test its own game world with three heroes on sale, so saved view counts and balances
// don't carry over from one test or table row to the next. Balances start from the gem count
// passed in, 1000 unless a row asks for another.
struct HeroPopupRig {
    explicit HeroPopupRig(int32_t gems = 1000)
        : rig(gems, {"Merlin", "Odysseus", "Hercules"}, TestSupport::DataSource()) {
        // All four registrations run before any template is instantiated, because Open finds the
        // popup on the new object by its component type.
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(rig.world());
        Engine::RegisterEngineComponents(registry);
        Bowfolk::RegisterScreenComponents(registry);
        Bowfolk::RegisterEconomyComponents(registry);
        Bowfolk::RegisterScreensComponents(registry);
        // The currency of the price picks the form the popup takes. Merlin and Hercules cost gems,
        // while for Odysseus the 3 in ad currency is the number of advertisements to watch, which
        // later appears as the slider's maximum and as the "/3" in the count.
        rig.Add<HeroItem>("merlin", {Price(rig.gemsCurrency, 300)})->HeroId = "merlin";
        rig.Add<HeroItem>("odysseus", {Price(rig.adCurrency, 3)})->HeroId = "odysseus";
        rig.Add<HeroItem>("hercules", {Price(rig.gemsCurrency, 500)})->HeroId = "hercules";
        rig.Start();
    }
    // Returns null when the template can't be instantiated or its root object has no T, and calls
    // Show on a popup it did find. Tests therefore check the result before using it.
    template <typename T>
    T* Open(const std::string& name) {
        Engine::GameObject* made = rig.container().InstantiateTemplate("UI/Screens/" + name);
        T* popup = made ? made->GetComponent<T>() : nullptr;
        if (popup) popup->Show();
        return popup;
    }
    // Paths start at the popup's own transform, so they include "Panel/". A path that leads
    // nowhere gives null.
    static Engine::GameObject* Find(Engine::Component& popup, const std::string& path) {
        Engine::Transform* at = popup.transform().Find(path);
        return at ? &at->gameObject() : nullptr;
    }
    // A missing object or text component reads as "(none)", so it can't pass for a label that is
    // present but empty.
    static std::string Text(Engine::Component& popup, const std::string& path) {
        Engine::GameObject* at = Find(popup, path);
        auto* text = at ? at->GetComponent<Engine::Text>() : nullptr;
        return text ? text->text() : "(none)";
    }
    // A failed ASSERT leaves this helper and not the calling test, which goes on to its next line.
    // The object at the path must carry a Button, since that lookup isn't checked.
    static void Press(Engine::Component& popup, const std::string& path) {
        Engine::GameObject* at = Find(popup, path);
        ASSERT_NE(at, nullptr) << path;
        at->GetComponent<Engine::Button>()->onClick().Invoke();
    }
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroInfo> Record(const std::string& key) {
        return rig.Get<Thornvale::Bowfolk::Save::HeroesSave>()->Of(key);
    }

    CatalogueRig rig;
};

TEST(UIAdsHeroPopup, ShowsTheAdProgressOrOnlyTheGemsButtonByTheItemsPrice) {
    struct Case {
        const char* popup;
        int32_t gems;
        int32_t views;
        bool adButton;
        bool slider;
        std::string count;
        std::string gemsPrice;
        bool canBuy;
    };
    // Merlin costs 300, so the second row can pay with 1000 gems and the third can't with 100. The
    // button stays visible in both, and what changes is whether it can be pressed and the colour
    // of its price.
    const Case cases[] = {
        {"Popup_Hero_Odysseus", 1000, 2, true, true, "2/3", "", true},
        {"Popup_Hero_Merlin", 1000, 0, false, false, "Gems 300", "Gems 300", true},
        {"Popup_Hero_Merlin", 100, 0, false, false, "Gems 300", "Gems 300", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.popup) + " with " + std::to_string(c.gems) + " gems");
        HeroPopupRig s(c.gems);
        // Written before the popup opens, so the opening itself has to pick up the saved 2 of 3
        // views. The Merlin rows write 0 to Odysseus's record, which their popup doesn't show.
        s.Record("odysseus")->SetAdViewsCount(c.views);
        auto* popup = s.Open<UIAdsHeroPopup>(c.popup);
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->item(), nullptr);
        EXPECT_EQ(HeroPopupRig::Find(*popup, "Panel/BtnBuy")->activeSelf(), c.adButton);
        EXPECT_EQ(HeroPopupRig::Find(*popup, "Panel/BtnBuyGems")->activeSelf(), !c.adButton);
        // The button the popup reports as visible has to agree with the active states checked just
        // above.
        EXPECT_EQ(popup->GetVisibleBuyButton()->gameObject().name(), c.adButton ? "BtnBuy" : "BtnBuyGems");
        Engine::GameObject* slider = HeroPopupRig::Find(*popup, "Panel/AdCount/Slider");
        EXPECT_EQ(slider->activeSelf(), c.slider);
        if (c.slider) {
            // The slider runs in whole views and not as a fraction: 2 on a scale that ends at 3.
            EXPECT_EQ(slider->GetComponent<Engine::Slider>()->value(), static_cast<float>(c.views));
            EXPECT_EQ(slider->GetComponent<Engine::Slider>()->maxValue(), 3.0f);
        }
        EXPECT_EQ(HeroPopupRig::Text(*popup, "Panel/AdCount/Text"), c.count);
        // Refreshes the button by hand before its interactable state and price colour are read, so
        // the checks don't depend on a frame having run.
        popup->UpdateBuyButtonState();
        EXPECT_EQ(popup->GetVisibleBuyButton()->interactable(), c.canBuy);
        if (!c.adButton) {
            EXPECT_EQ(HeroPopupRig::Text(*popup, "Panel/BtnBuyGems/Price"), c.gemsPrice);
            const Engine::Color colour =
                HeroPopupRig::Find(*popup, "Panel/BtnBuyGems/Price")->GetComponent<Engine::Text>()->color();
            // A green channel above 0.9 stands for the available colour, which keeps the test free
            // of the exact shade.
            EXPECT_EQ(colour.g > 0.9f, c.canBuy) << "the available colour only when it can be bought";
        }
    }
}

TEST(UIAdsHeroPopup, AGemsPricedHeroIsBoughtForGemsAndThePopupCloses) {
    HeroPopupRig s;
    auto* popup = s.Open<UIAdsHeroPopup>("Popup_Hero_Merlin");
    ASSERT_NE(popup, nullptr);
    popup->UpdateBuyButtonState();
    HeroPopupRig::Press(*popup, "Panel/BtnBuyGems");
    // 1000 gems less Merlin's price of 300.
    EXPECT_EQ(s.rig.Balance("Gem"), 700);
    EXPECT_TRUE(s.Record("merlin")->IsBought());
    EXPECT_TRUE(popup->IsClosing());
    EXPECT_EQ(s.rig.reward->asked, 0) << "no advertisement for a gems price";
}

TEST(UIAdsHeroPopup, EachWatchedAdMovesTheProgressOnAndTheLastRecruitsAndCloses) {
    HeroPopupRig s;
    s.Record("odysseus")->SetAdViewsCount(1);
    // Held through a Ref because the last advertisement closes the popup, and the object may
    // already be destroyed when the loop looks at it again.
    const Engine::Ref<UIAdsHeroPopup> popup(s.Open<UIAdsHeroPopup>("Popup_Hero_Odysseus"));
    ASSERT_TRUE(popup);
    // One view is saved beforehand, so two advertisements remain: the first takes the count to 2
    // and leaves the popup open, the second takes it to 3 and recruits the hero.
    for (int watched = 2; watched <= 3; ++watched) {
        SCOPED_TRACE(watched);
        HeroPopupRig::Press(*popup, "Panel/BtnBuy");
        // Counts the requests so far, 1 on the first pass and 2 on the second, which shows that
        // each press asked for one advertisement.
        ASSERT_EQ(s.rig.reward->asked, watched - 1);
        s.rig.reward->pending.TrySetResult(Bowfolk::Davizer::Result::Watched);
        // The result is set from outside the popup, and a frame then runs so that the popup can
        // act on it before the checks.
        s.rig.Frame();
        EXPECT_EQ(s.Record("odysseus")->AdViewsCount(), watched);
        // Closed: closing, or already gone.
        EXPECT_EQ(!popup || popup->IsClosing(), watched == 3);
        // The label is read only while views remain, because after the third the popup may no
        // longer exist.
        if (watched < 3) {
            EXPECT_EQ(HeroPopupRig::Text(*popup, "Panel/AdCount/Text"), "2/3");
        }
    }
    EXPECT_TRUE(s.Record("odysseus")->IsBought());
}

TEST(UIAdsHeroPopup, AClosedAdCountsNothingAndThePopupStays) {
    HeroPopupRig s;
    auto* popup = s.Open<UIAdsHeroPopup>("Popup_Hero_Odysseus");
    ASSERT_NE(popup, nullptr);
    HeroPopupRig::Press(*popup, "Panel/BtnBuy");
    s.rig.reward->pending.TrySetResult(Bowfolk::Davizer::Result::Closed);
    s.rig.Frame();
    // The press did ask for an advertisement, but a Closed result leaves the saved count at 0 and
    // the label at "0/3".
    EXPECT_EQ(s.Record("odysseus")->AdViewsCount(), 0);
    EXPECT_FALSE(popup->IsClosing());
    EXPECT_EQ(HeroPopupRig::Text(*popup, "Panel/AdCount/Text"), "0/3");
}

TEST(UIInAppHeroPopup, ShowsTheItemsPriceBuysItThroughTheShopAndClosesOnceBought) {
    HeroPopupRig s;
    auto* popup = s.Open<Gameplay::UI::UIInAppHeroPopup>("Popup_Hero_Hercules");
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->item(), nullptr);
    EXPECT_EQ(HeroPopupRig::Text(*popup, "Panel/BtnBuy/NewPrice"), "Gems 500");
    // Counted instead of kept as a flag, so a purchase announced twice would fail the test.
    int bought = 0;
    auto counting = popup->OnBought().Subscribe([&] { ++bought; });
    HeroPopupRig::Press(*popup, "Panel/BtnBuy");
    // Hercules costs 500, which leaves 500 of the starting 1000.
    EXPECT_EQ(s.rig.Balance("Gem"), 500);
    EXPECT_EQ(bought, 1);
    EXPECT_TRUE(popup->IsClosing());
}

}  // namespace
