// The win screen from its shipped template over fakes of the wallet, backpack, rewarded action and
// advertiser: which group it shows, what the roulette's result pays on top of the battle, that
// the plain continue path alone shows an interstitial, that a doubling runs once however often it
// is pressed, and when the rate-us popup comes first.
#include "screens/results/ui_win_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/level/level_service.h"
#include "engine/datetime/date_time.h"
#include "engine/di/signal_bus.h"
#include "engine/ui/canvas_group.h"
#include "framework/game/reward_signals.h"
#include "persistence/configs/features_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/results/rw_roulette.h"
#include "screens/results/ui_rate_us_popup.h"
#include "tests/screens/game_screen_test_world.h"
#include "tests/screens/results/results_test_support.h"

namespace {

using Bowfolk::UIWinScreen;
using Thornvale::Core::PlatformType;

// Both paths are plain character pointers, so a test that appends a child's name has to wrap them
// in std::string first.
constexpr const char* kPanel = "UIWinScreen/Panel";
constexpr const char* kRoulette = "UIWinScreen/Panel/DoubleRewardGroup/RWRoulette";

// The fakes record what the screen asks of them, while the saves, the features and the level
// service are real objects. Tests set these up and read them back through the same shared pointers
// that the container hands out.
struct WinScreenFixture : testing::Test {
    GameScreenTest::GameScreenWorld w;
    std::shared_ptr<ResultsTest::ScriptedRewards> rewards = std::make_shared<ResultsTest::ScriptedRewards>();
    std::shared_ptr<ResultsTest::FakeBackpack> backpack = std::make_shared<ResultsTest::FakeBackpack>();
    std::shared_ptr<ResultsTest::RecordingWallet> wallet = std::make_shared<ResultsTest::RecordingWallet>();
    std::shared_ptr<ResultsTest::RecordingAdvertiser> ads =
        std::make_shared<ResultsTest::RecordingAdvertiser>();
    std::shared_ptr<Thornvale::Bowfolk::Save::RateUsSave> rateUs =
        std::make_shared<Thornvale::Bowfolk::Save::RateUsSave>();
    std::shared_ptr<Thornvale::Bowfolk::Save::GameProgressSave> progress =
        std::make_shared<Thornvale::Bowfolk::Save::GameProgressSave>();
    std::shared_ptr<Thornvale::Bowfolk::Save::GameStagesSave> stages =
        std::make_shared<Thornvale::Bowfolk::Save::GameStagesSave>();
    std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> features =
        std::make_shared<Thornvale::Bowfolk::FeaturesConfig>();
    std::shared_ptr<Bowfolk::LevelService> levels = std::make_shared<Bowfolk::LevelService>();
    // Not owned here. Each Open replaces it, so it refers to the screen opened last.
    UIWinScreen* screen = nullptr;
    int doublings = 0;
    Engine::Connection heardDoubling;

