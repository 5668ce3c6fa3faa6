// The troll sale: the shop's entry and the troll offer popup made from their shipped templates
// over a catalogue with the troll's two items and a sale clock the test starts, and the sale
// countdown text of the troll timer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/catalogue/currency_pack_items.h"
#include "economy/economy_registration.h"
#include "economy/shop/shop_item.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "framework/services/coroutine_provider.h"
#include "framework/ui/screen_registration.h"
#include "meta/game_timers/game_timers_manager.h"
#include "persistence/game_configs/game_timers_settings.h"
#include "screens/offers/shop_troll_view.h"
#include "screens/offers/troll_timer.h"
#include "screens/offers/ui_in_app_popup.h"
#include "screens/offers/ui_shop_screen.h"
#include "screens/screens_registration.h"
#include "tests/economy/catalogue/catalogue_rig.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/services/ads_analytics/offer_analytics_double.h"

namespace {

using namespace Bowfolk;
using CatalogueTesting::CatalogueRig;
using CatalogueTesting::Price;
// The fixed texts and seconds in this file (1:00:00, 3600, 3000, 1800) are worked out from these
// 60 minutes, so a change here means changing them too.
constexpr int32_t kSaleMinutes = 60;

// Records the offers reported, as "id placement reason time-left".
class RecordingOffers final : public OfferAnalyticsTesting::OfferAnalyticsDouble {
public:
    // One entry per showing. Tests compare the entire list, so a second report of the same showing
    // fails them as much as a missing one.
    std::vector<std::string> shows;
    std::vector<float> clickTimes;
    // Keeps four of the ten arguments and drops the rest. The returned context carries timeLeft,
    // which lets Click read the seconds back from the context it is given.
    std::shared_ptr<const OfferAnalyticsContext> Show(std::string offerId, std::string, std::string placement,
                                                      std::string reason, std::string, std::string, bool,
                                                      float, int32_t, int32_t timeLeft) override {
        shows.push_back(offerId + " " + placement + " " + reason + " " + std::to_string(timeLeft));
        return std::make_shared<OfferAnalyticsContext>(offerId, "", placement, reason, "", false, 1, timeLeft,
                                                       0.0f, "");
    }
    // A click with a null context leaves no entry, so a test that counts clickTimes fails when the
    // popup clicks without a context.
    void Click(const std::shared_ptr<const OfferAnalyticsContext>& context) override {
        if (context) clickTimes.push_back(context->TimeLeft);
    }
};

// Builds a world with the catalogue, the sale clock and the analytics double, then lets a test
// make a shipped screen under the canvas. The constructor does all the binding before rig.Start(),
// and the screens come later through Make, so they find everything in place.
struct TrollRig {
    // `startedMinutesAgo`: when the sale clock started; negative: it never did.
    explicit TrollRig(int startedMinutesAgo = -1) : rig(1000, {"Merlin"}, TestSupport::DataSource()) {
        // The component types must be registered before Make instantiates a template, since the
        // shipped templates name components from all these groups.
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(rig.world());
        Engine::RegisterEngineComponents(registry);
        Bowfolk::RegisterScreenComponents(registry);
        Bowfolk::RegisterEconomyComponents(registry);
        Bowfolk::RegisterScreensComponents(registry);
        // Full price 500 and sale price 250, against a starting balance of 1000 gems: a sale
        // purchase leaves 750, a full-price one 500.
        rig.Add<GoldItem>("hercules", {Price(rig.gemsCurrency, 500, true, 1, 100000.0f)})->amount = 1;
        rig.Add<GoldItem>("hero_sale", {Price(rig.gemsCurrency, 250, true, 1, 100000.0f)})->amount = 1;
        rig.container().Bind<IOfferAnalytics>().FromInstance(offers);
        host = rig.world().CreateGameObject("Routines")->AddComponent<Thornvale::Utils::CoroutineProvider>();
        auto settings = std::make_shared<Bowfolk::Settings::GameTimersSettings>();
        settings->SetSetups({{Bowfolk::Settings::GameTimersId::TrollSale, kSaleMinutes}});
        // Both pointers use the aliasing constructor with an empty owner, so they never delete
        // what they point to. The world owns the host and the rig owns the clock, so neither may
        // be used through the timers once the rig is gone.
        timers->UseSources(
            settings, std::shared_ptr<Thornvale::Utils::ICoroutineProvider>(std::shared_ptr<void>(), host),
            std::shared_ptr<const Thornvale::Time::ITimeService>(std::shared_ptr<void>(), &rig.clock));
        auto save = std::make_shared<GameTimersManager::SaveData>();
        // A start of 0 counts as started just now. A negative value writes no stamp at all, which
        // is how the timers see a sale that never began.
        if (startedMinutesAgo >= 0)
            save->LastTimerStartsTimeStamps[TimerId::TrollSale] =
                rig.clock.GetUtcTime() - Engine::TimeSpan::FromMinutes(startedMinutesAgo);
        // The stamps are loaded before OnPostLoad runs, and both calls read the rig's clock rather
        // than the machine's. A sale started 10 minutes ago therefore has exactly 3000 seconds
        // left.
        timers->Deserialize(save, rig.clock.GetUtcTime());
        timers->OnPostLoad(Engine::TimeSpan(), rig.clock.GetUtcTime());
        rig.container().Bind<GameTimersManager>().FromInstance(timers);
        rig.Start();
        canvas = rig.world().CreateGameObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
    }
    // Gives null both when the template can't be made and when its root object has no T, so
    // callers assert on the result. The screen isn't shown yet: the test calls Show itself, after
    // any Setup.
    template <typename T>
    T* Make(const std::string& name) {
        Engine::GameObject* made = rig.container().InstantiateTemplate(name, &canvas->transform());
        T* screen = made ? made->GetComponent<T>() : nullptr;
        return screen;
    }
    // The path is relative to the component's own object. Inactive objects are found too, which
    // the checks for hidden buttons rely on.
    static Engine::GameObject* Find(Engine::Component& root, const std::string& path) {
        Engine::Transform* found = root.transform().Find(path);
        return found ? &found->gameObject() : nullptr;
    }
    // A missing object reads as "(none)", so a wrong path shows up as a failed comparison.
    static std::string TextOf(Engine::Component& root, const std::string& path) {
        Engine::GameObject* found = Find(root, path);
        return found ? found->GetComponent<Engine::Text>()->text() : "(none)";
    }

