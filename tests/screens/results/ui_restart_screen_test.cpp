// The battle's restart popup, opened by its key: it springs up above the screens under it, and
// whichever way it is left (close, back button, exit to the menu, restart) it tries one
// interstitial; exit and restart restart the level once, the restart with the fast-restart mark.
#include "screens/results/ui_restart_screen.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "collection/heroes/ui/ui_balloon_screens.h"
#include "meta/flow/level_start/show_buffs_screen_command.h"
#include "tests/screens/results/result_screens_rig.h"

namespace {

using Bowfolk::UIRestartScreen;
using Strings = std::vector<std::string>;

struct RestartPopupFixture : testing::Test {
    ResultScreensTest::Rig rig;
    UIRestartScreen* popup = nullptr;

    void Open(int levelId) {
        rig.level->levelId = levelId;
        ASSERT_TRUE(rig.w.OpenMenu()) << "a screen below the popup";
        popup = rig.Open<UIRestartScreen>("UIRestartScreen");
        ASSERT_NE(popup, nullptr);
        rig.w.world.Step(40);
    }
    float PanelScale() const {
        return rig.w.driver.Find("UIRestartScreen/Panel")->transform().localScale().x;
    }
};

TEST_F(RestartPopupFixture, OpensByItsKeyOnTopAndSpringsUp) {
    rig.level->levelId = 4;
    ASSERT_TRUE(rig.w.OpenMenu());
    popup = rig.Open<UIRestartScreen>("UIRestartScreen");
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(PanelScale(), 0.0f);
    EXPECT_EQ(rig.w.ScreenStack().back(), "UIRestartScreen") << "drawn above the screens below it";
    rig.w.world.Step(10);
    EXPECT_GT(PanelScale(), 1.0f) << "the elastic overshoots on its way";
    rig.w.world.Step(30);
    EXPECT_FLOAT_EQ(PanelScale(), 1.0f);
    EXPECT_TRUE(rig.advertiser->checks.empty()) << "no interstitial while it is open";
}

struct WayOut {
    const char* name;
    Strings calls;
    std::vector<bool> fastMarks;
};
[[maybe_unused]] void PrintTo(const WayOut& c, std::ostream* os) {
    *os << c.name;
}

class RestartPopupWayOut : public RestartPopupFixture, public testing::WithParamInterface<WayOut> {};

TEST_P(RestartPopupWayOut, TriesOneInterstitialAndRestartsAsItSays) {
    const WayOut& c = GetParam();
    Open(5);
    const std::string way = c.name;
    bool pressed = false;
    if (way == "close button") pressed = rig.w.driver.Click("UIRestartScreen/Panel/CloseButton");
    if (way == "back button") pressed = popup->TryCloseFromBackButton();
    if (way == "exit") pressed = rig.w.driver.Click("UIRestartScreen/Panel/ExitButton");
    if (way == "restart") pressed = rig.w.driver.Click("UIRestartScreen/Panel/FastRestartButton");
    ASSERT_TRUE(pressed);
    // The rebuilt level switches the screens, closing the popup at once; a close that has begun
    // goes on.
    if (!popup->IsClosing()) popup->Close(true);
    rig.w.world.Step(20);
    EXPECT_EQ(rig.advertiser->checks, Strings{"screen_restart@5"});
    EXPECT_EQ(rig.advertiser->shown, Strings{"screen_restart"});
    EXPECT_EQ(rig.level->calls, c.calls);
    EXPECT_EQ(rig.level->fastMarkAtCall, c.fastMarks);
    EXPECT_FALSE(rig.w.driver.Exists("UIRestartScreen")) << "gone after its close";
}

INSTANTIATE_TEST_SUITE_P(Table, RestartPopupWayOut,
                         testing::Values(WayOut{"close button", {}, {}}, WayOut{"back button", {}, {}},
                                         WayOut{"exit", {"restart exit_menu"}, {false}},
                                         WayOut{"restart", {"restart restart"}, {true}}),
                         [](const testing::TestParamInfo<WayOut>& way) {
                             std::string name = way.param.name;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

TEST_F(RestartPopupFixture, RestartsOnceAndACappedInterstitialIsSkipped) {
    rig.advertiser->interstitialReady = false;
    Open(1);
    popup->FastRestart();
    popup->Restart();
    popup->FastRestart();
    EXPECT_EQ(rig.level->calls, Strings{"restart restart"});
    EXPECT_EQ(rig.advertiser->checks, Strings{"screen_restart@1"});
    EXPECT_TRUE(rig.advertiser->shown.empty());
    EXPECT_TRUE(popup->TryCloseFromBackButton());
    EXPECT_FALSE(popup->TryCloseFromBackButton()) << "already closing";
    EXPECT_EQ(rig.advertiser->checks.size(), 1u) << "the close tries no second interstitial";
}

// The level-start chain and the hero balloon wait for the popup by its class name, without
// knowing the game screens.
TEST(RestartPopupName, IsTheNameTheLevelStartFlowLooksFor) {
    EXPECT_EQ(UIRestartScreen::kTypeName,
              std::string_view(Bowfolk::LevelFlow::ShowBuffsScreenCommand::kRestartScreen));
    EXPECT_EQ(UIRestartScreen::kTypeName,
              std::string_view(Bowfolk::UIControllerBalloonScreens::kRestartScreen));
}

}  // namespace
