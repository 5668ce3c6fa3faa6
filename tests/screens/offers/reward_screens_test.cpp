// The rewarded actions reach the scene's screens: open screens by class name, and the
// get-Davizer popup, which answers with the player's choice or closes itself before the shop
// unlocks.
#include "screens/offers/reward_screens.h"

#include <gtest/gtest.h>

#include "economy/contracts/currencies.h"
#include "economy/rewards/reward_service.h"
#include "framework/ui/ui_menu_screen.h"
#include "persistence/configs/features_config.h"
#include "screens/offers/get_davizer_popup.h"
#include "services/ads_analytics/contracts/i_popup_analytics.h"
#include "tests/economy/wallet/wallet_test_support.h"
#include "tests/screens/game_screen_test_world.h"

namespace {

using Bowfolk::RewardScreens;
using Bowfolk::Davizer::GetDavizerAnswer;
using UI::Screens::GetDavizerPopup;

// Notes what popups report to analytics, one line per showing and per result.
class PopupReports final : public Bowfolk::IPopupAnalytics {
public:
    std::vector<std::string> lines;
    std::shared_ptr<Bowfolk::PopupAnalyticsSession> Show(const std::string& popupId,
                                                         const std::string& showReason,
                                                         const std::string& tab) override {
        lines.push_back("show " + popupId + " " + showReason + " " + tab);
        return std::make_shared<Bowfolk::PopupAnalyticsSession>(
            [this](const std::string& result) { lines.push_back(result); });
    }
};

struct RewardScreensFixture : testing::Test {
    GameScreenTest::GameScreenWorld w;
    std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> features =
        std::make_shared<Thornvale::Bowfolk::FeaturesConfig>();
    std::shared_ptr<RewardScreens> screens;
    std::shared_ptr<PopupReports> reports = std::make_shared<PopupReports>();

    RewardScreensFixture() {
        w.container.Bind<Thornvale::Bowfolk::FeaturesConfig>().FromInstance(features);
        w.container.Bind<Bowfolk::IPopupAnalytics>().FromInstance(reports);
        screens = std::make_shared<RewardScreens>(w.container.Resolve<RewardScreens::Controllers>());
    }
    void OpenMenu() {
        auto menu = w.controller->SwitchScreenToAsync<Thornvale::UI::UIMenuScreen>();
        ASSERT_TRUE(w.Await(menu));
    }
};

TEST_F(RewardScreensFixture, OpenScreensAreKnownByTheirClassNameOnceAControllerExists) {
    EXPECT_FALSE(screens->HasController());
    EXPECT_FALSE(screens->IsScreenOpen("UIMenuScreen"));
    w.Open();
    EXPECT_TRUE(screens->HasController());
    OpenMenu();
    EXPECT_TRUE(screens->IsScreenOpen("UIMenuScreen"));
    EXPECT_FALSE(screens->IsScreenOpen("UIShopScreen"));
    EXPECT_FALSE(screens->IsScreenOpen("UIMenu"));
}

TEST_F(RewardScreensFixture, ThePopupAnswersWithTheChoiceOrClosesItselfBeforeTheShopUnlocks) {
    struct Case {
        const char* name;
        int32_t shopUnlockAtLevel;  // the player is on level 0
        const char* press;          // null: nothing to press
        GetDavizerAnswer expected;
        std::vector<std::string> reported;  // to popup analytics
    };
    const std::string shown = "show get_davizer_popup reward_request main_menu";
    const Case cases[] = {
        // No tab bar is open here, so the shop cannot be reached: the offer ends declined.
        {"get Davizer with no tab bar",
         0,
         "GetDavizerPopup/Panel/GetButton",
         {false, false},
         {shown, "close"}},
        {"no, thanks", 0, "GetDavizerPopup/Panel/NoThanksButton", {false, false}, {shown, "close"}},
        {"the shop still locked", 15, nullptr, {false, true}, {}},
    };
    w.Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        features->ShopUnlockAtLevel = c.shopUnlockAtLevel;
        reports->lines.clear();
        Engine::Task<GetDavizerAnswer> answer = screens->ShowGetDavizerPopup();
        if (c.press) {
            ASSERT_TRUE(w.driver.WaitFor("Screens/GetDavizerPopup", 10));
            w.world.Step(30);  // the panel has popped in
            EXPECT_TRUE(screens->IsScreenOpen("GetDavizerPopup"));
            EXPECT_FALSE(answer.IsCompleted()) << "waiting for the player";
            ASSERT_TRUE(w.driver.Click(c.press));
        }
        ASSERT_TRUE(w.world.RunUntil([&] { return answer.IsCompleted(); }, 60));
        ASSERT_TRUE(answer.IsCompletedSuccessfully());
        EXPECT_EQ(answer.Result().getDavizer, c.expected.getDavizer);
        EXPECT_EQ(answer.Result().closedImmediately, c.expected.closedImmediately);
        // The answer comes as the close starts; the close animation then takes the popup away.
        EXPECT_TRUE(w.world.RunUntil([&] { return !w.driver.Exists("Screens/GetDavizerPopup"); }, 60));
        EXPECT_EQ(reports->lines, c.reported);
    }
}

