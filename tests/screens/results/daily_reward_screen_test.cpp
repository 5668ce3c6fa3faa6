// The free daily reward popup: tiles and main reward in the states the saved counters give, the
// first tile free, the others after the rewarded action, and presses that must pay nothing.
#include "screens/results/daily_reward_screen.h"
#include "engine/ui/button.h"
#include "meta/flow/show_free_reward_command.h"
#include "screens/results/daily_reward_open_button.h"

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>
#include "engine/core/game_object.h"
#include "engine/datetime/date_time.h"
#include "engine/log/log.h"

#include "engine/serialization/json.h"
#include "screens/offers/daily_timer.h"
#include "screens/screens_registration.h"
#include "services/ads_analytics/contracts/i_popup_analytics.h"
#include "services/ads_analytics/contracts/popup_analytics_session.h"
#include "tests/economy/free_rewards/free_rewards_rig.h"

namespace FreeRewardsTest {
namespace {

using State = DR::FreeRewardAsset::RewardState;
using Thornvale::Wallet::Davizer;
constexpr int64_t kTicksPerSecond = 10'000'000LL;
// A tick is 100 nanoseconds, so an hour is 36,000,000,000 ticks. That does not fit in 32 bits,
// hence the 64-bit type and literals.
constexpr int64_t kTicksPerHour = 3'600LL * kTicksPerSecond;

// Records each showing and its result.
class RecordingAnalytics final : public Bowfolk::IPopupAnalytics {
public:
    std::vector<std::string> shows;
    std::vector<std::string> results;
    std::shared_ptr<Bowfolk::PopupAnalyticsSession> Show(const std::string& popupId,
                                                         const std::string& reason,
                                                         const std::string&) override {
        shows.push_back(popupId + ":" + reason);
        // The result arrives later, when the popup ends its session. The callback holds a plain
        // pointer to this recorder, which must therefore still exist when a session reports.
        return std::make_shared<Bowfolk::PopupAnalyticsSession>(
            [this](const std::string& r) { results.push_back(r); });
    }
};

struct ScreenFixture : testing::Test {
    ScreenFixture() {
        std::vector<std::unique_ptr<DR::Rewards::RewardType>> tiles;
        // Each range spans a single payable value, because the upper end is not paid: 10 to 11
        // pays 10 and 2 to 3 pays 2. That lets the tests expect exact payouts. Changing a range
        // here changes the sums and the "10-11" text checked below.
        tiles.push_back(CurrencyTile("Gold", 10, 11, 1));
        tiles.push_back(CurrencyTile("Gem", 2, 3, 1));
        tiles.push_back(CurrencyTile("Gold", 20, 21, 1));
        tiles.push_back(CurrencyTile("Gold", 30, 31, 1));
        tiles.push_back(CurrencyTile("Gem", 4, 5, 1));
        rig.SetChain(std::move(tiles));
        rig.w.container.Bind<Bowfolk::IPopupAnalytics>().FromInstance(analytics);
        Bowfolk::RegisterScreensComponents(Engine::ComponentRegistry::Of(rig.w.world));
    }

    // Saves both counters first, since the tiles take their states from the save when the popup
    // opens. The analytics reason is set before the screen is shown, so the showing is recorded as
    // "daily_free_reward:launch". The frames at the end let the shown popup settle before a test
    // reads it.
    Bowfolk::DailyRewardScreen& Open(int32_t index, int32_t claimed) {
        rig.save->SetDailyRewardIndex(index);
        rig.save->SetDailyRewardClaimedCount(claimed);
        auto opening = rig.w.controller->AddScreenAsync<Bowfolk::DailyRewardScreen>();
        EXPECT_TRUE(rig.w.Await(opening));
        screen = opening.Result();
        // This is EXPECT and not ASSERT because the fatal macros only work in functions that
        // return void.
        EXPECT_NE(screen, nullptr);
        screen->SetupAnalytics("launch");
        rig.w.controller->ShowScreen(screen);
        rig.Frames(3);
        return *screen;
    }
    std::vector<State> States() const {
        std::vector<State> states;
        for (DR::FreeRewardAsset* tile : screen->tiles()) states.push_back(tile->currentState());
        return states;
    }
    // The checked access throws on a missing tile, so a chain that is too short fails the test
    // instead of reading past the end.
    DR::FreeRewardAsset& Tile(size_t i) const { return *screen->tiles().at(i); }
    // Folds both balances into one number, so one comparison catches a payout in either currency.
    // A gem weighs 1000: two gems more raise the result by 2000.
    int Paid() const { return rig.Balance<Gold>() + 1000 * rig.Balance<Gem>(); }
    std::string CountdownText() const {
        Engine::GameObject* text =
            rig.w.driver.Find("ScreenCanvas/Screens/DailyRewardScreen/Panel/DailyTimer/Countdown");
        // The placeholder tells a missing text object from an empty countdown, which is what a
        // finished timer formats to.
        return text ? text->GetComponent<Engine::Text>()->text() : "(none)";
    }