    // Everything is bound, and the doubling signal declared and then subscribed to, before
    // w.Open(), so the screen finds its services whenever a test opens it.
    void SetUp() override {
        w.container.Bind<Bowfolk::Davizer::IRewardService>().FromInstance(rewards);
        w.container.Bind<Thornvale::Wallet::IBackpack>().FromInstance(backpack);
        w.container.Bind<Thornvale::Wallet::IWallet>().FromInstance(wallet);
        w.container.Bind<Bowfolk::IAdvertiser>().FromInstance(ads);
        w.container.Bind<Thornvale::Bowfolk::Save::RateUsSave>().FromInstance(rateUs);
        w.container.Bind<Thornvale::Bowfolk::Save::GameProgressSave>().FromInstance(progress);
        w.container.Bind<Thornvale::Bowfolk::Save::GameStagesSave>().FromInstance(stages);
        w.container.Bind<Thornvale::Bowfolk::FeaturesConfig>().FromInstance(features);
        w.container.Bind<Bowfolk::LevelService>().FromInstance(levels);
        w.container.signalBus().DeclareSignal<Bowfolk::Signals::GiveWinAdRewardBonus>();
        heardDoubling = w.container.signalBus().Subscribe<Bowfolk::Signals::GiveWinAdRewardBonus>(
            [this](const Bowfolk::Signals::GiveWinAdRewardBonus&) { ++doublings; });
        w.Open();
    }
    // Opens the screen without showing it.
    void Open(int32_t gold, int32_t gems, PlatformType platform = PlatformType::Android) {
        // The battle's amounts go into the backpack before the screen is added, so they are there
        // whenever the screen reads them.
        backpack->gold = gold;
        backpack->gems = gems;
        // Collects the errors logged during the opening, so a failed opening prints its reason in
        // the assertion message below.
        Engine::LogCapture log;
        auto opening = w.controller->AddScreenAsync<UIWinScreen>();
        ASSERT_TRUE(w.Await(opening));
        ASSERT_TRUE(opening.IsCompletedSuccessfully())
            << testing::PrintToString(log.Lines(Engine::LogLevel::Error));
        screen = opening.Result();
        ASSERT_NE(screen, nullptr);
        // Set between opening and showing, so the rate-us decision made on showing already sees
        // the chosen platform. Android is the default because the popup is asked for only there.
        screen->SetPlatform(platform);
    }
    void Show(int32_t gold, int32_t gems, PlatformType platform = PlatformType::Android) {
        Open(gold, gems, platform);
        w.controller->ShowScreen(screen);
    }
    bool Interactable(const std::string& path) const { return w.driver.IsInteractable(path); }
    float PanelAlpha() const { return w.driver.Find(kPanel)->GetComponent<Engine::CanvasGroup>()->alpha(); }
    // Dereferences what the driver finds, so it may be called only while a win screen is open.
    Bowfolk::RWRoulette& roulette() const {
        return *w.driver.Find(kRoulette)->GetComponent<Bowfolk::RWRoulette>();
    }
};

TEST_F(WinScreenFixture, ABattleOfNoGoldOrGemsShowsOnlyTheContinueButton) {
    Show(0, 0);
    EXPECT_FALSE(screen->showRoulette());
    EXPECT_TRUE(w.driver.IsActive("UIWinScreen/Panel/DefaultGroup/ContinueButton"));
    EXPECT_FALSE(w.driver.IsActive(kRoulette));
    // Long enough for the entrance to end; the button's scale and the panel's alpha then have to
    // be exactly 1.
    w.world.Step(200);
    EXPECT_FLOAT_EQ(
        w.driver.Find("UIWinScreen/Panel/DefaultGroup/ContinueButton")->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f);
    ASSERT_TRUE(w.driver.Click("UIWinScreen/Panel/DefaultGroup/ContinueButton"));
    // The interstitial, the loading state and the emptied backpack all come from the one click,
    // with no frame stepped in between.
    EXPECT_EQ(ads->shown, std::vector<std::string>{"win_screen_continue"});
    EXPECT_TRUE(screen->isLoading());
    EXPECT_EQ(backpack->cleared, 1) << "the backpack is emptied on leaving";
}

TEST_F(WinScreenFixture, TheRouletteComesInClaimableThenDeclinableAndItsDeclineContinuesWithAnInterstitial) {
    Show(100, 3);
    ASSERT_TRUE(screen->showRoulette());
    EXPECT_FALSE(w.driver.IsActive("UIWinScreen/Panel/DefaultGroup"));
    // The double button shows the doubled total and not the extra: 100 gold gives "+200".
    EXPECT_EQ(w.driver.ReadText("UIWinScreen/Panel/DoubleRewardGroup/DoubleButton/Count"), "+200");
    EXPECT_FALSE(Interactable(std::string(kRoulette) + "/ClaimButton")) << "not before it has come in";
    // The two waits fix the order. Claim becomes clickable first, and the check right after it
    // finds decline still closed, so a player cannot decline by a hasty tap.
    ASSERT_TRUE(w.world.RunUntil([&] { return Interactable(std::string(kRoulette) + "/ClaimButton"); }, 300));
    EXPECT_FALSE(Interactable(std::string(kRoulette) + "/DeclineButton")) << "the decline comes later";
    EXPECT_EQ(w.driver.ReadText("UIWinScreen/Panel/Rewards/Coins/CoinsCount"), "+100");
    EXPECT_EQ(w.driver.ReadText("UIWinScreen/Panel/Rewards/Gems/GemsCount"), "+3");
    ASSERT_TRUE(
        w.world.RunUntil([&] { return Interactable(std::string(kRoulette) + "/DeclineButton"); }, 120));
    ASSERT_TRUE(w.driver.Click(std::string(kRoulette) + "/DeclineButton"));
    EXPECT_EQ(ads->shown, std::vector<std::string>{"win_screen_continue"});
    // Declining still leaves the screen and shows the interstitial, but the wallet must see no
    // credit, since the roulette pays only for a claim.
    EXPECT_TRUE(wallet->credits.empty()) << "a decline pays no extra";
    EXPECT_TRUE(screen->isLoading());
}

TEST_F(WinScreenFixture, TheRoulettesResultPaysOnlyTheExtraOnTopOfTheBattleAndNoInterstitial) {
    struct Case {
        int32_t gold, gems;
        float multiplier;
        std::vector<std::string> credits;
    };
    // A credit is the multiplied amount less what the battle gave: 100 gold at 1.5 is 150, so 50
    // is paid; 3 gems at 2.5 round to 8, so 5 are paid. At 3.0, 100 gold and 3 gems give 200 and
    // 6. A currency with nothing won gets no credit line, and gold comes before gems.
    const Case cases[] = {
        {100, 0, 1.5f, {"Gold 50"}},
        {0, 3, 2.5f, {"Gem 5"}},  // round(7.5) = 8
        {100, 3, 3.0f, {"Gold 200", "Gem 6"}},
        {0, 7, 3.0f, {"Gem 14"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gold) + " gold, " + std::to_string(c.gems) + " gems");
        // The fakes are shared by all cases, so their records are emptied before each one;
        // otherwise the credits of an earlier case would be compared too.
        wallet->credits.clear();
        ads->shown.clear();
        Show(c.gold, c.gems);
        // Calls the handler directly, without spinning. Only the gold reward is passed in, so the
        // screen has to work out the gems from the multiplier.
        screen->OnRouletteResolved(c.multiplier, Bowfolk::RWRoulette::CalculateReward(c.gold, c.multiplier));
        EXPECT_EQ(wallet->credits, c.credits);
        EXPECT_TRUE(ads->shown.empty());
        EXPECT_TRUE(screen->isLoading());
        // The different reward of 1000 is there so that a second payment would show as another
        // credit line.
        screen->OnRouletteResolved(c.multiplier, 1000);
        EXPECT_EQ(wallet->credits, c.credits) << "once loading, results are ignored";
        // Closes this screen at once and steps one frame, so the next case starts with a new
        // screen that is not loading.
        screen->Close(true);
        w.world.Step(1);
    }
}

TEST_F(WinScreenFixture, TheFreeAttemptIsSpentWhenTheRouletteIsClaimedAndPaysTheStoppedMultiplier) {
    Show(100, 3);
    // Opening the screen must leave the free attempt alone, so a player who leaves without
    // claiming still has it.
    EXPECT_TRUE(progress->HasFreeRouletteAttempt(1)) << "not spent by opening the screen";
    ASSERT_TRUE(w.world.RunUntil([&] { return Interactable(std::string(kRoulette) + "/ClaimButton"); }, 300));
    ASSERT_TRUE(w.driver.Click(std::string(kRoulette) + "/ClaimButton"));
    w.world.Step(8);  // the needle stops
    // Read after the needle has stopped, so it is the multiplier that gets paid. The expected
    // credits are worked out from it, and the test does not depend on where the needle lands.
    const float multiplier = roulette().GetCurrentMultiplier();
    ASSERT_TRUE(w.world.RunUntil([&] { return screen->isLoading(); }, 120));
    EXPECT_FALSE(progress->HasFreeRouletteAttempt(1));
    // The free attempt takes the place of a rewarded ad, so the reward service must not have been
    // asked.
    EXPECT_EQ(rewards->asked, 0);
    const int32_t extraGold = Bowfolk::RWRoulette::CalculateReward(100, multiplier) - 100;
    const int32_t extraGems = Bowfolk::RWRoulette::CalculateReward(3, multiplier) - 3;
    EXPECT_EQ(wallet->credits, (std::vector<std::string>{"Gold " + std::to_string(extraGold),
                                                         "Gem " + std::to_string(extraGems)}));
    EXPECT_TRUE(ads->shown.empty());
}

TEST_F(WinScreenFixture, ADoublingPaysOnceHoweverOftenItIsPressed) {
    Show(100, 3);
    // The first press leaves a request waiting in the fake service. The second finds it in flight
    // and asks for nothing, though it still sends the signal.
    screen->DoubleReward();
    screen->DoubleReward();
    EXPECT_EQ(rewards->asked, 1) << "a second press spends nothing more";
    EXPECT_EQ(doublings, 2) << "each press is reported, before availability is known";
    // The test answers the request itself. The checks that follow run without a step, so the
    // reward is applied as soon as the answer arrives.
    rewards->pending.TrySetResult(ResultsTest::Result::Watched);
    EXPECT_EQ(backpack->applied, 1);
    EXPECT_TRUE(screen->isLoading());
    // The request is finished now, so it is the loading state that has to stop this third press.
    screen->DoubleReward();
    EXPECT_EQ(rewards->asked, 1);
    EXPECT_EQ(backpack->applied, 1);
}

TEST_F(WinScreenFixture, AClosedDoublingLetsThePlayerTryAgain) {
    Show(100, 3);
    screen->DoubleReward();
    // An ad closed early pays nothing and has to clear the in-flight mark. If the mark stayed, the
    // next press would be dropped and `asked` would remain 1.
    rewards->pending.TrySetResult(ResultsTest::Result::Closed);
    EXPECT_FALSE(screen->doublingInFlight());
    EXPECT_EQ(backpack->applied, 0);
    screen->DoubleReward();
    EXPECT_EQ(rewards->asked, 2);
}

TEST_F(WinScreenFixture, TheRateUsPopupIsAskedForAtMostThreeTimesAfterFiveMinutesOnceADayOnAndroid) {
    Open(0, 0);
    // Taken from the world's clock, and no frame is stepped during the cases, so the dates written
    // by the screen can be compared exactly with `tomorrow`.
    const Engine::DateTime now = Engine::DateTime::Now(w.world.clock());
    // The minimum date stands for no date set, the state of a save in which the popup was never
    // scheduled.
    const Engine::DateTime unset = Engine::DateTime::MinValue;
    struct Case {
        const char* name;
        PlatformType platform;
        int32_t count;
        float playTime;
        bool rated;
        Engine::DateTime next;
        bool shows;
        int32_t countAfter;
        Engine::DateTime nextAfter;
    };
    const Engine::DateTime tomorrow = now.AddDays(1);
    // Play time has to exceed 300 seconds: 301 shows the popup and 300 does not. A showing raises
    // the count and moves the date one day on. A save with a count but no date gets tomorrow's
    // date even when the popup is not due, whereas a count of 0 leaves the date unset. At a count
    // of 3 the popup stays away although its date has passed.
    const Case cases[] = {
        {"first time", PlatformType::Android, 0, 301, false, unset, true, 1, tomorrow},
        {"too little play", PlatformType::Android, 0, 300, false, unset, false, 0, unset},
        {"not android", PlatformType::IOS, 0, 1000, false, unset, false, 0, unset},
        {"rated", PlatformType::Android, 0, 1000, true, unset, false, 0, unset},
        {"shown thrice", PlatformType::Android, 3, 1000, false, now.AddDays(-5), false, 3, now.AddDays(-5)},
        {"shown, no date yet", PlatformType::Android, 1, 1000, false, unset, true, 2, tomorrow},
        {"shown, no date, not eligible", PlatformType::Android, 1, 10, false, unset, false, 1, tomorrow},
        {"shown today", PlatformType::Android, 1, 1000, false, now.AddHours(3), false, 1, now.AddHours(3)},
        {"shown yesterday", PlatformType::Android, 2, 1000, false, now.AddHours(-1), true, 3, tomorrow},
    };
    // Each case sets all of its inputs anew, so what the previous case wrote to the save does not
    // carry over. TryShowRateUs is called directly on a screen that was opened but never shown.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen->SetPlatform(c.platform);
        rateUs->SetRateUsShowCount(c.count);
        rateUs->SetRateUsUsed(c.rated);
        rateUs->SetNextRateUsShowTime(c.next);
        levels->SetSavedGameTime(c.playTime);
        EXPECT_EQ(screen->TryShowRateUs(), c.shows);
        EXPECT_EQ(rateUs->RateUsShowCount(), c.countAfter);
        EXPECT_EQ(rateUs->NextRateUsShowTime(), c.nextAfter);
    }
}

