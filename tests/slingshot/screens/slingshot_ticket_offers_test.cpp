// The ticket offers: the timer text that never shows time on a pressable pack, the free offer
// that raises TicketBought and closes once however many purchases arrive, and a pack the
// catalogue lacks, which the popup leaves out with one error naming it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/scene/component_registry.h"
#include "screens/offers/ui_gems_offer.h"
#include "persistence/configs/features_config.h"
#include "slingshot/screens/slingshot_tickets_shop_item_view.h"
#include "slingshot/screens/slingshot_ui_open_free_offer_button.h"
#include "slingshot/screens/slingshot_ui_open_paid_offer_button.h"
#include "slingshot/screens/slingshot_ui_tickets_offer_free.h"
#include "slingshot/screens/slingshot_ui_tickets_offer_paid.h"
#include "tests/framework/ui/screen_test_world.h"
#include "tests/slingshot/screens/slingshot_menu_fakes.h"

namespace {

using namespace SlingshotGame;

// The seconds are rounded up before they are split: 59.2 becomes 60 and reads "01:00", 0.4 becomes
// 1 and reads "00:01", and 3599.5 becomes 3600, which is where the hours part appears. 3903 is
// 3600 + 5 * 60 + 3, so "01:05:03". Zero and negative times both read "00:00".
TEST(SlingshotOfferTime, RoundsUpToTheNextWholeSecondAndShowsHoursOnlyFromAnHourOn) {
    struct Case {
        double seconds;
        const char* text;
    };
    for (const Case& c : {Case{3903.0, "01:05:03"}, Case{59.2, "01:00"}, Case{0.4, "00:01"}, Case{59.0, "00:59"},
                          Case{3599.5, "01:00:00"}, Case{0.0, "00:00"}, Case{-3.0, "00:00"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(FormatOfferTime(c.seconds), c.text);
    }
}

struct OfferPopupFixture : testing::Test {
    ScreenTest::ScreenWorld w;
    // The fixture keeps its own pointer to the instance it binds, so a test can switch the mode on
    // or off after the container has been set up.
    std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> features =
        std::make_shared<Thornvale::Bowfolk::FeaturesConfig>();

    OfferPopupFixture() {
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(w.world);
        registry.Register<SlingshotUIOpenFreeOfferButton>();
        registry.Register<SlingshotUIOpenPaidOfferButton>();
        w.container.Bind<Thornvale::Bowfolk::FeaturesConfig>().FromInstance(features);
        registry.Register<SlingshotUITicketsOfferFree>();
        registry.Register<SlingshotUITicketsOfferPaid>();
        registry.Register<SlingshotTicketsShopItemView>();
        // Looked up by name first, so the type is registered here only if the registry doesn't
        // have it yet.
        if (!registry.Find("UIGemsOffer")) registry.Register<UI::ScreensElements::UIGemsOffer>();
        // The world is opened last, once the component types and the features binding are in
        // place.
        w.Open();
    }
    // Gives null when the opening did not complete successfully, so callers assert on the result
    // before using it. The check inside is an EXPECT because a gtest ASSERT can't be used in a
    // function that returns a value. The steps after Show let the popup run before a test looks at
    // it.
    template <typename T>
    T* Open(const char* key) {
        auto opening = w.controller->AddScreenAsync<T>(key);
        EXPECT_TRUE(w.Await(opening, 60));
        T* screen = opening.IsCompletedSuccessfully() ? opening.Result() : nullptr;
        if (screen) screen->Show();
        w.world.Step(30);
        return screen;
    }
};

TEST_F(OfferPopupFixture, TheFreeOfferRaisesTicketBoughtAndClosesOnceForTwoPurchases) {
    // The capture starts before the popup is opened, because the missing packs are reported while
    // it opens.
    Engine::LogCapture log;
    SlingshotUITicketsOfferFree* offer = Open<SlingshotUITicketsOfferFree>("Popup_TicketOffer_Free");
    ASSERT_NE(offer, nullptr);
    int bought = 0;
    int closing = 0;
    Engine::Connection a = offer->TicketBought().Subscribe([&] { ++bought; });
    Engine::Connection b = offer->OnClose().Subscribe([&] { ++closing; });
    // The count is asserted before the views are indexed below, so a popup with too few views
    // stops the test instead of reading past the end.
    ASSERT_EQ(offer->shopItemsViews().size(), 3u);
    SlingshotTicketsShopItemView* first = offer->shopItemsViews()[0].Get();
    SlingshotTicketsShopItemView* second = offer->shopItemsViews()[1].Get();
    ASSERT_TRUE(first && second);
    // Two different views report a purchase one after the other, with no world step between them.
    // The second arrives when the popup is already closing and must raise neither event again, so
    // both counters stay at 1.
    first->ItemBoughtSucceeded().Invoke();
    second->ItemBoughtSucceeded().Invoke();
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(closing, 1);
    EXPECT_TRUE(offer->IsClosing());
    // No shop in this world: every pack is missing, each named once, and none is shown.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 3u) << testing::PrintToString(log.Lines(Engine::LogLevel::Error));
    // One of the three errors is checked word for word, since the pack's id in the message is what
    // tells a maintainer which catalogue entry is absent.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "[SlingshotTicketsShopItemView] The catalogue has no ticket pack 'slingshot_tickets_gems'"));
    // The view is hidden but still exists, which is why its purchase event could be raised above.
    EXPECT_FALSE(first->gameObject().activeSelf());
}

// Nothing here gives the popup a reason, so it reports "screen_open"; the same popup opened by its
// button reports "icon_click" in the next test.
TEST_F(OfferPopupFixture, TheShopOfferReportsScreenOpenWithoutAReasonAndClosesOnAPurchase) {
    SlingshotUITicketsOfferPaid* offer = Open<SlingshotUITicketsOfferPaid>("Popup_TicketOffer_Shop");
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->ShowReason(), "screen_open");
    ASSERT_EQ(offer->shopItemsViews().size(), 2u);
    // The purchase is raised on the second of the two views, which shows that closing is not tied
    // to the first one.
    offer->shopItemsViews()[1].Get()->ItemBoughtSucceeded().Invoke();
    EXPECT_TRUE(offer->IsClosing());
    EXPECT_TRUE(offer->isClosingAfterPurchase());
}

TEST_F(OfferPopupFixture, TheOpenButtonsHideThemselvesWhileTheModeIsOffAndOpenTheirPopupOtherwise) {
    // The mode is off in the first pass and on in the second. A new pair of buttons is made after
    // each change, so each pair meets the setting it is tested with.
    for (const bool enabled : {false, true}) {
        SCOPED_TRACE(enabled ? "the mode on" : "the mode off");
        features->SlingshotModeEnabled = enabled;
        Engine::GameObject* free = SlingshotMenuTest::MakeOnCanvas(w, "UI/Screens/Widget_SlingshotOpenFreeOfferButton");
        Engine::GameObject* paid = SlingshotMenuTest::MakeOnCanvas(w, "UI/Screens/Widget_SlingshotOpenPaidOfferButton");
        ASSERT_TRUE(free && paid);
        // The buttons get one step to run before their active state is read.
        w.world.Step(1);
        EXPECT_EQ(free->activeSelf(), enabled);
        EXPECT_EQ(paid->activeSelf(), enabled);
        if (!enabled) continue;
        // Only the paid button is pressed. The steps after it give the popup time to open, and the
        // lookup is asserted so that a popup that never came up ends the test before `offer` is
        // read.
        paid->GetComponent<Engine::Button>()->onClick().Invoke();
        w.world.Step(60);
        SlingshotUITicketsOfferPaid* offer = nullptr;
        ASSERT_TRUE(w.controller->TryGetActiveScreen(offer));
        EXPECT_EQ(offer->ShowReason(), "icon_click");
    }
}

}  // namespace
