// The mode's win and lose screens, made from their shipped templates over a real prize service
// and wallet: the staged reveal and when the buttons open, the roulette's layouts and pay, the
// win bonus, the continue path with its interstitial, and actions that end too late.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/contracts/currencies.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "engine/routines/task_completion_source.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template_instantiator.h"
#include "engine/ui/button.h"
#include "framework/boot/world_template_instantiator.h"
#include "engine/ui/text.h"
#include "persistence/game_configs/slingshot_game_config.h"
#include "screens/results/rw_roulette.h"
#include "slingshot/contracts/slingshot_signals.h"
#include "slingshot/flow/slingshot_global_installer.h"
#include "slingshot/gameplay/slingshot_game_settings.h"
#include "slingshot/screens/slingshot_distance_text.h"
#include "slingshot/screens/slingshot_level_progress_bar.h"
#include "slingshot/screens/slingshot_result_animation.h"
#include "slingshot/screens/slingshot_ui_lose_screen.h"
#include "slingshot/screens/slingshot_ui_prize_reward_view.h"
#include "slingshot/screens/slingshot_ui_rewards_result.h"
#include "slingshot/screens/slingshot_ui_win_screen.h"
#include "slingshot/services/slingshot_ads_schedule_service.h"
#include "slingshot/services/slingshot_prizes_service.h"
#include "tests/framework/ui/screen_test_world.h"
#include "tests/slingshot/screens/slingshot_menu_fakes.h"
#include "tests/slingshot/services/slingshot_wallet_rig.h"

namespace {

using namespace SlingshotGame;
using Bowfolk::Davizer::Result;
using Thornvale::Wallet::Money;
using Thornvale::Wallet::SlingshotCoin;
using Thornvale::Wallet::SlingshotTicket;

// Interstitials the test ends when it likes; rewarded ads are the reward stand-in's business.
class HeldInterstitials final : public Bowfolk::IAdvertiser {
public:
    // One entry per request in order, so a test can check both the placement and that nothing was
    // asked twice.
    std::vector<std::string> shown;
    // Belongs to the latest request only, so a test settles it after the screen has asked.
    Engine::TaskCompletionSource<Bowfolk::AdWatchResult> pending;

    void ShowBanner(int) override {}
    void HideBanner() override {}
    bool HasRewardedVideos() const override { return true; }
    Engine::Event<bool>& RewardedAdAvailabilityChanged() override { return changed_; }
    bool HasRewardedVideoAndNotCapped(const std::string&) const override { return true; }
    Engine::Task<Bowfolk::AdWatchResult> ShowRewardedAd(const std::string&) override { return {}; }
    // Always available, so whether an interstitial is shown is decided by the schedule and the
    // screen, never by the advertiser.
    bool HasInterstitialAndNotCapped(const std::string&, int) const override { return true; }
    Engine::Task<Bowfolk::AdWatchResult> ShowInterstitialAd(const std::string& placement) override {
        shown.push_back(placement);
        // A fresh source for each request, so a result set for an earlier one can not end this
        // one.
        pending = Engine::TaskCompletionSource<Bowfolk::AdWatchResult>();
        return pending.task();
    }

private:
    Engine::Event<bool> changed_;
};

// Free roulette spins counted as the statistics count them.
class FreeSpins final : public ISlingshotGameStatistics {
public:
    // Setting it back to 0 gives the next screen its free spins again.
    int used = 0;
    int TotalAttempts() const override { return 0; }
    int GetAttempts(int) const override { return 0; }
    bool IsFirstAttempt(int) const override { return true; }
    void RegisterAttempt(int) override {}
    bool HasFreeRouletteAttempt(int free) const override { return used < free; }
    // The count rises only when a spin is left, because && stops at the first false; the > 0
    // merely turns the increment into true. With free = 1 the first call makes used 1 and returns
    // true, the second finds 1 < 1 false and leaves it at 1.
    bool TryConsumeFreeRouletteAttempt(int free) override { return used < free && ++used > 0; }
};

// One wallet, one prize service and one schedule serve the whole test, so balances and launch
// counts carry over between the cases and blocks inside it.
struct ResultFixture : testing::Test {
    ScreenTest::ScreenWorld w;
    SlingshotTestSupport::WalletRig<SlingshotCoin, SlingshotTicket> money;
    std::shared_ptr<SlingshotMenuTest::HeldReward> rewards = std::make_shared<SlingshotMenuTest::HeldReward>();
    std::shared_ptr<HeldInterstitials> ads = std::make_shared<HeldInterstitials>();
    std::shared_ptr<FreeSpins> spins = std::make_shared<FreeSpins>();
    std::shared_ptr<SlingshotPrizesService> prizes = std::make_shared<SlingshotPrizesService>();
    std::shared_ptr<Services::SlingshotAdsScheduleService> schedule =
        std::make_shared<Services::SlingshotAdsScheduleService>();
    // Records the signals that end a level in the order they arrive. Comparing the whole list also
    // catches a signal sent twice.
    std::vector<std::string> heard;
    // Holds the connections for as long as the fixture whose members the handlers write to.
    std::vector<Engine::Connection> listening;

