// The menu's jetpack access button over the real access service and a clock the test moves: hidden
// until unlocked, free once, a countdown while access runs, then access for an ad that a closed
// menu does not lose.
#include "slingshot/screens/slingshot_jetpack_upgrade_button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template_instantiator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "slingshot/services/slingshot_jetpack_service.h"
#include "tests/framework/ui/screen_test_world.h"
#include "tests/slingshot/screens/slingshot_menu_fakes.h"

namespace {

using namespace SlingshotGame;
using SlingshotMenuTest::CountingUpgrades;
using SlingshotMenuTest::HeldReward;
using SlingshotMenuTest::Result;

// The paths in the fields are object names: the button reads "Jetpack" for itself and
// "Jetpack/duration" for a child. The outer Menu object stays active when the button hides its own
// object. One test finds the SlingshotJetpackUpgradeButton entry by its exact text and inserts a
// component before it, so the spacing of that entry matters.
constexpr const char* kButton = R"({"name": "Menu", "components": [{"type": "RectTransform"}], "children": [
  {"name": "Jetpack", "components": [
    {"type": "RectTransform", "fields": {"sizeDelta": {"x": 300, "y": 230}}}, {"type": "Image"},
    {"type": "Button", "fields": {"targetGraphic": "Jetpack"}},
    {"type": "SlingshotJetpackUpgradeButton", "fields": {"button": "Jetpack", "durationText": "Jetpack/duration",
      "stateIcon": "Jetpack/state_icon", "freeMarker": "Jetpack/free_marker", "giftIcon": "gift",
      "clockIcon": "clock", "rewardedAdIcon": "ad", "davizerIcon": "davizer"}}],
  "children": [
    {"name": "duration", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"name": "state_icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "free_marker", "components": [{"type": "RectTransform"}]}]}]})";

// The constructor prepares the services and the template but builds no menu. Each test first sets
// what it needs, then calls Make, because the button takes its first state from what is bound at
// that moment.
struct JetpackButtonFixture : testing::Test {
    ScreenTest::ScreenWorld w;
    // The service's clock reads this member, and only Seconds moves it, so no real time passes in
    // a test.
    int64_t now = Engine::kUnixEpochTicks + 1'735'689'600LL * Engine::kTicksPerSecond;
    std::shared_ptr<Services::SlingshotJetpackService> jetpack =
        std::make_shared<Services::SlingshotJetpackService>();
    std::shared_ptr<CountingUpgrades> upgrades = std::make_shared<CountingUpgrades>();
    std::shared_ptr<HeldReward> rewards = std::make_shared<HeldReward>();
    Engine::GameObject* root = nullptr;

    JetpackButtonFixture() {
        // The lambda captures the fixture and reads `now` at each call, so a later change of the
        // member reaches the service without another Use.
        jetpack->Use(std::make_shared<SlingshotMenuTest::UpgradesInstance>(), [this] { return now; });
        jetpack->PrepareInitial();
        // The template names its component by type, so the type has to be registered in this world
        // before Make instantiates it.
        Engine::ComponentRegistry::Of(w.world).Register<SlingshotJetpackUpgradeButton>();
        w.container.Bind<Services::SlingshotJetpackService>().FromInstance(jetpack);
        w.container.Bind<ISlingshotUpgradesService>().FromInstance(upgrades);
        w.container.Bind<Bowfolk::Davizer::IRewardService>().FromInstance(rewards);
        w.Open();
        w.Write("Test/Jetpack", kButton);
    }
    // The ASSERT lines return from this helper only, not from the test that called it. On a
    // failure `root` may stay null and the test goes on to use it. The single step gives the new
    // menu its first frame.
    void Make() {
        Engine::GameObject* menu = SlingshotMenuTest::MakeOnCanvas(w, "Test/Jetpack");
        ASSERT_NE(menu, nullptr);
        root = w.driver.Find("Menu/Jetpack", true);
        ASSERT_NE(root, nullptr);
        w.world.Step(1);
    }
    // Dereferences without a check, as the readers below do, so it may be called only after a Make
    // that worked.
    SlingshotJetpackUpgradeButton& Button() { return *root->GetComponent<SlingshotJetpackUpgradeButton>(); }
    std::string Duration() {
        return w.driver.Find("Menu/Jetpack/duration", true)->GetComponent<Engine::Text>()->text();
    }
    std::string Icon() {
        return w.driver.Find("Menu/Jetpack/state_icon", true)->GetComponent<Engine::Image>()->spriteName();
    }
    bool Marker() { return w.driver.Find("Menu/Jetpack/free_marker", true)->activeSelf(); }
    bool Interactable() { return root->GetComponent<Engine::Button>()->interactable(); }
    // Moves the clock before the tick, so the tick sees the new time. The world is not stepped
    // here: a label that changes after this call was refreshed by the service, not by a frame of
    // the button.
    void Seconds(int seconds) {
        now += seconds * Engine::kTicksPerSecond;
        jetpack->Tick();  // the service's frame tick
    }
};

TEST_F(JetpackButtonFixture, HiddenUntilAnAerodynamicsLevelUnlocksTheJetpack) {
    // Set before Make, so the button starts out locked.
    upgrades->unlocked = false;
    Make();
    EXPECT_FALSE(root->activeSelf());
    upgrades->unlocked = true;
    // The jetpack is already unlocked here, so a button that refreshed on any upgrade would appear
    // now. That it stays hidden shows that the announced type is checked.
    upgrades->Announce(SlingshotUpgradeType::Income);
    EXPECT_FALSE(root->activeSelf()) << "other upgrades do not refresh it";
    upgrades->Announce(SlingshotUpgradeType::Aerodynamics);
    EXPECT_TRUE(root->activeSelf());
    // A whole-minute text is the length on offer; a running access shows minutes and seconds
    // instead.
    EXPECT_EQ(Duration(), "1 min");
}

TEST_F(JetpackButtonFixture, UpgradesSettingsWithoutAJetpackSetupShowNoButton) {
    auto instance = std::make_shared<SlingshotMenuTest::UpgradesInstance>();
    instance->settings->HasJetpackSetup = false;
    // Replaces the settings given in the constructor, and does so before Make, so the button never
    // sees the first ones.
    jetpack->Use(instance, [this] { return now; });
    Make();
    EXPECT_FALSE(root->activeSelf()) << "unlocked, but there is no jetpack";
}

TEST_F(JetpackButtonFixture, FreeOnceThenACountdownThenAccessForAnAd) {
    Make();
    EXPECT_EQ(Duration(), "1 min");
    EXPECT_EQ(Icon(), "gift");
    EXPECT_TRUE(Marker());
    // The free minute starts the countdown at 60 seconds, and the label and icon change with no
    // step of the world in between.
    Button().ActivateAccess();
    EXPECT_TRUE(rewards->placements.empty()) << "the free activation shows no ad";
    EXPECT_EQ(Duration(), "1:00");
    EXPECT_EQ(Icon(), "clock");
    EXPECT_FALSE(Marker());
    EXPECT_FALSE(Interactable()) << "no second access while one runs";
    // 60 - 55 leaves 5 seconds, shown as "0:05" with the seconds padded to two digits.
    Seconds(55);
    EXPECT_EQ(Duration(), "0:05") << "the frame tick refreshes the countdown";
    // 55 + 5 lands exactly on the 60 seconds: access has ended at the boundary, not one tick after
    // it. The next offer is the longer one, paid by an ad.
    Seconds(5);
    EXPECT_EQ(Duration(), "3 min");
    EXPECT_EQ(Icon(), "ad");
    EXPECT_TRUE(Interactable());

    Button().ActivateAccess();
    ASSERT_EQ(rewards->placements, std::vector<std::string>{"slingshot_menu_jetpack"});
    EXPECT_TRUE(Button().RewardInProgress());
    EXPECT_FALSE(Interactable());
    // A second request would also replace `pending`, and the result set below would then no longer
    // reach the first task.
    Button().ActivateAccess();
    EXPECT_EQ(rewards->placements.size(), 1u) << "a press during the ad asks nothing";
    rewards->pending.TrySetResult(Result::Closed);
    // The step lets the code that waits on the reward resume before its effects are checked.
    w.world.Step(1);
    EXPECT_FALSE(jetpack->HasAccess()) << "a closed ad grants nothing";
    EXPECT_FALSE(Button().RewardInProgress());
    EXPECT_TRUE(Interactable());
}

TEST_F(JetpackButtonFixture, TheAdWidgetPicksTheRewardedIconAndLeavesTheClockAndTheGiftAlone) {
    std::string withView = kButton;
    const std::string own = R"({"type": "SlingshotJetpackUpgradeButton")";
    // The new entry ends with a comma and goes in front of the button's own, which keeps the
    // component array valid. If the searched text were missing, find would return npos and insert
    // would throw.
    withView.insert(withView.find(own), R"({"type": "RewardedAdView", "fields": {"icon": "Jetpack/state_icon",
        "defaultSprite": "widget_ad"}}, )");
    w.Write("Test/Jetpack", withView);
    w.container.Bind<Thornvale::UI::IRewardAvailability>().FromInstance(rewards);
    Make();
    EXPECT_EQ(Icon(), "gift") << "the free state";
    Button().ActivateAccess();
    EXPECT_EQ(Icon(), "clock");
    rewards->Updated().Invoke();
    EXPECT_EQ(Icon(), "clock") << "a reward update while access runs changes nothing";
    // Uses up the free minute, so the button reaches its rewarded state and the widget's choice of
    // icon shows.
    Seconds(60);
    EXPECT_EQ(Icon(), "icon_Davizer") << "the rewarded state: a Davizer pays instead of an ad";
    // The flag alone tells nobody; the Updated event makes the widget ask again and fall back to
    // its default sprite.
    rewards->available = false;
    rewards->Updated().Invoke();
    EXPECT_EQ(Icon(), "widget_ad");
}

TEST_F(JetpackButtonFixture, AMenuDestroyedDuringTheAdStillGrantsTheWatchedAccess) {
    // Spends the free access through the service before the menu exists. Otherwise the press below
    // would take the free minute and ask for no ad.
    ASSERT_TRUE(jetpack->TryActivateFreeAccess());
    Seconds(60);
    Make();
    Button().ActivateAccess();
    ASSERT_EQ(rewards->placements.size(), 1u);
    // The object is destroyed while the reward is still pending, and the step lets that happen
    // before the ad ends. The grant must therefore not depend on the button being alive.
    Engine::Destroy(root);
    w.world.Step(1);
    rewards->pending.TrySetResult(Result::Watched);
    w.world.Step(1);
    // The clock has not moved since the grant, so the full 3 minutes, 180 seconds, remain.
    EXPECT_FLOAT_EQ(jetpack->AccessRemainingDuration(), 180.0f);
}

}  // namespace
