// The lose screen's ways out: the interstitial rules by level id and restart kind, the rewarded
// consolation gold paid once before a normal restart, and one restart per screen however many
// presses come.
#include "screens/results/ui_lose_screen.h"

#include <gtest/gtest.h>

#include <exception>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "tests/screens/results/result_screens_rig.h"

namespace {

using Bowfolk::UILoseScreen;
using ResultScreensTest::HeldReward;
using Strings = std::vector<std::string>;

// Takes the lose screen through its ways out, the normal restart, the fast restart and the
// rewarded gold, and checks which calls reach the advertiser, wallet and level doubles. A test
// prepares the rig, calls OpenAtLevel, which also steps past the panel's entrance, and then taps
// or calls the screen directly. The doubles record their calls in lists that are mostly compared
// whole, so an extra call fails as surely as a missing one. A rewarded answer is held until the
// test settles it and steps the world.
constexpr int kFramesPerSecond = 60;
// The panel's whole entrance with its defaults: drop-in, skull, coins, count-up, two buttons.
constexpr int kPanelFrames = 2 * kFramesPerSecond + 10;

struct LoseScreenFixture : testing::Test {
    ResultScreensTest::Rig rig;
    UILoseScreen* screen = nullptr;

    // The level id goes on the rig before the screen opens. The steps afterwards, 2 * 60 + 10 =
    // 130, let the buttons grow from scale 0 to full size before a test taps them.
    void OpenAtLevel(int levelId) {
        rig.level->levelId = levelId;
        screen = rig.Open<UILoseScreen>("UILoseScreen");
        ASSERT_NE(screen, nullptr);
        rig.w.world.Step(kPanelFrames);
    }
    bool Tap(const std::string& path) { return rig.w.driver.Click("UILoseScreen/" + path); }
};

// An entry in checks is the placement with the level id, as in "lose_screen@2"; an entry in shown
// is the placement alone.
struct InterstitialCase {
    int levelId;
    bool fast;
    bool ready;
    Strings checks;
    Strings shown;
};
[[maybe_unused]] void PrintTo(const InterstitialCase& c, std::ostream* os) {
    *os << "level " << c.levelId << (c.fast ? ", fast" : ", normal") << (c.ready ? "" : ", capped");
}
// Test names must be unique within the suite and free of spaces and punctuation. Level, kind and
// cap together tell the rows apart, as in Level2Fast and Level2NormalCapped.
std::string InterstitialName(const testing::TestParamInfo<InterstitialCase>& row) {
    return "Level" + std::to_string(row.param.levelId) + (row.param.fast ? "Fast" : "Normal") +
           (row.param.ready ? "" : "Capped");
}

// Takes the parameter interface alone, because the fixture already derives from testing::Test and
// TestWithParam would bring in a second copy of it.
class LoseScreenInterstitial : public LoseScreenFixture,
                               public testing::WithParamInterface<InterstitialCase> {};

TEST_P(LoseScreenInterstitial, IsCheckedAndShownByLevelAndRestartKind) {
    const InterstitialCase& c = GetParam();
    // When this is false the check is still recorded but nothing is shown, and the battle is
    // rebuilt all the same.
    rig.advertiser->interstitialReady = c.ready;
    OpenAtLevel(c.levelId);
    ASSERT_TRUE(Tap(c.fast ? "LosePanel/FastRestartButton" : "RestartButton"));
    EXPECT_EQ(rig.advertiser->checks, c.checks);
    EXPECT_EQ(rig.advertiser->shown, c.shown);
    EXPECT_EQ(rig.level->calls, Strings{"rebuild"}) << "the lose screen rebuilds the battle itself";
    EXPECT_EQ(rig.level->fastMarkAtCall, std::vector<bool>{c.fast}) << "the next level start reads the mark";
}

// Levels 0 and 1 expect no check at all, even with an interstitial ready; the rows for levels 2
// and 7 expect one.
INSTANTIATE_TEST_SUITE_P(
    Table, LoseScreenInterstitial,
    testing::Values(InterstitialCase{0, false, true, {}, {}}, InterstitialCase{0, true, true, {}, {}},
                    InterstitialCase{1, false, true, {}, {}}, InterstitialCase{1, true, true, {}, {}},
                    InterstitialCase{2, false, true, {"lose_screen@2"}, {"lose_screen"}},
                    // The fast restart is capped under its own placement but shows under the lose screen's.
                    InterstitialCase{2, true, true, {"lose_screen_restart@2"}, {"lose_screen"}},
                    InterstitialCase{2, false, false, {"lose_screen@2"}, {}},
                    InterstitialCase{7, true, false, {"lose_screen_restart@7"}, {}}),
    InterstitialName);

TEST_F(LoseScreenFixture, RestartsOnceWhicheverRestartsArePressed) {
    OpenAtLevel(3);
    ASSERT_TRUE(Tap("RestartButton"));
    // Called on the screen itself, past the buttons, so the guard against a second restart has to
    // sit in the screen's own methods.
    screen->FastRestart();
    screen->Restart();
    EXPECT_EQ(rig.level->calls, Strings{"rebuild"});
    EXPECT_FALSE(rig.stages->FastRestart()) << "a fast restart after the restart marks nothing";
    EXPECT_EQ(rig.advertiser->checks, Strings{"lose_screen@3"}) << "one interstitial try";
}

struct RewardCase {
    const char* name;
    Bowfolk::Davizer::Result result;
    Strings credits;
    Strings calls;
};
[[maybe_unused]] void PrintTo(const RewardCase& c, std::ostream* os) {
    *os << c.name;
}

class LoseScreenReward : public LoseScreenFixture, public testing::WithParamInterface<RewardCase> {};

TEST_P(LoseScreenReward, PaysTheLoseGoldOnceAndRestartsNormallyWhenGranted) {
    const RewardCase& c = GetParam();
    // Differs from the 100 paid where a test leaves the balance alone, so both the label and the
    // credit must come from this setting.
    rig.balance->CoinsForLose = 120;
    OpenAtLevel(2);
    EXPECT_EQ(rig.w.driver.ReadText("UILoseScreen/LosePanel/AdRewardButton/Label"), "+120");
    ASSERT_TRUE(Tap("LosePanel/AdRewardButton"));
    ASSERT_TRUE(Tap("LosePanel/AdRewardButton")) << "a second press while the first is under way";
    // Goes past the button as well: the screen itself must refuse a second request while the first
    // is open.
    screen->AdReward();
    EXPECT_EQ(rig.reward->placements, Strings{"lose_screen_money"}) << "one rewarded action asked for";
    EXPECT_TRUE(rig.advertiser->checks.empty()) << "nothing happens before the answer";

    rig.reward->pending.TrySetResult(c.result);
    rig.w.world.Step(2);
    EXPECT_EQ(rig.wallet->credits, c.credits);
    EXPECT_EQ(rig.level->calls, c.calls);
    // The Closed row ends here; the checks below hold for the two answers that pay and restart.
    if (c.calls.empty()) {
        EXPECT_FALSE(screen->restarting()) << "a closed advertisement leaves the screen as it was";
        return;
    }
    EXPECT_EQ(rig.level->fastMarkAtCall, std::vector<bool>{false}) << "a normal restart";
    EXPECT_EQ(rig.advertiser->checks, Strings{"lose_screen@2"})
        << "the interstitial check follows the reward";
    // The button still takes the click after the payment, but the screen is restarting, so neither
    // a request nor a credit is added.
    ASSERT_TRUE(Tap("LosePanel/AdRewardButton"));
    EXPECT_EQ(rig.reward->placements.size(), 1u) << "nothing more once restarting";
    EXPECT_EQ(rig.wallet->credits, c.credits);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoseScreenReward,
    testing::Values(RewardCase{"Watched", Bowfolk::Davizer::Result::Watched, {"Gold 120"}, {"rebuild"}},
                    RewardCase{"UseDavizer", Bowfolk::Davizer::Result::UseDavizer, {"Gold 120"}, {"rebuild"}},
                    RewardCase{"Closed", Bowfolk::Davizer::Result::Closed, {}, {}}),
    [](const testing::TestParamInfo<RewardCase>& row) { return std::string(row.param.name); });

// A closed advertisement and a failed rewarded action pay nothing and leave the offer pressable.
TEST_F(LoseScreenFixture, AClosedOrFailedAdvertisementLetsThePlayerAskAgain) {
    // Level 0 has no interstitial, which leaves the rewarded action as the one advertisement in
    // play.
    OpenAtLevel(0);
    // Created before the first tap, so the single expected line also proves that the Closed answer
    // logs no error.
    Engine::LogCapture log;
    ASSERT_TRUE(Tap("LosePanel/AdRewardButton"));
    rig.reward->pending.TrySetResult(Bowfolk::Davizer::Result::Closed);
    rig.w.world.Step(1);
    ASSERT_TRUE(Tap("LosePanel/AdRewardButton"));
    rig.reward->pending.TrySetException(std::make_exception_ptr(std::runtime_error("no fill")));
    rig.w.world.Step(1);
    EXPECT_TRUE(rig.wallet->credits.empty());
    EXPECT_EQ(log.Lines(Engine::LogLevel::Error),
              Strings{"[UILoseScreen] The rewarded action failed (no fill); no consolation gold is paid"});
    // The third request works only if both the refusal and the failure ended their attempts;
    // otherwise placements would stop short of 3.
    ASSERT_TRUE(Tap("LosePanel/AdRewardButton"));
    rig.reward->pending.TrySetResult(Bowfolk::Davizer::Result::Watched);
    rig.w.world.Step(1);
    EXPECT_EQ(rig.reward->placements.size(), 3u);
    EXPECT_EQ(rig.wallet->credits, Strings{"Gold 100"});
    EXPECT_EQ(rig.level->calls, Strings{"rebuild"});
}

TEST_F(LoseScreenFixture, WithoutARewardedActionTheOfferIsHiddenAndThePressDoesNothing) {
    rig.reward->available = false;
    OpenAtLevel(2);
    EXPECT_FALSE(rig.w.driver.IsActive("UILoseScreen/LosePanel/AdRewardButton"));
    EXPECT_TRUE(rig.w.driver.IsActive("UILoseScreen/LosePanel/FastRestartButton"));
    // The button is hidden, so the method is called directly to show that it checks availability
    // for itself.
    screen->AdReward();
    EXPECT_TRUE(rig.reward->placements.empty());
    EXPECT_TRUE(rig.wallet->credits.empty());
}

}  // namespace