    std::shared_ptr<RecordingOffers> offers = std::make_shared<RecordingOffers>();
    CatalogueRig rig;
    Thornvale::Utils::CoroutineProvider* host = nullptr;
    // The same instance is bound in the container, so a test reads the very clock the screens
    // count down.
    std::shared_ptr<GameTimersManager> timers = std::make_shared<GameTimersManager>();
    Engine::GameObject* canvas = nullptr;
};

constexpr const char* kEntry = "Panel/Items/Content/TrollSale";

TEST(ShopTrollView, TheFirstOpeningStartsTheSaleAndItsButtonBuysTheTrollAtTheSalePrice) {
    TrollRig t;
    UIShopScreen* shop = t.Make<UIShopScreen>("UI/Screens/UIShopScreen");
    ASSERT_NE(shop, nullptr);
    // No start was saved, so Show itself has to start the clock: the countdown reads the full hour
    // without a frame having run.
    shop->Show();
    Engine::GameObject* entry = TrollRig::Find(*shop, kEntry);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->activeSelf());
    EXPECT_EQ(TrollRig::TextOf(*shop, std::string(kEntry) + "/Timer"), "TIME LEFT: 1:00:00");
    EXPECT_TRUE(TrollRig::Find(*shop, std::string(kEntry) + "/BtnBuySale")->activeSelf());
    EXPECT_FALSE(TrollRig::Find(*shop, std::string(kEntry) + "/BtnBuyFullPrice")->activeSelf());
    EXPECT_EQ(TrollRig::TextOf(*shop, std::string(kEntry) + "/BtnBuySale/NewPrice"), "Gems 250");
    EXPECT_EQ(TrollRig::TextOf(*shop, std::string(kEntry) + "/BtnBuySale/OldPrice"), "Gems 500");
    // The tap goes to the entry's own button, not to one of the two price buttons inside it; the
    // entry picks the item by the state of the sale.
    entry->GetComponent<Engine::Button>()->onClick().Invoke();
    EXPECT_EQ(t.rig.Balance("Gem"), 750);
    EXPECT_FALSE(entry->activeSelf()) << "bought: the entry hides";
    EXPECT_TRUE(t.offers->shows.empty()) << "the shop's entry reports no offer analytics";
}

TEST(ShopTrollView, AfterTheSaleOnlyTheFullPriceIsOfferedWithoutCountdown) {
    // Started 65 minutes ago, so the sale ended 5 minutes before the shop opens.
    TrollRig t(kSaleMinutes + 5);
    UIShopScreen* shop = t.Make<UIShopScreen>("UI/Screens/UIShopScreen");
    ASSERT_NE(shop, nullptr);
    shop->Show();
    Engine::GameObject* entry = TrollRig::Find(*shop, kEntry);
    EXPECT_FALSE(TrollRig::Find(*shop, std::string(kEntry) + "/Timer")->activeSelf());
    EXPECT_FALSE(TrollRig::Find(*shop, std::string(kEntry) + "/BtnBuySale")->activeSelf());
    EXPECT_TRUE(TrollRig::Find(*shop, std::string(kEntry) + "/BtnBuyFullPrice")->activeSelf());
    EXPECT_EQ(TrollRig::TextOf(*shop, std::string(kEntry) + "/BtnBuyFullPrice/OldPrice2"), "Gems 500");
    // The same entry button as during the sale, now charging the full price: 1000 - 500 = 500.
    entry->GetComponent<Engine::Button>()->onClick().Invoke();
    EXPECT_EQ(t.rig.Balance("Gem"), 500);
}