    Rig rig{[](Engine::ComponentRegistry& registry) { Bowfolk::RegisterScreensComponents(registry); }};
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    // Null until Open has run; the helpers that read tiles need it set.
    Bowfolk::DailyRewardScreen* screen = nullptr;
};

struct StatesCase {
    int32_t index, claimed;
    std::vector<State> tiles;
    State main;
    const char* progress;
};
class SavedCounters : public ScreenFixture, public testing::WithParamInterface<StatesCase> {};

TEST_P(SavedCounters, GiveTheTileAndMainRewardStates) {
    Open(GetParam().index, GetParam().claimed);
    ASSERT_EQ(screen->tiles().size(), 5u);
    EXPECT_EQ(States(), GetParam().tiles);
    ASSERT_NE(screen->mainTile(), nullptr);
    EXPECT_EQ(screen->mainTile()->currentState(), GetParam().main);
    Engine::GameObject* value =
        rig.w.driver.Find("ScreenCanvas/Screens/DailyRewardScreen/Panel/Progress/Value");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetComponent<Engine::Text>()->text(), GetParam().progress);
    // The tile shows the range from the chain, not the amount it will pay.
    EXPECT_EQ(Tile(0).activeRewardText()->text(), "10-11");
    EXPECT_FALSE(Tile(0).adIcon()->activeSelf()) << "the first tile is free";
    EXPECT_TRUE(Tile(1).adIcon()->activeSelf());
    // The last tile has rays and no arrow, while the one before it has an arrow and no rays. This
    // depends on the place in the row and not on the state, so it holds for each saved pair below.
    EXPECT_TRUE(Tile(4).rays().front()->activeSelf());
    EXPECT_FALSE(Tile(4).arrow()->activeSelf());
    EXPECT_FALSE(Tile(3).rays().front()->activeSelf());
    EXPECT_TRUE(Tile(3).arrow()->activeSelf());
}

constexpr State C = State::Claimed, A = State::Active, I = State::Inactive;
// Tiles before the current one are claimed and those after it inactive. A saved index past the row
// wraps: 7 lights the third of five tiles, just as 2 does. The main reward stays locked at 9
// claims and opens at 10, and the progress text stops there, so 14 claims still read "10/10".
INSTANTIATE_TEST_SUITE_P(Saves, SavedCounters,
                         testing::Values(StatesCase{0, 0, {A, I, I, I, I}, I, "0/10"},
                                         StatesCase{2, 9, {C, C, A, I, I}, I, "9/10"},
                                         StatesCase{7, 10, {C, C, A, I, I}, A, "10/10"},
                                         StatesCase{4, 14, {C, C, C, C, A}, A, "10/10"}));

TEST_F(ScreenFixture, TheFirstTileIsPaidAtOnceAndAdvancesTheCounters) {
    Open(0, 3);
    const int gold = rig.Balance<Gold>();
    Tile(0).ClaimReward();
    EXPECT_EQ(rig.Balance<Gold>(), gold + 10);
    EXPECT_TRUE(rig.rewards->placements.empty()) << "no rewarded action for the free tile";
    EXPECT_EQ(rig.save->DailyRewardIndex(), 1);
    EXPECT_EQ(rig.save->DailyRewardClaimedCount(), 4);
    // The popup was not reopened, so the claim itself has to refresh the tiles on screen.
    EXPECT_EQ(States(), (std::vector<State>{C, A, I, I, I}));
    EXPECT_EQ(analytics->shows, std::vector<std::string>{"daily_free_reward:launch"});
}

struct ActionCase {
    Result result;
    bool pays;
};
class RewardedTile : public ScreenFixture, public testing::WithParamInterface<ActionCase> {};

TEST_P(RewardedTile, PaysOnlyWhenTheActionEndedWithDavizerOrAWatchedAd) {
    // The second tile is the first one that needs the rewarded action.
    Open(1, 1);
    const int before = Paid();
    Tile(1).ClaimReward();
    ASSERT_EQ(rig.rewards->placements, std::vector<std::string>{"daily_reward"});
    EXPECT_TRUE(screen->rewardPending());
    // Presses while the action runs are ignored, the main reward's too.
    Tile(1).ClaimReward();
    Tile(2).ClaimReward();
    // Neither the repeated press nor the press on the next tile started a second action while the
    // first was pending.
    EXPECT_EQ(rig.rewards->placements.size(), 1u);
    EXPECT_EQ(Paid(), before);

    // The test finishes the action by hand, and the frame after it lets the waiting claim carry
    // on. The tile pays 2 gems, which Paid counts as 2000. A closed action pays nothing and leaves
    // both counters at 1, but it still ends the pending state.
    rig.rewards->pending.TrySetResult(GetParam().result);
    rig.Frames(1);
    EXPECT_FALSE(screen->rewardPending());
    EXPECT_EQ(Paid(), GetParam().pays ? before + 2000 : before);
    EXPECT_EQ(rig.save->DailyRewardIndex(), GetParam().pays ? 2 : 1);
    EXPECT_EQ(rig.save->DailyRewardClaimedCount(), GetParam().pays ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Results, RewardedTile,
                         testing::Values(ActionCase{Result::Watched, true},
                                         ActionCase{Result::UseDavizer, true},
                                         ActionCase{Result::Closed, false}));

TEST_F(ScreenFixture, PressesOnOtherTilesOrALockedMainRewardPayNothing) {
    // The third tile is current, and 9 claims are one short of unlocking the main reward.
    Open(2, 9);
    const int before = Paid();
    // Index 2 is left out because that tile may be claimed. The others cover both refusals: 0 and
    // 1 are already claimed, 3 and 4 are not yet reached.
    for (size_t i : {0u, 1u, 3u, 4u}) Tile(i).ClaimReward();
    screen->mainTile()->ClaimReward();
    EXPECT_EQ(Paid(), before);
    EXPECT_TRUE(rig.rewards->placements.empty());
    EXPECT_EQ(rig.save->DailyRewardIndex(), 2);
    EXPECT_EQ(rig.save->DailyRewardClaimedCount(), 9);
}

TEST_F(ScreenFixture, TheUnlockedMainRewardIsPaidAtOnceAndSpendsTheUnlockCount) {
    Open(3, 12);
    const int gold = rig.Balance<Gold>();
    screen->mainTile()->ClaimReward();
    EXPECT_EQ(rig.Balance<Gold>(), gold + 500);
    EXPECT_TRUE(rig.rewards->placements.empty());
    // An unlock costs 10 claims and the surplus is kept: 12 becomes 2. The tile index does not
    // move, and with 2 claims the main reward is locked again.
    EXPECT_EQ(rig.save->DailyRewardClaimedCount(), 2);
    EXPECT_EQ(rig.save->DailyRewardIndex(), 3);
    EXPECT_EQ(screen->mainTile()->currentState(), State::Inactive);
}

TEST_F(ScreenFixture, TheLastTileStartsTheCountdownToTheNextChainAtOnce) {
    Open(4, 4);
    // Set after the popup has opened, so the claim has to advance the value in the save at that
    // moment, from 6 to 7.
    rig.save->SetDailyRewardChainIndex(6);
    Tile(4).ClaimReward();
    rig.rewards->pending.TrySetResult(Result::Watched);
    rig.Frames(1);
    EXPECT_EQ(rig.save->DailyRewardIndex(), 0) << "the next chain starts at its first tile";
    EXPECT_EQ(rig.save->DailyRewardChainIndex(), 7);
    const Engine::DateTime now = Engine::DateTime::Now(rig.w.world.clock());
    // The tolerance of 0.01 hours is 36 seconds, which covers the time between the claim and
    // reading the clock. Converting to double before dividing keeps the fraction of an hour.
    EXPECT_NEAR(static_cast<double>(rig.save->NextDailyProposalTime().Ticks() - now.Ticks()) / kTicksPerHour,
                24.0, 0.01)
        << "the refresh interval, 24 hours without a config";
    // The saved index is already 0 for the next chain, yet the open popup still holds the finished
    // chain's tiles, all claimed.
    EXPECT_EQ(States(), (std::vector<State>{C, C, C, C, C}));
    ASSERT_NE(screen->dailyTimer(), nullptr);
    EXPECT_TRUE(screen->dailyTimer()->gameObject().activeSelf());
    EXPECT_FALSE(rig.w.driver.Find("ScreenCanvas/Screens/DailyRewardScreen/Panel/Rewards")->activeSelf());
    // Only the hour mark is looked for, since the exact text depends on the clock: just under a
    // day reads as 23 hours with minutes and seconds.
    EXPECT_NE(CountdownText().find("h"), std::string::npos) << CountdownText();
    // Once due, the entry chain offers the next chain.
    EXPECT_TRUE(Thornvale::Bowfolk::Flow::ShowFreeRewardCommand::RewardsAvailable(
        *rig.save, rig.save->NextDailyProposalTime()));
    const int after = Paid();
    Tile(4).ClaimReward();
    // The first tile matters most here: the saved index points at it again, so the index alone
    // would let it pay.
    Tile(0).ClaimReward();
    EXPECT_EQ(Paid(), after) << "a finished chain pays no more while its countdown runs";
    EXPECT_EQ(analytics->shows, std::vector<std::string>{"daily_free_reward:launch"});
    screen->Close(true);
    rig.Frames(2);
    // Closing after a claim reports "get", whereas leaving by the close button without one reports
    // "close".
    EXPECT_EQ(analytics->results, std::vector<std::string>{"get"});
}

TEST_F(ScreenFixture, ReopenedDuringTheCountdownItShowsTheTimerAndWhenItEndsTheNextChain) {
    const Engine::DateTime now = Engine::DateTime::Now(rig.w.world.clock());
    // Three seconds are long enough to see the countdown and short enough to wait out in the test.
    rig.save->SetNextDailyProposalTime(now.AddTicks(3 * kTicksPerSecond));
    rig.save->SetDailyRewardChainIndex(1);
    Open(5, 5);
    EXPECT_TRUE(screen->tiles().empty());
    EXPECT_TRUE(screen->dailyTimer()->gameObject().activeSelf());
    // Opening takes some frames, so the first second may already have passed. The leading space
    // belongs to the format.
    EXPECT_TRUE(CountdownText() == " 3s" || CountdownText() == " 2s") << CountdownText();
    // The popup builds the next chain by itself when the time comes, without being reopened. The
    // limit makes a countdown that never ends fail the test instead of hanging it.
    ASSERT_TRUE(rig.w.world.RunUntil([&] { return !screen->tiles().empty(); }, 600));
    EXPECT_FALSE(screen->dailyTimer()->gameObject().activeSelf());
    EXPECT_TRUE(rig.w.driver.Find("ScreenCanvas/Screens/DailyRewardScreen/Panel/Rewards")->activeSelf());
    EXPECT_EQ(rig.save->DailyRewardIndex(), 0);
    EXPECT_EQ(States(), (std::vector<State>{A, I, I, I, I}));
}

TEST_F(ScreenFixture, WithoutChainsOrWithAChainWithoutTilesThePopupShowsNoTilesAndSaysSoOnce) {
    for (const bool noChains : {true, false}) {
        SCOPED_TRACE(noChains ? "no chains" : "a chain without tiles");
        if (noChains)
            rig.chains->settings->ChainsRewards.clear();
        else
            rig.SetChain({});
        // Made anew in each round, so each must log exactly one line. Open runs several frames, so
        // an error repeated per frame would fail the comparison.
        Engine::LogCapture log;
        Open(3, 0);
        EXPECT_TRUE(screen->tiles().empty());
        EXPECT_EQ(screen->mainTile(), nullptr);
        EXPECT_TRUE(screen->gameObject().activeInHierarchy()) << "the popup still shows";
        EXPECT_EQ(log.Lines(Engine::LogLevel::Error),
                  std::vector<std::string>{
                      "[DailyRewardScreen] No reward chain to show; the free reward is not offered"});
        // Closes the popup and lets frames pass, so that the next round opens its own.
        screen->Close(true);
        rig.Frames(2);
    }
}

TEST_F(ScreenFixture, WithoutAConsumerAClaimPaysNothingAndTheTileStaysToBeClaimed) {
    const std::filesystem::path file = rig.w.assets.path() / "UI/Screens/DailyRewardScreen.json";
    Engine::Json screenTemplate = Engine::Json::parse(std::ifstream(file));
    // The position relies on the template's component order: entry 1 must be the one that holds
    // the consumer field. Erasing a key that is not there does nothing, and the claim would then
    // pay and fail the checks below.
    screenTemplate["components"][1]["fields"].erase("rewardConsumer");
    // The temporary stream is closed at the end of this statement, so the whole file is on disk
    // before Open loads the template.
    std::ofstream(file) << screenTemplate.dump();
    Open(0, 0);
    // Capturing starts after opening, so only what the claim logs is compared. The first tile is
    // used because it goes to payment without a rewarded action.
    Engine::LogCapture log;
    Tile(0).ClaimReward();
    EXPECT_EQ(rig.save->DailyRewardIndex(), 0);
    EXPECT_EQ(rig.save->DailyRewardClaimedCount(), 0);
    EXPECT_EQ(States(), (std::vector<State>{A, I, I, I, I}));
    EXPECT_EQ(log.Lines(Engine::LogLevel::Error),
              std::vector<std::string>{
                  "[DailyRewardScreen] No reward consumer on the popup; the tile stays unclaimed"});
}

struct CountdownCase {
    int64_t seconds;
    const char* text;
};
class Countdown : public testing::TestWithParam<CountdownCase> {};

// Whole days count into the hours: 26 hours read "26h", not "2h".
TEST_P(Countdown, ShowsTotalHoursThenMinutesThenSecondsLeavingOutZeroParts) {
    EXPECT_EQ(Bowfolk::DailyTimer::Format(Engine::TimeSpan(GetParam().seconds * kTicksPerSecond)),
              GetParam().text);
}

// Each part brings its own leading space, and a zero part is dropped even between others: 3605
// seconds read " 1h 5s". Two days, 3 hours, 4 minutes and 5 seconds give 2 * 24 + 3 = 51 hours.
// Zero and negative spans give an empty text.
INSTANTIATE_TEST_SUITE_P(Times, Countdown,
                         testing::Values(CountdownCase{26 * 3600, " 26h"}, CountdownCase{24 * 3600, " 24h"},
                                         CountdownCase{59, " 59s"}, CountdownCase{3605, " 1h 5s"},
                                         CountdownCase{2 * 86400 + 3 * 3600 + 4 * 60 + 5, " 51h 4m 5s"},
                                         CountdownCase{0, ""}, CountdownCase{-30, ""}));

TEST_F(ScreenFixture, TheCloseButtonClosesThePopup) {
    Open(0, 0);
    ASSERT_TRUE(rig.w.driver.Click("ScreenCanvas/Screens/DailyRewardScreen/Panel/CloseButton"));
    // Gives the popup time to finish closing before the controller is asked whether it is still
    // active.
    rig.Frames(60);
    EXPECT_FALSE(rig.w.controller->HasActiveScreen<Bowfolk::DailyRewardScreen>());
    EXPECT_EQ(analytics->results, std::vector<std::string>{"close"});
}

TEST_F(ScreenFixture, TheMenusButtonOpensThePopupWithTheShowReasonTap) {
    Engine::GameObject* holder = rig.w.world.CreateGameObject("DailyRewardButton");
    auto* button = holder->AddComponent<Engine::Button>();
    auto* opener = holder->AddComponent<Bowfolk::DailyRewardOpenButton>();
    // The opener was added straight to the object, so its dependencies are injected by hand before
    // the frames that precede the press.
    rig.w.container.Inject(*opener);
    rig.Frames(2);
    button->onClick().Invoke();
    // The press only starts the opening, which finishes some frames later, so the test waits for
    // the screen with a limit.
    ASSERT_TRUE(rig.w.world.RunUntil(
        [&] { return rig.w.controller->HasActiveScreen<Bowfolk::DailyRewardScreen>(); }, 60));
    rig.Frames(3);
    // The reason comes from the opener itself, as this test does not go through the fixture's
    // Open, which would record "launch".
    EXPECT_EQ(analytics->shows, std::vector<std::string>{"daily_free_reward:tap"});
}

}  // namespace
}  // namespace FreeRewardsTest