    ResultFixture() {
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(w.world);
        registry.Register<SlingshotUIWinScreen>();
        registry.Register<SlingshotUILoseScreen>();
        registry.Register<SlingshotResultAnimation>();
        registry.Register<SlingshotDistanceText>();
        registry.Register<SlingshotLevelProgressBar>();
        registry.Register<SlingshotUIRewardsResult>();
        registry.Register<SlingshotUIPrizeRewardView>();
        // The roulette may already be registered in this world, so it is added only when the
        // lookup by name finds nothing.
        if (!registry.Find("RWRoulette")) registry.Register<Bowfolk::RWRoulette>();
        // The signals are declared before the services receive the bus and before anything
        // subscribes or fires.
        DeclareSlingshotSignals(w.container);
        Engine::SignalBus& bus = w.container.signalBus();
        // The prize service gets its own default config, and the container binds another one
        // below. They agree only because both hold defaults; a test that changes a value must
        // change both.
        prizes->Use({money.backpack, std::make_shared<SlingshotGameConfig>(), nullptr, &bus, money.currencies});
        // The schedule has its own settings object too, separate from the one bound for the
        // screens.
        schedule->Use(&bus, std::make_shared<SlingshotGameSettings>());
        schedule->Initialize();
        w.container.Bind<Bowfolk::Davizer::IRewardService>().FromInstance(rewards);
        w.container.Bind<Bowfolk::IAdvertiser>().FromInstance(ads);
        w.container.Bind<ISlingshotGameStatistics>().FromInstance(spins);
        w.container.Bind<SlingshotPrizesService>().FromInstance(prizes);
        w.container.Bind<Services::SlingshotAdsScheduleService>().FromInstance(schedule);
        w.container.Bind<SlingshotGameSettings>().FromInstance(std::make_shared<SlingshotGameSettings>());
        w.container.Bind<SlingshotGameConfig>().FromInstance(std::make_shared<SlingshotGameConfig>());
        w.container.Bind<Engine::ITemplateInstantiator>().FromInstance(
            std::make_shared<Bowfolk::WorldTemplateInstantiator>(w.world));
        w.Open();
        listening.push_back(bus.Subscribe<SlingshotLevelFailed>([this] { heard.push_back("failed"); }));
        listening.push_back(bus.Subscribe<SlingshotLevelCompleted>([this] { heard.push_back("completed"); }));
    }
    // The body runs before the members are destroyed, so the schedule is disposed while the bus it
    // was given still exists.
    ~ResultFixture() override { schedule->Dispose(); }