struct PopupCase {
    const char* source;
    int startedMinutesAgo;
    std::string shown;
};
class TrollPopup : public testing::TestWithParam<PopupCase> {};

// The showing reported: the sale item with its seconds left while the sale runs, else the
// full-price item with -1, under the placement and reason of where the popup was opened.
TEST_P(TrollPopup, ReportsItsShowingForWhereItWasOpenedAndWhatIsOnSale) {
    TrollRig t(GetParam().startedMinutesAgo);
    UIInAppPopup* popup = t.Make<UIInAppPopup>("UI/Screens/Popup_Hero_Claim");
    ASSERT_NE(popup, nullptr);
    // Setup must come before Show, because the showing is reported during Show and needs the
    // source for its placement and reason.
    popup->Setup(GetParam().source);
    popup->Show();
    EXPECT_EQ(t.offers->shows, std::vector<std::string>{GetParam().shown});
    const bool sale = GetParam().startedMinutesAgo < kSaleMinutes;
    EXPECT_EQ(popup->timeOver(), !sale);
    EXPECT_EQ(TrollRig::Find(*popup, "Panel/BtnBuySale")->activeSelf(), sale);
    EXPECT_EQ(TrollRig::Find(*popup, "Panel/BtnBuyOld")->activeSelf(), !sale);
    EXPECT_EQ(TrollRig::Find(*popup, "Panel/Lable")->activeSelf(), sale);
}

// Seconds left are (60 - minutes ago) * 60: 10 gives 3000 and 30 gives 1800. At 61 the sale is
// over. Of the sources, "popup" changes the reason and "shop" the placement.
INSTANTIATE_TEST_SUITE_P(Sources, TrollPopup,
                         testing::Values(PopupCase{"menu", 0, "hero_sale main_window icon_click 3600"},
                                         PopupCase{"popup", 10, "hero_sale main_window end_level 3000"},
                                         PopupCase{"shop", 30, "hero_sale shop_window icon_click 1800"},
                                         PopupCase{"menu", kSaleMinutes + 1,
                                                   "hercules main_window icon_click -1"}));

TEST(TrollPopupBuying, TheSalePriceClickCarriesTheSecondsLeftAndAPurchaseClosesThePopup) {
    TrollRig t(0);
    UIInAppPopup* popup = t.Make<UIInAppPopup>("UI/Screens/Popup_Hero_Claim");
    ASSERT_NE(popup, nullptr);
    popup->Setup("menu");
    popup->Show();
    int bought = 0;
    auto counting = popup->OnBought().Subscribe([&] { ++bought; });
    // Ten seconds of game time.
    for (int i = 0; i < 600 && t.timers->GetTimer(TimerId::TrollSale)->RemainingSeconds() > 3590; ++i)
        t.rig.Frame();
    // The popup was shown with 3600 seconds left, so 3590 proves the click carries the time of the
    // tap and not that of the showing. The loop's limit of 600 frames keeps a stopped clock from
    // hanging the test.
    popup->Buy();
    ASSERT_EQ(t.offers->clickTimes.size(), 1u);
    EXPECT_FLOAT_EQ(t.offers->clickTimes[0], 3590.0f);
    EXPECT_EQ(t.rig.Balance("Gem"), 750);
    EXPECT_EQ(bought, 1);
    // No frame runs after Buy, so the closing has to begin within the purchase itself.
    EXPECT_TRUE(popup->IsClosing());
}

struct TextCase {
    float seconds;
    const char* text;
};
class TrollTimerText : public testing::TestWithParam<TextCase> {};

TEST_P(TrollTimerText, WritesMinutesAndSecondsBelowAnHourAndHoursAboveIt) {
    EXPECT_EQ(TrollTimer::Format(GetParam().seconds), GetParam().text);
}

// 3725 = 3600 + 2 * 60 + 5, written 1:02:05: hours stay unpadded, while minutes and seconds take
// two digits. Zero and negative times give an empty text, not 00:00.
INSTANTIATE_TEST_SUITE_P(Times, TrollTimerText,
                         testing::Values(TextCase{3725.0f, "TIME LEFT: 1:02:05"},
                                         TextCase{125.0f, "TIME LEFT: 02:05"},
                                         TextCase{59.0f, "TIME LEFT: 00:59"}, TextCase{0.0f, ""},
                                         TextCase{-4.0f, ""}));

TEST(TrollTimerRecord, WithoutAHeroRecordTheCountdownHidesWithOneWarning) {
    TrollRig t;
    Engine::GameObject* holder = t.rig.world().CreateGameObject("Timer");
    // Capturing starts after the rig is built, so its own warnings don't count, and before the
    // timer is added, so none of the timer's are missed.
    Engine::LogCapture log;
    auto* timer = holder->AddComponent<TrollTimer>();
    t.rig.Frame();
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_EQ(log.Lines(Engine::LogLevel::Warning),
              std::vector<std::string>{
                  "[TrollTimer] No heroes save holds the sale clock; the countdown is hidden"});
    EXPECT_FLOAT_EQ(timer->timerTime(), 0.0f);
}

}  // namespace
