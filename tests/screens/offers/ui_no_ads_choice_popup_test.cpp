// The level-five no-ads choice from its shipped template over a catalogue with the no-ads item:
// playing with ads by its button or by the back button, or buying no-ads, which closes at once.
#include "screens/offers/ui_no_ads_choice_popup.h"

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

// Records the showings as "id type placement reason" and the clicks by offer id.
class RecordingOffers final : public OfferAnalyticsTesting::OfferAnalyticsDouble {
public:
    std::vector<std::string> shows;
    std::vector<std::string> clicks;
    // Returns a real context rather than null, because Click below records nothing without one. A
    // recorded click therefore shows that the popup kept the context of its showing and passed it
    // on.
    Context Show(std::string offerId, std::string type, std::string placement, std::string reason,
                 std::string, std::string, bool, float, int32_t, int32_t) override {
        shows.push_back(offerId + " " + type + " " + placement + " " + reason);
        return std::make_shared<OfferAnalyticsContext>(offerId, type, placement, reason, "", false, 1, -1,
                                                       0.0f, "");
    }
    void Click(const Context& context) override {
        if (context) clicks.push_back(context->OfferId);
    }
};

// Runs the three ways out of the popup on a fresh rig each time. The starting 500 gems drop to 300
// when no-ads is bought for 200 and stay at 500 when the player keeps the ads.
TEST(UINoAdsChoicePopup, PlayingWithAdsByButtonOrBackAndRemovingAdsEachCloseWithTheirAnswer) {
    struct Case {
        const char* name;
        // The path of the button is relative to the popup's root.
        const char* press;  // null: the back button
        bool withAds;
        int32_t gemsLeft;
        bool noAdsOwned;
    };
    for (const Case& c : {Case{"play with ads", "Panel/PlayWithAdsButton", true, 500, false},
                          Case{"the back button", nullptr, true, 500, false},
                          Case{"remove ads", "Panel/NoAdsButton", false, 300, true}}) {
        SCOPED_TRACE(c.name);
        auto offers = std::make_shared<RecordingOffers>();
        CatalogueRig rig(500, {"Merlin"}, TestSupport::DataSource());
        // The component types go into this world's registry before the template is instantiated,
        // so that its components can be created.
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(rig.world());
        Engine::RegisterEngineComponents(registry);
        Bowfolk::RegisterScreenComponents(registry);
        Bowfolk::RegisterEconomyComponents(registry);
        Bowfolk::RegisterScreensComponents(registry);
        rig.Add<NoAdsItem>("no_ads", {Price(rig.gemsCurrency, 200)});
        // Bound before the popup is created, so that the popup reports to this recorder.
        rig.container().Bind<IOfferAnalytics>().FromInstance(offers);
        rig.Start();
        Engine::GameObject* canvas = rig.world().CreateGameObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        Engine::GameObject* made =
            rig.container().InstantiateTemplate("UI/Screens/UINoAdsChoicePopup", &canvas->transform());
        // Stays null when the template cannot be made or lacks the popup component. The assertion
        // below then ends the test before the pointer is used.
        auto* popup = made ? made->GetComponent<UINoAdsChoicePopup>() : nullptr;
        ASSERT_NE(popup, nullptr);
        // Opening fills in the price and reports the offer, so both are checked before any button
        // is pressed.
        popup->Show();
        EXPECT_EQ(popup->transform()
                      .Find("Panel/NoAdsButton/Price")
                      ->gameObject()
                      .GetComponent<Engine::Text>()
                      ->text(),
                  "Gems 200");
        // Comparing the whole list also proves that the offer is reported once and not repeated.
        EXPECT_EQ(offers->shows, (std::vector<std::string>{"no_ads noads main_window end_level"}));
        // The button's click event is fired directly. On the back-button path the return value
        // matters too: true means that the popup took the press.
        if (c.press)
            popup->transform().Find(c.press)->gameObject().GetComponent<Engine::Button>()->onClick().Invoke();
        else
            EXPECT_TRUE(popup->TryCloseFromBackButton());
        // No frame runs between the press and this check, so closing has to begin within the call
        // itself.
        EXPECT_TRUE(popup->IsClosing());
        // The answer must already be readable while the popup is closing. It is false only for the
        // purchase.
        EXPECT_EQ(popup->PlayWithAdsChosen(), c.withAds);
        EXPECT_EQ(rig.Balance("Gem"), c.gemsLeft);
        EXPECT_EQ(rig.Get<Thornvale::Bowfolk::Save::AdsSave>()->NoAdsBought(), c.noAdsOwned);
        // Choosing to play with ads is not a click on the offer, so only the purchase row expects
        // one.
        EXPECT_EQ(offers->clicks.size(), c.noAdsOwned ? 1u : 0u);
        EXPECT_FALSE(popup->TryCloseFromBackButton()) << "closing has begun: the back button is not taken";
    }
}

}  // namespace