// The rewarded-action service over these screens: on the main menu without Davizer, the
// popup is offered once; taking its offer ends the action with no advertisement.
class NoAdvertiser final : public Bowfolk::IAdvertiser {
public:
    int shown = 0;
    Engine::Event<bool> changed;
    void ShowBanner(int) override {}
    void HideBanner() override {}
    bool HasRewardedVideos() const override { return true; }
    Engine::Event<bool>& RewardedAdAvailabilityChanged() override { return changed; }
    bool HasRewardedVideoAndNotCapped(const std::string&) const override { return true; }
    Engine::Task<Bowfolk::AdWatchResult> ShowRewardedAd(const std::string&) override {
        ++shown;
        return Engine::Task<Bowfolk::AdWatchResult>::FromResult(Bowfolk::AdWatchResult::Watched);
    }
    bool HasInterstitialAndNotCapped(const std::string&, int) const override { return false; }
    Engine::Task<Bowfolk::AdWatchResult> ShowInterstitialAd(const std::string&) override {
        return Engine::Task<Bowfolk::AdWatchResult>::FromResult(Bowfolk::AdWatchResult::NotAvailable);
    }
};

TEST_F(RewardScreensFixture, TheRewardedActionsOfferThePopupOnTheMenuAndTakingItShowsNoAd) {
    using Bowfolk::Davizer::Result;
    features->ShopUnlockAtLevel = 0;
    WalletTesting::WalletFixture wallet;
    auto ads = std::make_shared<NoAdvertiser>();
    auto service =
        std::make_shared<Bowfolk::Davizer::RewardService>(wallet.wallet, ads, nullptr, nullptr, screens);
    w.Open();
    OpenMenu();

    Engine::Task<Result> first = service->TryGetReward("menu_screen_free_army");
    ASSERT_TRUE(w.driver.WaitFor("Screens/GetDavizerPopup", 10));
    w.world.Step(30);
    ASSERT_TRUE(w.driver.Click("GetDavizerPopup/Panel/GetButton"));
    ASSERT_TRUE(w.world.RunUntil([&] { return first.IsCompleted(); }, 60));
    EXPECT_EQ(first.Result(), Result::Closed);
    EXPECT_EQ(ads->shown, 0);
    // The get button pressed the tab bar's shop tab and found the shop open: the popup said "get".
    EXPECT_EQ(reports->lines,
              (std::vector<std::string>{"show get_davizer_popup reward_request main_menu", "get"}));
    EXPECT_TRUE(service->popupShown());

    Engine::Task<Result> second = service->TryGetReward("menu_screen_free_army");
    ASSERT_TRUE(second.IsCompleted()) << "no popup the second time: straight to the advertisement";
    EXPECT_EQ(second.Result(), Result::Watched);
    EXPECT_EQ(ads->shown, 1);
}

}  // namespace