// Opens the screen without the fixture's Open, which would set a platform, so the default one
// decides. The play time alone would be enough on Android.
TEST_F(WinScreenFixture, TheDesktopGameNeverAsksForARating) {
    levels->SetSavedGameTime(1000);
    auto opening = w.controller->AddScreenAsync<UIWinScreen>();
    ASSERT_TRUE(w.Await(opening));
    ASSERT_NE(opening.Result(), nullptr);
    EXPECT_FALSE(opening.Result()->TryShowRateUs());
    EXPECT_EQ(rateUs->RateUsShowCount(), 0);
}

TEST_F(WinScreenFixture, TheWinAnimationWaitsForTheRateUsPopupToClose) {
    // With 1000 seconds played, a fresh save and the default Android platform, the popup is due as
    // soon as the screen is shown.
    levels->SetSavedGameTime(1000);
    Show(100, 3);
    ASSERT_TRUE(w.world.RunUntil([&] { return w.driver.IsActive("Popup_RateUs"); }, 60));
    // Far more frames than the popup needs to appear, so an alpha still at 0 means the animation
    // is waiting and not merely slow.
    w.world.Step(120);
    EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f) << "the win animation has not started";
    EXPECT_EQ(rateUs->RateUsShowCount(), 1);
    Bowfolk::UIRateUsPopup* popup = nullptr;
    ASSERT_TRUE(w.controller->TryGetActiveScreen(popup));
    // Dismissing the popup is what releases the animation; the claim button becoming clickable
    // then shows that the entrance ran to its end.
    popup->OnCloseClicked();
    ASSERT_TRUE(w.world.RunUntil([&] { return Interactable(std::string(kRoulette) + "/ClaimButton"); }, 300));
    EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f);
}

TEST_F(WinScreenFixture, WithoutARateUsPopupTheWinAnimationPlaysAtOnce) {
    // The template is removed from the test's own asset folder before the screen is shown, while
    // the play time makes the popup due, so the screen really tries to open it.
    std::filesystem::remove(w.assets.path() / "UI" / "Screens" / "Popup_RateUs.json");
    levels->SetSavedGameTime(1000);
    Engine::LogCapture log;
    Show(100, 3);
    // Nobody closes a popup here, so the claim button can come in only if the failed opening lets
    // the animation go on. The error line is still expected.
    ASSERT_TRUE(w.world.RunUntil([&] { return Interactable(std::string(kRoulette) + "/ClaimButton"); }, 300));
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "[UIWinScreen] There is no rate-us popup"));
}

}  // namespace
