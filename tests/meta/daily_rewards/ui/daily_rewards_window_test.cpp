// The shipped calendar window over a real calendar: what each day shows in each state, taps that
// take a day with its flying reward, the closing sweep that takes every open day together (and
// waits for a chest it opened), the back button, its analytics, and a reward without a picture.
#include "meta/daily_rewards/ui/daily_rewards_window.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "economy/reward_particles/reward_particles_clip.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "meta/daily_rewards/ui/reward_box_view.h"
#include "tests/meta/daily_rewards/ui/calendar_window_rig.h"

namespace {

using CalendarWindowTesting::CalendarWindowWorld;
using CalendarWindowTesting::DayNodeView;
using CalendarWindowTesting::DayNodeViewState;
using DailyRewardsTesting::RewardType;
using Thornvale::Bowfolk::Meta::DailyRewards::RewardBoxView;
using Thornvale::Wallet::Gold;

// Two days are opened and the first is taken, which gives one claimed day, one available day and
// five still locked. The rows check both of the first kinds and a sample of the locked ones,
// including the large day.
TEST(DailyRewardsWindow, SixSmallDaysAndTheLargeSeventhShowTheirDayTheirRewardAndTheirState) {
    CalendarWindowWorld f;
    f.OpenDays(2);
    // The calendar counts days from 0, while Day, Node and the rows count from 1, so this takes
    // day 1.
    f.c.calendar->ApplyAndClaimReward(0);
    f.Open();
    ASSERT_EQ(f.window->nodes().size(), 7u);
    struct Row {
        int day;
        std::string count;
        DayNodeViewState state;
        bool arrow, claimButton, soon, countShown, pulsing;
    };
    const Row rows[] = {
        {1, "100", DayNodeViewState::Claimed, true, false, false, false, false},
        {2, "5", DayNodeViewState::Available, false, true, false, true, true},
        {3, "2", DayNodeViewState::Unavailable, false, false, true, true, false},
        {5, "Box", DayNodeViewState::Unavailable, false, false, true, true, false},
        {7, "Box", DayNodeViewState::Unavailable, false, false, true, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "day " << row.day);
        const std::string node = f.Day(row.day);
        EXPECT_EQ(f.w.driver.ReadText(node + "Label"), "Day " + std::to_string(row.day));
        // The text is read whether or not the label is active: day 1 still holds "100" although
        // its count is hidden once claimed.
        EXPECT_EQ(f.w.driver.ReadText(node + "RewardBox/Count"), row.count);
        EXPECT_EQ(f.Node(row.day)->State(), row.state);
        EXPECT_EQ(f.w.driver.IsActive(node + "ClaimedArrow"), row.arrow);
        EXPECT_EQ(f.w.driver.IsActive(node + "ClaimButton"), row.claimButton);
        EXPECT_EQ(f.w.driver.IsActive(node + "UnclaimedLabel"), row.soon);
        EXPECT_EQ(f.w.driver.IsActive(node + "RewardBox/Count"), row.countShown);
        EXPECT_EQ(f.Node(row.day)->rewardBox()->IsPulsing(), row.pulsing);
    }
    EXPECT_EQ(f.Node(7), f.window->nodes().back().Get());
    EXPECT_EQ(f.analytics->records.size(), 1u);
    // Open passes only the reason, so the popup and tab ids come from the window itself.
    EXPECT_EQ(f.analytics->records[0].popupId, "daily_reward");
    EXPECT_EQ(f.analytics->records[0].showReason, "tap");
    EXPECT_EQ(f.analytics->records[0].tabId, "main_menu");
}

TEST(DailyRewardsWindow, MaybeAvailablePulsesWithItsClaimButtonAndAnUnknownStateIsRefused) {
    CalendarWindowWorld f;
    f.OpenDays(1);
    f.Open();
    DayNodeView* node = f.Node(3);
    // The state is set by hand on a locked day. Unlike Available, it shows the claim button and
    // the unclaimed label together.
    node->SetState(DayNodeViewState::MaybeAvailable);
    EXPECT_TRUE(f.w.driver.IsActive(f.Day(3) + "ClaimButton"));
    EXPECT_TRUE(f.w.driver.IsActive(f.Day(3) + "UnclaimedLabel"));
    EXPECT_TRUE(node->rewardBox()->IsPulsing());
    EXPECT_THROW(node->SetState(static_cast<DayNodeViewState>(9)), std::out_of_range);
}

// The function is called without a window or a level service, so gold stays at its plain 100 here.
// Thousands are shortened, 1500 to "1.5K", and a chest's quantity is ignored: 3 chests still read
// "Box".
TEST(DailyRewardsWindow, TheCountIsGoldScaledByTheLandAChestIsABoxAndOthersAsTheyStand) {
    struct Case {
        RewardType type;
        int32_t quantity;
        std::string shown;
    };
    const Case cases[] = {{RewardType::Gold, 100, "100"},
                          {RewardType::Gems, 1500, "1.5K"},
                          {RewardType::BoosterBomb, 2, "2"},
                          {RewardType::ChestT1, 1, "Box"},
                          {RewardType::ChestT2, 3, "Box"}};
    for (const Case& k : cases)
        EXPECT_EQ(RewardBoxView::GetQuantity({k.type, k.quantity}), k.shown) << k.quantity;
}

// Day 1 gives 100 gold, and at level 25 the factor is 3. The label, the wallet and the flying
// particles must all agree on 300, so a change to the scaling has to reach all three.
TEST(DailyRewardsWindow, AGoldDayInTheThirdLandShowsGrantsAndFliesThreeTimesItsQuantity) {
    CalendarWindowWorld f;
    f.OpenDays(1);
    f.c.levels->SetCurrentLevel(25);
    f.c.levels->LevelInPack();
    f.OpenMenu();
    f.Open();
    EXPECT_EQ(f.w.driver.ReadText(f.Day(1) + "RewardBox/Count"), "300");
    // The gain is measured as a difference, so the test does not depend on the starting balance.
    const int32_t before = f.c.wallet.wallet->GetAmountOf<Gold>().Value();
    ASSERT_TRUE(f.w.driver.Click(f.Day(1) + "ClaimButton"));
    // No frame has run since the click: the gold is granted at once and the flight only follows
    // it.
    EXPECT_EQ(f.c.wallet.wallet->GetAmountOf<Gold>().Value() - before, 300);
    EXPECT_EQ(f.c.claimed, (std::vector<int32_t>{0}));
    EXPECT_TRUE(f.window->RewardClaimedThisSession());
    f.Advance(0.1f);
    const auto& flight = f.Node(1)->lastClaimParticles();
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(flight->AmountTo.Value() - flight->AmountFrom.Value(), 300);
}

TEST(DailyRewardsWindow, ATakenDayAnimatesToItsTickAndFurtherTapsOnItOrOnLockedDaysDoNothing) {
    CalendarWindowWorld f;
    f.OpenDays(2);
    f.Open();
    ASSERT_TRUE(f.w.driver.Click(f.Day(2) + "ClaimButton"));
    EXPECT_FALSE(f.Node(2)->button()->IsInteractable());
    EXPECT_TRUE(f.w.driver.IsActive(f.Day(2) + "ClaimedArrow"));
    EXPECT_EQ(f.Node(2)->State(), DayNodeViewState::Available)
        << "the node keeps its state while it animates";
    // These calls go past the disabled button straight to the window. Day 2 still reports
    // Available at this point, so its state alone cannot be what refuses the second tap.
    f.window->OnDayNodeClick(*f.Node(2));
    f.window->OnDayNodeClick(*f.Node(3));
    f.Advance(0.6f);
    // Day 1 was open all along and is not in the list, so a tap takes its own day and no other.
    EXPECT_EQ(f.c.claimed, (std::vector<int32_t>{1}));
    EXPECT_FLOAT_EQ(f.Node(2)->gameObject().transform().Find("ClaimedArrow")->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(f.Node(2)->gameObject().transform().Find("ClaimButton")->localScale().x, 0.0f);
}

TEST(DailyRewardsWindow, ClosingWithThreeOpenDaysTakesThemTogetherAndClosesAfterTheAnimationsAndAPause) {
    CalendarWindowWorld f;
    f.OpenDays(3);
    f.Open();
    ASSERT_TRUE(f.w.driver.Click(CalendarWindowTesting::kWindow + "CloseButton"));
    EXPECT_EQ(f.c.claimed, (std::vector<int32_t>{0, 1, 2}));
    // closing() turns true as soon as the sweep starts, while IsClosing() stays false until the
    // window itself begins to go away.
    EXPECT_TRUE(f.window->closing());
    for (int day = 1; day <= 3; ++day) EXPECT_TRUE(f.w.driver.IsActive(f.Day(day) + "ClaimedArrow")) << day;
    // The claims animate for 0.2 + 0.3 s, then the window waits 0.4 s.
    f.Advance(0.85f);
    EXPECT_FALSE(f.window->IsClosing());
    // The sweep lasts 0.9 s, or 54 frames. The first check fell at frame 51 and this one brings
    // the count to 57, so the two sit on either side of the moment it ends.
    f.Advance(0.1f);
    EXPECT_TRUE(f.window->IsClosing());
    f.Advance(0.3f);
    EXPECT_FALSE(f.WindowOpen());
    ASSERT_EQ(f.analytics->records.size(), 1u);
    EXPECT_EQ(f.analytics->records[0].result, "get");
}

TEST(DailyRewardsWindow, WithAChestAmongTheOpenDaysTheWindowClosesOnlyAfterTheChestScreen) {
    CalendarWindowWorld f;
    // Index 1 is day 2. The reward is swapped before the window is opened, so its node is built
    // with the chest.
    f.c.settings->DayNodes[1].Reward = {RewardType::ChestT1, 1};
    f.OpenDays(3);
    f.Open();
    f.window->OnCloseClick();
    EXPECT_EQ(f.c.openedChests.size(), 1u);
    // Far longer than the 0.9 s an ordinary sweep needs, so only the chest screen can still be
    // holding the window open.
    f.Advance(3.0f);
    ASSERT_TRUE(f.chestScreen) << "the chest screen opened";
    EXPECT_TRUE(f.WindowOpen());
    EXPECT_FALSE(f.window->IsClosing());
    f.chestScreen->Close(true);
    // Six frames are enough once the chest screen closes, so the 0.4 s pause is not played again
    // in full afterwards.
    f.Advance(0.1f);
    EXPECT_TRUE(f.window->IsClosing());
    f.Advance(0.3f);
    EXPECT_FALSE(f.WindowOpen());
}

// In the "close" case the day is taken on the calendar before the window opens, so it does not
// count for this showing. In the "get" case it is taken by a tap inside the window.
TEST(DailyRewardsWindow, ClosingWithNothingOpenClosesAtOnceAndReportsWhetherADayWasTaken) {
    struct Case {
        bool tapFirst;
        std::string result;
    };
    for (const Case& k : {Case{false, "close"}, Case{true, "get"}}) {
        SCOPED_TRACE(k.result);
        CalendarWindowWorld f;
        f.OpenDays(1);
        if (!k.tapFirst) f.c.calendar->ApplyAndClaimReward(0);
        f.Open("launch");
        if (k.tapFirst) {
            ASSERT_TRUE(f.w.driver.Click(f.Day(1) + "ClaimButton"));
            f.Advance(0.6f);
        }
        // A tap on the dimmed background around the panel.
        f.w.driver.Find("DailyRewardsWindow/Background")->GetComponent<Engine::Button>()->Press();
        // Checked without running a frame: with no day left to take there is neither an animation
        // nor a pause to wait for.
        EXPECT_TRUE(f.window->IsClosing());
        f.Advance(0.3f);
        EXPECT_FALSE(f.WindowOpen());
        ASSERT_EQ(f.analytics->records.size(), 1u);
        EXPECT_EQ(f.analytics->records[0].showReason, "launch");
        EXPECT_EQ(f.analytics->records[0].result, k.result);
    }
}

TEST(DailyRewardsWindow, TheBackButtonDuringTheClosingSweepIsTakenButStartsNothingNew) {
    CalendarWindowWorld f;
    f.OpenDays(2);
    f.Open();
    EXPECT_TRUE(f.window->TryCloseFromBackButton());
    EXPECT_TRUE(f.window->closing());
    EXPECT_EQ(f.c.claimed.size(), 2u);
    f.Advance(0.3f);
    // The press is reported as handled, so it goes no further, but the claimed list stays at two.
    EXPECT_TRUE(f.window->TryCloseFromBackButton());
    EXPECT_EQ(f.c.claimed.size(), 2u);
    // 0.3 s and 0.6 s make exactly the 0.9 s of the sweep. Had the second press restarted the
    // wait, the window would still be open here.
    f.Advance(0.6f);
    EXPECT_TRUE(f.window->IsClosing()) << "closed on the sweep's own time";
    // Once the window is really going away it no longer takes the press.
    EXPECT_FALSE(f.window->TryCloseFromBackButton());
}

TEST(DailyRewardsWindow, ARewardWithoutAPictureIsOneErrorAndItsDayShowsNoIcon) {
    CalendarWindowWorld f;
    // This must come before Open, when the nodes look up their pictures.
    f.c.settings->RewardSpriteSetups.erase(f.c.settings->RewardSpriteSetups.begin() + 1);  // the gems
    f.OpenDays(2);
    Engine::LogCapture log;
    f.Open();
    // The error is logged once for each day affected, not once for each reward type.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u) << "days 2 and 6 give gems";
    EXPECT_TRUE(
        log.ContainsFragment(Engine::LogLevel::Error, "[DailyRewards] Sprite for type Gems not found"));
    EXPECT_FALSE(f.w.driver.IsActive(f.Day(2) + "RewardBox/Icon"));
    EXPECT_TRUE(f.w.driver.IsActive(f.Day(1) + "RewardBox/Icon"));
    EXPECT_EQ(f.w.driver.ReadText(f.Day(2) + "RewardBox/Count"), "5");
    // The missing picture affects the icon alone: the count is still shown and the day can still
    // be claimed.
    ASSERT_TRUE(f.w.driver.Click(f.Day(2) + "ClaimButton"));
    EXPECT_EQ(f.c.claimed, (std::vector<int32_t>{1}));
}

}  // namespace