    // An attempt that ended with these distance coins, lost or won.
    void EndAttempt(int coins, bool won) {
        // Starting first opens a new attempt, so the coins added next count towards this one and
        // not the one before.
        prizes->OnLevelStarted();
        // The source marks these as distance coins. With 0 nothing is added at all, which leads
        // the lose screen to its layout without the roulette.
        if (coins > 0) money.backpack->Add(Money(Thornvale::Wallet::CurrencyInstance<SlingshotCoin>(), coins),
                                           SlingshotRewardSources::Distance);
        if (won)
            prizes->OnLevelCompleting();
        else
            prizes->OnLevelFailing();
    }
    // Fires the launch signal directly, with no gameplay behind it. The schedule counts these to
    // decide when an interstitial is due.
    void Launches(int count) {
        for (int i = 0; i < count; ++i) w.container.signalBus().Fire(SlingshotStuntmanLaunched(1, "Area_01", 0, i + 1, i + 1, 150.0f));
    }
    // Returns null, with the failure recorded, when the screen does not load within the wait, so
    // callers assert the result. Show only starts the reveal; a test has to step the world to see
    // it through.
    template <typename T>
    T* Open(const char* key) {
        auto opening = w.controller->AddScreenAsync<T>(key);
        EXPECT_TRUE(w.Await(opening, 60));
        T* screen = opening.IsCompletedSuccessfully() ? opening.Result() : nullptr;
        if (screen) screen->Show();
        return screen;
    }
    // 400 steps are about 6.7 seconds at 60 steps a second, longer than the whole staged reveal. A
    // longer animation would need a larger number here.
    void Reveal() { w.world.Step(400); }
    Engine::Transform* Find(Engine::Component* screen, const std::string& path) {
        return screen->transform().Find(path);
    }
    // A missing object and an object without a button both give null.
    Engine::Button* ButtonAt(Engine::Component* screen, const std::string& path) {
        Engine::Transform* t = Find(screen, path);
        return t ? t->gameObject().GetComponent<Engine::Button>() : nullptr;
    }
};

TEST_F(ResultFixture, TheRevealPopsThePartsInOrderAndOpensTheButtonsOnlyOnceItHasEnded) {
    // Distance coins are the only prize of this attempt, so the rewards row is expected to hold a
    // single entry.
    EndAttempt(1500, false);
    SlingshotUILoseScreen* screen = Open<SlingshotUILoseScreen>("SlingshotUILoseScreen");
    ASSERT_NE(screen, nullptr);
    Bowfolk::RWRoulette* roulette = screen->roulette();
    ASSERT_NE(roulette, nullptr);
    Engine::Transform* header = Find(screen, "Panel/Header");
    Engine::Transform* best = Find(screen, "Panel/Best");
    Engine::Transform* group = Find(screen, "Panel/DoubleRewardGroup");
    Engine::Transform* rewardsRow = Find(screen, "Panel/Rewards");
    ASSERT_TRUE(header && best && group && rewardsRow);
    // Also guards the next line, since front() on an empty list is undefined.
    ASSERT_EQ(rewardsRow->children().size(), 1u) << "one entry: the distance coins";
    Engine::Transform* entry = rewardsRow->children().front();

    w.world.Step(12);  // 0.2 s: the panel is coming in
    // Only the header has begun to grow. The other parts wait at scale 0, which is how the reveal
    // hides them while their objects stay in place.
    EXPECT_GT(header->localScale().x, 0.0f);
    EXPECT_EQ(best->localScale().x, 0.0f);
    EXPECT_EQ(entry->localScale().x, 0.0f);
    EXPECT_EQ(group->localScale().x, 0.0f);
    EXPECT_TRUE(screen->revealInProgress());
    Engine::Button* decline = ButtonAt(screen, "Panel/DoubleRewardGroup/RWRoulette/DeclineButton");
    ASSERT_NE(decline, nullptr);
    // The click event is raised directly, so the zero scale does not prevent it; the screen itself
    // has to ignore the press.
    decline->onClick().Invoke();
    EXPECT_TRUE(heard.empty()) << "nothing goes on before the reveal has ended";

    // 12 + 115 = 127 steps, about 2.1 seconds in, which falls between two stages. Changed reveal
    // timings would move this point.
    w.world.Step(115);  // 2.1 s: the best distance is in, the rewards follow
    EXPECT_FLOAT_EQ(best->localScale().x, 1.0f);
    // The group with the roulette comes last, so at this point its buttons are still out of sight.
    EXPECT_EQ(group->localScale().x, 0.0f);
    Reveal();
    EXPECT_TRUE(screen->shown());
    EXPECT_FALSE(screen->revealInProgress());
    EXPECT_FLOAT_EQ(entry->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(group->localScale().x, 1.0f);
    // The two groups are alternatives: with coins to multiply the roulette group is active and the
    // plain one is not.
    EXPECT_TRUE(Find(screen, "Panel/DoubleRewardGroup")->gameObject().activeSelf());
    EXPECT_FALSE(Find(screen, "Panel/DefaultGroup")->gameObject().activeSelf());
}

TEST_F(ResultFixture, ALoseWithNoCoinsShowsThePlainLayoutAndAContinuePressedTwiceCompletesOnce) {
    EndAttempt(0, false);
    SlingshotUILoseScreen* screen = Open<SlingshotUILoseScreen>("SlingshotUILoseScreen");
    ASSERT_NE(screen, nullptr);
    Reveal();
    EXPECT_FALSE(Find(screen, "Panel/DoubleRewardGroup")->gameObject().activeSelf())
        << "no coins: the roulette stays hidden";
    EXPECT_TRUE(Find(screen, "Panel/DefaultGroup")->gameObject().activeSelf());
    Engine::Button* next = ButtonAt(screen, "Panel/DefaultGroup/ContinueButton");
    ASSERT_NE(next, nullptr);
    // Both presses come without a step between them, so the second arrives before the closing has
    // advanced and must be refused by the screen's own state.
    next->onClick().Invoke();
    next->onClick().Invoke();
    Reveal();
    EXPECT_EQ(heard, std::vector<std::string>{"failed"});
    EXPECT_TRUE(ads->shown.empty()) << "the first attempt of a visit shows no interstitial";
}

// The roulette's base and multiplier: a claimed spin closes at once and pays base x multiplier,
// a decline pays the base after the continue interstitial when one is due.
TEST_F(ResultFixture, TheRoulettePaysItsTotalAndOnlyTheDeclineWaitsForTheInterstitial) {
    // `claim` picks the press, and `interstitialDue` picks both the launches fired beforehand and
    // what the declined case expects.
    struct Case {
        const char* what;
        bool claim;
        bool interstitialDue;
    };
    // The schedule counts the launches of the whole visit, so the cases run in this order.
    for (const Case& c : {Case{"declined, none due", false, false}, Case{"a free spin claimed", true, true},
                          Case{"declined with the interstitial due", false, true}}) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left. The reward placements are not cleared, because no
        // case here may ask for one.
        heard.clear();
        ads->shown.clear();
        // Without this the claimed case could find its free spin already used and would need a
        // rewarded action.
        spins->used = 0;
        // Read before the attempt earns its coins, so the difference later covers the distance
        // coins and whatever the roulette adds.
        const int before = money.Balance<SlingshotCoin>();
        // Launches add up over the cases: 0, then 2, then 4. The second case has an interstitial
        // due as well, so that none is shown there comes from the claim and not from the schedule.
        Launches(c.interstitialDue ? 2 : 0);
        EndAttempt(40, false);
        SlingshotUILoseScreen* screen = Open<SlingshotUILoseScreen>("SlingshotUILoseScreen");
        ASSERT_NE(screen, nullptr);
        Reveal();
        Bowfolk::RWRoulette* roulette = screen->roulette();
        // The screen is gone once it has closed: its total is read as it closes.
        int selected = -1;
        // The handler writes to a local, and the connection lives to the end of the loop body,
        // past the steps that close the screen. If no total was chosen, `selected` stays -1 and
        // the comparison with the paid amount fails.
        Engine::Connection closing = screen->OnClose().Subscribe([&selected, screen] {
            if (screen->selectedCoins()) selected = *screen->selectedCoins();
        });
        if (c.claim) {
            roulette->ClaimReward();
        } else {
            roulette->Decline();
        }
        // 120 steps are 2 seconds: enough to close the screen, or to reach the interstitial and
        // stop there.
        w.world.Step(120);
        if (!c.claim && c.interstitialDue) {
            ASSERT_EQ(ads->shown, std::vector<std::string>{"slingshot_lose_continue"});
            EXPECT_TRUE(heard.empty()) << "the screen waits for the interstitial";
            // Only now may the screen go on; the 60 steps after it let the closing finish and send
            // the signal.
            ads->pending.TrySetResult(Bowfolk::AdWatchResult::Watched);
            w.world.Step(60);
        } else {
            EXPECT_TRUE(ads->shown.empty());
        }
        EXPECT_EQ(heard, std::vector<std::string>{"failed"});
        const int paid = money.Balance<SlingshotCoin>() - before;
        // The amount the screen announced and the amount the wallet received must agree, whatever
        // the roulette landed on.
        EXPECT_EQ(paid, selected);
        if (c.claim) {
            // Where the spin stops is not fixed by the test, so it checks only that the multiplier
            // raised the base of 40.
            EXPECT_GT(paid, 40);
            EXPECT_TRUE(rewards->placements.empty()) << "the free spin needs no rewarded action";
        } else {
            // A decline leaves the base as it is: 40 coins earned, 40 paid.
            EXPECT_EQ(paid, 40);
        }
    }
}

TEST_F(ResultFixture, TheWinBonusGrantsItsTicketsOnceAndClosesWithoutTheInterstitial) {
    // Launches are fed to the schedule first, so the empty list of interstitials at the end says
    // something about the bonus path and not just about a fresh visit.
    Launches(3);
    EndAttempt(10, true);
    SlingshotUIWinScreen* screen = Open<SlingshotUIWinScreen>("SlingshotUIWinScreen");
    ASSERT_NE(screen, nullptr);
    Reveal();
    // The number in the label is the count of tickets granted further down.
    EXPECT_EQ(screen->RewardedRewardLabel(), "GET 5");
    Engine::Transform* label = Find(screen, "Panel/DoubleRewardGroup/BonusButton/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->gameObject().GetComponent<Engine::Text>()->text(), "GET 5");
    // Tickets are compared as a difference, so a starting balance would not disturb the check.
    const int tickets = money.Balance<SlingshotTicket>();
    // The reward is still pending at the second call. Asking again would add a second placement
    // and replace the source that the test settles.
    screen->DoubleReward();
    screen->DoubleReward();
    ASSERT_EQ(rewards->placements, std::vector<std::string>{"slingshot_win_bonus"}) << "busy: asked once";
    rewards->pending.TrySetResult(Result::Watched);
    Reveal();
    EXPECT_EQ(heard, std::vector<std::string>{"completed"});
    EXPECT_EQ(money.Balance<SlingshotTicket>() - tickets, 5);
    // Despite the method's name the coins are not doubled: the 10 distance coins are paid as they
    // are and the bonus is in tickets.
    EXPECT_EQ(money.Balance<SlingshotCoin>(), 10);
    EXPECT_TRUE(ads->shown.empty());
}

// An action that ends after its screen began closing, or after a newer attempt began, does nothing.
TEST_F(ResultFixture, ActionsThatEndTooLateChangeNothing) {
    {
        SCOPED_TRACE("the screen closed while the bonus ad played");
        EndAttempt(10, true);
        SlingshotUIWinScreen* screen = Open<SlingshotUIWinScreen>("SlingshotUIWinScreen");
        ASSERT_NE(screen, nullptr);
        Reveal();
        screen->DoubleReward();
        // Closes the screen while the reward is still open, so the Watched result below arrives at
        // a screen that is already leaving.
        screen->Close(true);
        rewards->pending.TrySetResult(Result::Watched);
        w.world.Step(30);
        // The prize service must not count the bonus as claimed, even though the ad was watched to
        // its end.
        EXPECT_FALSE(prizes->RewardedClaimed());
        EXPECT_TRUE(heard.empty());
    }
    {
        SCOPED_TRACE("a newer attempt began during the continue interstitial");
        // Makes the interstitial due, so the decline below has something to wait for.
        Launches(2);
        EndAttempt(10, false);
        SlingshotUILoseScreen* screen = Open<SlingshotUILoseScreen>("SlingshotUILoseScreen");
        ASSERT_NE(screen, nullptr);
        Reveal();
        screen->roulette()->Decline();
        // A few steps are enough for the decline to request the interstitial, which then stays
        // open until the test ends it.
        w.world.Step(10);
        ASSERT_EQ(ads->shown.size(), 1u);
        // Starts the next attempt while the old screen is still waiting. When the ad ends, the
        // screen has to notice that its attempt is no longer the current one.
        prizes->OnLevelStarted();
        ads->pending.TrySetResult(Bowfolk::AdWatchResult::Watched);
        w.world.Step(60);
        EXPECT_TRUE(heard.empty());
        // The late result neither completes the level nor begins closing, so the screen still
        // exists here and can be asked.
        EXPECT_FALSE(screen->closing());
    }
}

}  // namespace
