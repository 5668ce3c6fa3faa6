// A coin-paid upgrade button of the mode's menu: its state by coins, attempts and loaded videos, its
// milestone bar, and a rewarded level that a menu closed during the ad does not lose.
#include "slingshot/screens/slingshot_upgrade_button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template_instantiator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/ui/no_internet_popup.h"
#include "slingshot/gameplay/slingshot_game_settings.h"
#include "tests/framework/ui/screen_test_world.h"
#include "tests/slingshot/screens/slingshot_menu_fakes.h"

namespace {

using namespace SlingshotGame;
using SlingshotMenuTest::CountingUpgrades;
using SlingshotMenuTest::FixedStatistics;
using SlingshotMenuTest::HeldReward;
using SlingshotMenuTest::LoadedAdvertiser;
using SlingshotMenuTest::Result;

// The template the fixture loads. Menu is only a parent, so that a test can destroy the whole menu
// around the button. Paths such as "Upgrade/level" in the component's fields have to match the
// children below them, and Part finds the same children under "Menu/Upgrade/". The price icon
// starts with the sprite "coin", which the state test expects to see whenever the price is in
// coins.
constexpr const char* kButton = R"({"name": "Menu", "components": [{"type": "RectTransform"}], "children": [
  {"name": "Upgrade", "components": [
    {"type": "RectTransform", "fields": {"sizeDelta": {"x": 300, "y": 230}}}, {"type": "Image"},
    {"type": "Button", "fields": {"targetGraphic": "Upgrade"}},
    {"type": "SlingshotUpgradeButton", "fields": {"type": "Aerodynamics", "button": "Upgrade",
      "level": "Upgrade/level", "value": "Upgrade/value", "price": "Upgrade/price", "valuePostfix": " m",
      "icon": ["Upgrade/icon"], "progress": "Upgrade/progress", "progressFlash": "Upgrade/progress/flash",
      "priceIcon": "Upgrade/price_icon", "rewardedAdIcon": "ad", "davizerIcon": "davizer",
      "greyButton": "Upgrade/grey"}}],
  "children": [
    {"name": "level", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"name": "value", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"name": "price", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"name": "icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "price_icon", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"sprite": "coin"}}]},
    {"name": "grey", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "progress", "components": [{"type": "RectTransform"}, {"type": "Slider"}],
     "children": [{"name": "flash", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]}]})";

// The fakes are held by shared_ptr both here and in the container. A test changes a field such as
// `upgrades->affordable` and the button's services answer with it, and the test reads back what
// the button asked of them. `root` does not own the button's object and must not be used once the
// menu is destroyed.
struct UpgradeButtonFixture : testing::Test {
    ScreenTest::ScreenWorld w;
    std::shared_ptr<CountingUpgrades> upgrades = std::make_shared<CountingUpgrades>();
    std::shared_ptr<HeldReward> rewards = std::make_shared<HeldReward>();
    std::shared_ptr<FixedStatistics> statistics = std::make_shared<FixedStatistics>();
    std::shared_ptr<LoadedAdvertiser> advertiser = std::make_shared<LoadedAdvertiser>();
    Engine::GameObject* root = nullptr;

    // The component is registered and the services are bound before the world opens, and the
    // template is written before any test calls Make. The button itself is not made here, because
    // the tests set the fakes first, and because gtest's fatal assertions need a function that
    // returns void.
    UpgradeButtonFixture() {
        Engine::ComponentRegistry::Of(w.world).Register<SlingshotUpgradeButton>();
        w.container.Bind<ISlingshotUpgradesService>().FromInstance(upgrades);
        w.container.Bind<Bowfolk::Davizer::IRewardService>().FromInstance(rewards);
        w.container.Bind<ISlingshotGameStatistics>().FromInstance(statistics);
        w.container.Bind<Bowfolk::IAdvertiser>().FromInstance(advertiser);
        w.container.Bind<SlingshotGameSettings>().FromInstance(std::make_shared<SlingshotGameSettings>());
        w.Open();
        w.Write("Test/Upgrade", kButton);
    }
    // Builds the menu from the template, points `root` at the new button and runs one frame. Each
    // call replaces `root`, so a loop can make one menu after another as long as it destroys the
    // last one first.
    void Make() {
        Engine::GameObject* menu = SlingshotMenuTest::MakeOnCanvas(w, "Test/Upgrade");
        ASSERT_NE(menu, nullptr);
        root = w.driver.Find("Menu/Upgrade", true);
        ASSERT_NE(root, nullptr);
        w.world.Step(1);
    }
    // Looks the component up on each call through `root`, so it holds only between Make and the
    // destruction of the menu.
    SlingshotUpgradeButton& Button() { return *root->GetComponent<SlingshotUpgradeButton>(); }
    Engine::GameObject* Part(const std::string& name) { return w.driver.Find("Menu/Upgrade/" + name, true); }
    std::string Text(const std::string& name) { return Part(name)->GetComponent<Engine::Text>()->text(); }
    std::string Sprite(const std::string& name) {
        return Part(name)->GetComponent<Engine::Image>()->spriteName();
    }
    float Bar() { return Part("progress")->GetComponent<Engine::Slider>()->value(); }
};

TEST_F(UpgradeButtonFixture, TheStateFollowsCoinsAttemptsAndLoadedVideos) {
    struct Case {
        const char* name;
        bool affordable;
        // Attempts already made, not the number of the coming one: 1 means the second attempt is
        // next, 2 means the third.
        int attempts;
        bool videos;
        UpgradeButtonState state;
        const char* price;
        const char* priceIcon;
        bool grey;
    };
    // The ad is offered only when the level is too dear, two attempts are behind the player and a
    // video is loaded. The last row differs from the third only in the missing video and falls
    // back to the grey coin price.
    for (const Case& c :
         {Case{"affordable", true, 0, true, UpgradeButtonState::EnoughMoney, "10", "coin", false},
          Case{"too dear, 2nd attempt", false, 1, true, UpgradeButtonState::NotEnoughMoney, "10", "coin",
               true},
          Case{"too dear, 3rd attempt", false, 2, true, UpgradeButtonState::Rewarded, "FREE", "ad", false},
          Case{"too dear, no video", false, 2, false, UpgradeButtonState::NotEnoughMoney, "10", "coin",
               true}}) {
        SCOPED_TRACE(c.name);
        // The fakes are set before Make, so the new button meets these values from the start and
        // the test needs no change signal to refresh it.
        upgrades->affordable = c.affordable;
        statistics->total = c.attempts;
        advertiser->loaded = c.videos;
        Make();
        EXPECT_EQ(Button().CurrentState(), c.state);
        EXPECT_EQ(Text("price"), c.price);
        EXPECT_EQ(Sprite("price_icon"), c.priceIcon);
        EXPECT_EQ(Part("grey")->activeSelf(), c.grey);
        const Engine::Color color = Part("price")->GetComponent<Engine::Text>()->color();
        // Comparing two booleans checks both directions: the price must have the
        // insufficient-funds colour where the button is grey, and must not have it elsewhere, the
        // FREE price included.
        EXPECT_EQ(color == SlingshotUpgradeButton::InsufficientFundsPriceColor, c.grey);
        // The shown level is the stored one plus one. The fake's level is 0 in all four rows, so
        // the level, value and icon stay the same whatever the state is.
        EXPECT_EQ(Text("level"), "LV.1");
        EXPECT_EQ(Text("value"), "1.5 m");
        EXPECT_EQ(Sprite("icon"), "icon_0");
        // Destroys the menu, the parent of `root`, and runs a frame so that it is gone before the
        // next turn looks for "Menu/Upgrade" by the same path.
        Engine::Destroy(&root->transform().parent()->gameObject());
        w.world.Step(1);
    }
}

TEST_F(UpgradeButtonFixture, BuyingFillsTheMilestoneBarAndACompletedMilestoneStartsItAgain) {
    upgrades->affordable = true;
    Make();
    // The first reading is taken before any purchase, so five purchases give six values.
    std::vector<float> bar{Bar()};
    for (int i = 0; i < 5; ++i) {
        Button().TryLevelUp();
        w.world.Step(30);  // past the bar's bump
        bar.push_back(Bar());
    }
    // The bar shows the step inside the current milestone, counted from one: levels 0 to 4 give 1
    // to 5, and level 5 opens the next milestone at 1 again, not at 0 or 6.
    EXPECT_EQ(bar, (std::vector<float>{1, 2, 3, 4, 5, 1}));
    EXPECT_EQ(Text("level"), "LV.6");
    // The loop left the stored level at 5, so a refused press must leave it there.
    upgrades->affordable = false;
    Button().TryLevelUp();
    EXPECT_EQ(upgrades->level, 5) << "a refused purchase buys nothing";
}

TEST_F(UpgradeButtonFixture, AMenuDestroyedDuringTheAdStillGrantsTheWatchedLevel) {
    // Two attempts made, together with the other fakes' defaults, are enough for the Rewarded
    // state, which the assertion below confirms before the test relies on it.
    statistics->total = 2;
    Make();
    ASSERT_EQ(Button().CurrentState(), UpgradeButtonState::Rewarded);
    // In the Rewarded state the same call that spends coins elsewhere asks for an ad. The fake
    // holds that request open until the test sets a result on `pending`.
    Button().TryLevelUp();
    ASSERT_EQ(rewards->placements, std::vector<std::string>{"slingshot_menu_free_aerodynamics"});
    EXPECT_TRUE(Button().RewardInProgress());
    EXPECT_FALSE(root->GetComponent<Engine::Button>()->interactable());
    // The engine's button is already not interactable, but this call goes round it straight to the
    // component. It shows that TryLevelUp itself ignores a second press while a reward is pending.
    Button().TryLevelUp();
    EXPECT_EQ(rewards->placements.size(), 1u) << "a press during the ad asks nothing";
    // The menu goes while the ad is still pending. Neither `root` nor Button() may be used from
    // here on.
    Engine::Destroy(&root->transform().parent()->gameObject());
    w.world.Step(1);
    // The result arrives when the component no longer exists, so the grant has to be carried by
    // the services and must not touch the button.
    rewards->pending.TrySetResult(Result::Watched);
    w.world.Step(1);
    EXPECT_EQ(upgrades->rewarded, std::vector<SlingshotUpgradeType>{SlingshotUpgradeType::Aerodynamics});
}

TEST_F(UpgradeButtonFixture, OfflineALoadedAdStillPlaysAndOnlyAMissingOneOpensTheNoInternetPopup) {
    statistics->total = 2;
    w.internet->online = false;
    Make();
    ASSERT_EQ(Button().CurrentState(), UpgradeButtonState::Rewarded);
    Button().TryLevelUp();
    // Several frames give a popup time to open, so that the count of zero below means none was
    // asked for rather than none was ready.
    w.world.Step(3);
    EXPECT_EQ(rewards->placements, std::vector<std::string>{"slingshot_menu_free_aerodynamics"});
    EXPECT_EQ(w.controller->ActiveScreensCount(), 0) << "no popup over a playing ad";
    // Ending the first ad also frees the button. Without it the press below would be ignored as a
    // second press during an ad, and the popup would not be tested.
    rewards->pending.TrySetResult(Result::Watched);
    w.world.Step(1);
    EXPECT_EQ(upgrades->rewarded, std::vector<SlingshotUpgradeType>{SlingshotUpgradeType::Aerodynamics});

    // Still offline, but now the reward service has no ad to give, which is the one difference
    // from the press above.
    rewards->available = false;
    Button().TryLevelUp();
    w.world.Step(3);
    // The pointer's type tells the controller which screen to look for.
    Thornvale::UI::NoInternetPopup* popup = nullptr;
    EXPECT_TRUE(w.controller->TryGetActiveScreen(popup)) << "offline and no reward";
    // The count is still the one from the first press: the second led to the popup and did not
    // request a placement.
    EXPECT_EQ(rewards->placements.size(), 1u);
}

TEST_F(UpgradeButtonFixture, AClosedAdGrantsNothingAndFreesTheButton) {
    statistics->total = 2;
    Make();
    Button().TryLevelUp();
    // A closed ad ends the request as a watched one does, but without a grant. The progress flag
    // and the engine's button both have to be restored, or the player could not try again.
    rewards->pending.TrySetResult(Result::Closed);
    w.world.Step(1);
    EXPECT_TRUE(upgrades->rewarded.empty());
    EXPECT_FALSE(Button().RewardInProgress());
    EXPECT_TRUE(root->GetComponent<Engine::Button>()->interactable());
}

}  // namespace
