// The calendar on the local clock: one new day per morning reached, the row starting again after
// a full claim, unlocking at its level, the reminders for the next reward day, and the safe
// handling of saves that do not fit the row and of days that cannot be granted.
#include "meta/daily_rewards/daily_rewards.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/log/log.h"
#include "tests/meta/daily_rewards/daily_rewards_rig.h"

namespace {

using DailyRewardsTesting::Calendar;
using DailyRewardsTesting::DailyRewardsSaveData;
using DailyRewardsTesting::RewardType;
using Engine::DateTime;
using Engine::DateTimeKind;

// A reading of the local clock in March 2026: Local(8, 6, 59) is the 8th at 06:59. It serves both
// to set the clock and to compare with NextRewardTime.
DateTime Local(int day, int hour, int minute = 0) {
    return DateTime(2026, 3, day, hour, minute, 0, DateTimeKind::Local);
}

TEST(DailyRewards, AFreshStartOpensDayOneAndTheNextDayAtSevenTheFollowingMorningInAnyZone) {
    // Noon local is 12:00, 09:00 and 17:00 UTC in these zones. The expected values are the same
    // for all three, which shows that a morning is judged by the local reading and not by UTC.
    for (int zone : {0, 3, -5}) {
        SCOPED_TRACE(testing::Message() << "zone " << zone);
        Calendar c;
        c.clock->zoneHours = zone;
        c.SetLocal(Local(7, 12));
        c.Start();
        EXPECT_EQ(c.calendar->NextRewardTime(), Local(8, 7));
        c.Unlock();
        EXPECT_EQ(c.calendar->CurrentDay(), 1);
        // Days count from 1 and reward indexes from 0, so day 1 offers {0} and day 2 offers {0,
        // 1}. A day left unclaimed stays on offer.
        EXPECT_EQ(c.calendar->GetAvailableRewards(), std::vector<int32_t>{0});

        c.SetLocal(Local(8, 6, 59));
        c.calendar->CheckNextRewards();
        EXPECT_EQ(c.calendar->CurrentDay(), 1) << "06:59 is still the old day";

        // Exactly 07:00 already counts as reached, one minute after the check that opened nothing.
        c.SetLocal(Local(8, 7));
        c.calendar->CheckNextRewards();
        EXPECT_EQ(c.calendar->CurrentDay(), 2);
        EXPECT_EQ(c.calendar->PossibleCurrentDay(), 2);
        EXPECT_EQ(c.calendar->NextRewardTime(), Local(9, 7));
        EXPECT_EQ(c.calendar->GetAvailableRewards(), (std::vector<int32_t>{0, 1}));
    }
}

TEST(DailyRewards, FiveDaysAwayAddOneDayAndTheNextComesTheFollowingMorning) {
    Calendar c;
    c.SetLocal(Local(7, 12));
    c.Start();
    c.Unlock();
    int announced = 0;
    auto available = c.calendar->RewardAvailableEvent().Subscribe([&] { ++announced; });
    // Five mornings have passed, those of the 8th to the 12th. The check adds one day and takes
    // the next time from the clock, the 13th, not from the old time, which would give the 9th.
    // That is why the second check finds nothing due.
    c.SetLocal(Local(12, 15));
    c.calendar->CheckNextRewards();
    c.calendar->CheckNextRewards();
    EXPECT_EQ(c.calendar->CurrentDay(), 2) << "one day, not five";
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(c.calendar->NextRewardTime(), Local(13, 7));
    c.SetLocal(Local(13, 7, 30));
    c.calendar->CheckNextRewards();
    EXPECT_EQ(c.calendar->CurrentDay(), 3);
}

TEST(DailyRewards, AFullyClaimedRowStartsAgainTheNextMorningWithDayOneOpen) {
    Calendar c;
    c.SetLocal(Local(7, 12));
    DailyRewardsSaveData save;
    save.CurrentDay = 7;
    // Six of the seven are claimed, so the claim of index 6 below fills the row.
    save.ClaimedRewards = {0, 1, 2, 3, 4, 5};
    save.NextRewardTimeStamp = Local(8, 7);
    save.InitialNextRewardTimeStampIsDirty = true;
    c.Start(save);
    c.Unlock();
    c.calendar->ApplyAndClaimReward(6);
    EXPECT_TRUE(c.calendar->AllRewardsClaimed());
    EXPECT_FALSE(c.calendar->HasAnyAvailableRewards());

    c.SetLocal(Local(8, 6, 59));
    // Claiming the last day leaves the row full until the next reward time, so the finished week
    // stays as it is for the rest of the day.
    c.calendar->CheckNextRewards();
    EXPECT_TRUE(c.calendar->AllRewardsClaimed()) << "not before the morning";

    c.SetLocal(Local(8, 7));
    // One check does the whole restart: the claims are emptied, the day goes back to 1, and the
    // next time moves from the 8th to the 9th.
    c.calendar->CheckNextRewards();
    EXPECT_FALSE(c.calendar->AllRewardsClaimed());
    EXPECT_EQ(c.calendar->CurrentDay(), 1);
    EXPECT_TRUE(c.calendar->ClaimedRewards().empty());
    EXPECT_EQ(c.calendar->GetAvailableRewards(), std::vector<int32_t>{0});
    EXPECT_EQ(c.calendar->NextRewardTime(), Local(9, 7));
}

TEST(DailyRewards, TheLastDayLeftUnclaimedForAWeekStartsTheNewRowAtTheCheckAfterTheLastClaim) {
    Calendar c;
    c.SetLocal(Local(7, 12));
    DailyRewardsSaveData save;
    save.CurrentDay = 7;
    // Indexes 5 and 6 are still open, so the row has reached its last day but is not fully
    // claimed.
    save.ClaimedRewards = {0, 1, 2, 3, 4};
    save.NextRewardTimeStamp = Local(8, 7);
    save.InitialNextRewardTimeStampIsDirty = true;
    c.Start(save);
    c.Unlock();
    c.SetLocal(Local(15, 12));
    c.calendar->CheckNextRewards();
    EXPECT_EQ(c.calendar->CurrentDay(), 7) << "the row is at its end";
    EXPECT_EQ(c.calendar->NextRewardTime(), Local(8, 7)) << "and its time is left as it was";
    // Claiming does not start the new row, the check after it does. The next time was left at the
    // 8th, long past on the 15th, so that check starts the row at once instead of waiting for
    // another morning.
    c.calendar->ApplyAndClaimReward(5);
    c.calendar->ApplyAndClaimReward(6);
    c.calendar->CheckNextRewards();
    EXPECT_EQ(c.calendar->CurrentDay(), 1);
    EXPECT_EQ(c.calendar->GetAvailableRewards(), std::vector<int32_t>{0});
}

TEST(DailyRewards, ItUnlocksAtItsLevelOnTheNextMenuVisitAndNeverLocksAgain) {
    Calendar c;
    c.SetLocal(Local(7, 12));
    c.calendar->Initialize();
    c.Start();
    int unlocks = 0;
    auto unlock = c.calendar->FeatureUnlockEvent().Subscribe([&] { ++unlocks; });
    // One level short of the unlock level, to pin the boundary between 9 and 10.
    c.levels->SetCurrentLevel(9);
    c.calendar->CheckStatus();
    EXPECT_FALSE(c.calendar->FeatureUnlocked());
    // The level is still 9 while the handlers run, so finishing it unlocks nothing yet. The
    // CheckStatus made at level 10 does.
    c.levels->OnLevelFinished.Invoke(Bowfolk::LevelInfo{});
    EXPECT_FALSE(c.calendar->Active()) << "the won level advances only after the handler";
    c.levels->SetCurrentLevel(10);
    c.calendar->CheckStatus();
    EXPECT_TRUE(c.calendar->Active());
    // Unlocking goes one way: a lower level neither locks the feature nor, on the CheckStatus
    // after it, raises the event a second time.
    c.levels->SetCurrentLevel(3);
    c.calendar->CheckStatus();
    EXPECT_TRUE(c.calendar->FeatureUnlocked());
    EXPECT_EQ(unlocks, 1);
}

TEST(DailyRewards, TheTickChecksOnlyWhenUnlockedEveryIntervalOfGameTime) {
    Calendar c;
    c.SetLocal(Local(7, 12));
    c.Start();
    c.SetLocal(Local(8, 8));
    // Well past the first check time and on a new morning, so the lock is the one thing holding
    // this tick back.
    c.gameTime = 100;
    c.calendar->Tick();
    EXPECT_EQ(c.calendar->CurrentDay(), 1) << "locked";
    c.Unlock();
    EXPECT_EQ(c.calendar->CurrentDay(), 2) << "the menu's check";
    c.SetLocal(Local(9, 8));
    // This check runs at check time 0 and moves it to 10. That leaves 10, 20 and so on up to 90,
    // nine checks, for the loop below. The locked tick above used up none of them.
    c.calendar->Tick();
    EXPECT_EQ(c.calendar->CurrentDay(), 3) << "game time 100 is past the first check time";
    c.SetLocal(Local(10, 8));
    // The check time moves on from 0 by ten seconds per check, so 100 s of game time are
    // caught up over the next nine ticks, each a check.
    for (int i = 0; i < 9; ++i) c.calendar->Tick();
    // The first of the nine checks opens the day and sets the next time to the 11th, so the other
    // eight find nothing due.
    EXPECT_EQ(c.calendar->CurrentDay(), 4);
    c.SetLocal(Local(11, 8));
    c.calendar->Tick();
    EXPECT_EQ(c.calendar->CurrentDay(), 4) << "caught up: the next check waits for game time 100";
    // The game time has to be past the check time, not equal to it: at 100 the tick waited, at
    // 100.5 it checks.
    c.gameTime = 100.5f;
    c.calendar->Tick();
    EXPECT_EQ(c.calendar->CurrentDay(), 5);
}

TEST(DailyRewards, ANonPositiveCheckIntervalChecksEveryTenSecondsWithOneWarning) {
    auto settings = DailyRewardsTesting::Week();
    // An interval of 0 would not move the check time on, and each tick would check. Ten seconds
    // are used in its place.
    settings->RewardCheckInterval = 0;
    Calendar c(settings);
    c.SetLocal(Local(7, 12));
    c.Start();
    c.Unlock();
    // Begins after Start and Unlock, so the one warning counted below comes from the ticks.
    Engine::LogCapture log;
    Engine::Log::SetConsoleEnabled(false);
    // The first tick passes check time 0 and moves it to 10. The second, still at 5, has to wait
    // although the clock has reached another morning.
    c.gameTime = 5;
    c.SetLocal(Local(8, 8));
    c.calendar->Tick();
    c.SetLocal(Local(9, 8));
    c.calendar->Tick();
    Engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(c.calendar->CurrentDay(), 2) << "the second tick waits for game time 10";
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    c.gameTime = 10.5f;
    c.calendar->Tick();
    EXPECT_EQ(c.calendar->CurrentDay(), 3);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u) << "said once";
}

TEST(DailyRewards, AClaimGrantsTheDayFiresItsIndexAndIsRecordedOnce) {
    Calendar c;
    c.SetLocal(Local(7, 12));
    DailyRewardsSaveData save;
    // Day 7 opens the whole row, so index 1 can be claimed before index 0, and 7 and -1 are
    // refused for being outside the row, not for being too early.
    save.CurrentDay = 7;
    save.NextRewardTimeStamp = Local(8, 7);
    save.InitialNextRewardTimeStampIsDirty = true;
    c.Start(save);
    c.Unlock();
    int claims = 0;
    auto claimed = c.calendar->RewardClaimedEvent().Subscribe([&] { ++claims; });
    const int32_t gems = c.wallet.wallet->GetAmountOf<Thornvale::Wallet::Gem>().Value();
    c.calendar->ApplyAndClaimReward(1);
    // This and the next two calls must change nothing: a day already claimed, one past the end and
    // a negative one. Index 1 is the five gems, so the balance rises by 5 once, with one signal
    // and one event.
    c.calendar->ApplyAndClaimReward(1);
    c.calendar->ApplyAndClaimReward(7);
    c.calendar->ApplyAndClaimReward(-1);
    EXPECT_EQ(c.wallet.wallet->GetAmountOf<Thornvale::Wallet::Gem>().Value(), gems + 5);
    EXPECT_EQ(c.claimed, std::vector<int32_t>{1});
    EXPECT_EQ(claims, 1);
    EXPECT_TRUE(c.calendar->IsRewardClaimed(1));
    EXPECT_EQ(c.calendar->GetAvailableRewards(), (std::vector<int32_t>{0, 2, 3, 4, 5, 6}));
}

TEST(DailyRewards, ADayOfAnUnknownTypeIsRefusedAndStaysClaimable) {
    auto settings = DailyRewardsTesting::Week();
    // Index 0 is the day a fresh start opens, so the day of the unlisted type is the one claimed
    // below.
    settings->DayNodes[0].Reward.Type = static_cast<RewardType>(5);
    Calendar c(settings);
    c.SetLocal(Local(7, 12));
    c.Start();
    c.Unlock();
    Engine::LogCapture log;
    Engine::Log::SetConsoleEnabled(false);
    c.calendar->ApplyAndClaimReward(0);
    Engine::Log::SetConsoleEnabled(true);
    // A refused day is not recorded and sends no signal, so it stays on offer. Two error lines
    // tell of it, one with the type and one with the index of the day.
    EXPECT_FALSE(c.calendar->IsRewardClaimed(0));
    EXPECT_EQ(c.calendar->GetAvailableRewards(), std::vector<int32_t>{0});
    EXPECT_TRUE(c.claimed.empty());
    EXPECT_TRUE(
        log.ContainsFragment(Engine::LogLevel::Error, "The reward type 5 is not one the calendar grants"));
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "[DailyRewards] Day 0 cannot be granted"));
}

TEST(DailyRewards, ASavedCalendarThatDoesNotFitTheRowIsKeptInsideIt) {
    struct Case {
        const char* name;
        int32_t currentDay;
        std::vector<int32_t> claimed;
        bool allClaimed;
        int32_t expectedDay;
        std::vector<int32_t> expectedClaimed;
        bool expectedAllClaimed;
        // Whether a warning is expected. It is one for the load, not one for each value put right:
        // the case with three bad claims still logs one.
        bool warned;
    };
    // The day is held to 0..7, so 9 becomes 7 and -2 becomes 0. Claims are held to 0..6 without
    // repeats: {0, 0, 8, -1, 3} loses the second 0, the 8 and the -1 and leaves {0, 3}. In the
    // last case dropping 7 and 8 leaves all seven claimed, so the row counts as fully claimed
    // although the save says it is not.
    const Case cases[] = {
        {"fits", 3, {0, 2}, false, 3, {0, 2}, false, false},
        {"day past the row", 9, {0}, false, 7, {0}, false, true},
        {"negative day", -2, {}, false, 0, {}, false, true},
        {"claims past the row, negative or repeated", 7, {0, 0, 8, -1, 3}, false, 7, {0, 3}, false, true},
        {"a shortened row fully claimed",
         9,
         {0, 1, 2, 3, 4, 5, 6, 7, 8},
         false,
         7,
         {0, 1, 2, 3, 4, 5, 6},
         true,
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Calendar c;
        DailyRewardsSaveData save;
        save.CurrentDay = k.currentDay;
        save.ClaimedRewards = k.claimed;
        save.AllRewardsClaimed = k.allClaimed;
        save.NextRewardTimeStamp = Local(8, 7);
        // Marks the first reward time as set, so Start keeps the time given here and the log shows
        // what fitting the save to the row reported.
        save.InitialNextRewardTimeStampIsDirty = true;
        Engine::LogCapture log;
        Engine::Log::SetConsoleEnabled(false);
        c.Start(save);
        Engine::Log::SetConsoleEnabled(true);
        EXPECT_EQ(c.calendar->CurrentDay(), k.expectedDay);
        EXPECT_EQ(c.calendar->PossibleCurrentDay(), k.expectedDay);
        EXPECT_EQ(c.calendar->ClaimedRewards(), k.expectedClaimed);
        EXPECT_EQ(c.calendar->AllRewardsClaimed(), k.expectedAllClaimed);
        // The capture was made before Start, because the save is put right while it loads.
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), k.warned ? 1u : 0u);
        for (int32_t i : c.calendar->GetAvailableRewards()) EXPECT_LT(i, 7);
    }
}

TEST(DailyRewards, TheRemindersComeForTheNextRewardDayAtTheirLocalHourAsUtcInstants) {
    Calendar c;
    c.clock->zoneHours = 3;
    c.SetLocal(Local(7, 12));
    c.Start();
    ASSERT_EQ(c.provider->kept.size(), 3u);
    // Next reward day: the 8th; reminders 0, 1 and 2 days after it at 19:00 local, 16:00 UTC.
    const DateTime expected[] = {DateTime(2026, 3, 8, 16, 0, 0, DateTimeKind::Utc),
                                 DateTime(2026, 3, 9, 16, 0, 0, DateTimeKind::Utc),
                                 DateTime(2026, 3, 10, 16, 0, 0, DateTimeKind::Utc)};
    // Ids run from 1, delays and texts from 0. The rig hands out the texts in turn, so id 1 gets
    // Title 0 and the 8th, and id 3 gets Title 2 and the 10th.
    for (int32_t id : {1, 2, 3}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(c.provider->kept.count(id));
        const auto& reminder = c.provider->kept[id];
        EXPECT_EQ(reminder.ShowTime, expected[id - 1]);
        EXPECT_EQ(reminder.ShowTime.Kind(), DateTimeKind::Utc);
        EXPECT_EQ(reminder.Title, "Title " + std::to_string(id - 1)) << "each drawn on its own";
    }
    EXPECT_EQ(c.draws, 3);

    c.Unlock();
    c.calendar->ApplyAndClaimReward(0);
    EXPECT_EQ(c.draws, 3) << "a claim leaves the reminders alone";
    // Past 07:00 on the 8th, so the check opens day 2 and the next reward day becomes the 9th. The
    // three reminders move to the 9th, 10th and 11th under the same ids, which replaces the old
    // ones.
    c.SetLocal(Local(8, 9));
    c.calendar->CheckNextRewards();
    EXPECT_EQ(c.draws, 6) << "a new day schedules them again";
    EXPECT_EQ(c.provider->kept[1].ShowTime, DateTime(2026, 3, 9, 16, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(c.provider->kept[3].ShowTime, DateTime(2026, 3, 11, 16, 0, 0, DateTimeKind::Utc));
}

TEST(DailyRewards, TheFirstTimeAndItsRemindersAreSetOnceAndNotAgainOnTheNextStart) {
    Calendar c;
    c.SetLocal(Local(7, 12));
    DailyRewardsSaveData save;
    save.NextRewardTimeStamp = Local(8, 7);
    // This flag tells the start that the first time was set in an earlier run. With it the saved
    // time stays, no text is drawn and no reminder is scheduled, so the provider is left empty.
    save.InitialNextRewardTimeStampIsDirty = true;
    c.Start(save);
    EXPECT_TRUE(c.provider->kept.empty());
    EXPECT_EQ(c.draws, 0);
    EXPECT_EQ(c.calendar->NextRewardTime(), Local(8, 7));
}

TEST(DailyRewards, NoReminderTextsScheduleNothingWithOneErrorLine) {
    auto settings = DailyRewardsTesting::Week();
    // An empty list has to be noticed before a text is drawn: the rig's DrawText takes a remainder
    // by the number of texts, which cannot be 0.
    settings->NotificationSetups.clear();
    Calendar c(settings);
    c.SetLocal(Local(7, 12));
    Engine::LogCapture log;
    Engine::Log::SetConsoleEnabled(false);
    c.Start();
    Engine::Log::SetConsoleEnabled(true);
    EXPECT_TRUE(c.provider->kept.empty());
    // One line for the whole round, not one for each of the three reminders.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "[DailyRewards] The reminders have no texts"));
    EXPECT_EQ(c.calendar->NextRewardTime(), Local(8, 7)) << "the calendar itself goes on";
}

}  // namespace

// Each case starts at its own clock reading, unlocks, and lets three ticks check. What counts is
// that no day opens unless a later morning can be set, since a next time that stays in the past
// would be due again at each check.
TEST(DailyRewards, AClockThatCannotGiveALaterMorningOpensNothingAndAFarNextTimeWaitsOnlyTillMorning) {
    const DateTime lastMorning(9999, 12, 31, 7, 0, 0, DateTimeKind::Local);
    // From 08:00 on the last date there is no later 07:00 to move to.
    const DateTime lastDay(9999, 12, 31, 8, 0, 0, DateTimeKind::Local);
    const DateTime back(2027, 3, 5, 12, 0, 0, DateTimeKind::Local);
    const DateTime backNextMorning(2027, 3, 6, 7, 0, 0, DateTimeKind::Local);
    struct Case {
        const char* name;
        float morningTime;
        DateTime now;
        std::optional<DailyRewardsSaveData> save;
        int32_t day;
        DateTime next;
        // Counted over Start, Unlock and the three ticks together, so 1 also shows that the
        // warning is not repeated at each check.
        size_t warnings;
        // Where the clock goes next, and the day it gives.
        std::optional<DateTime> later;
        // Read when later is set. The cases without a later time put 0 here.
        int32_t dayLater;
    };
    auto saved = [](int32_t day, DateTime next) {
        DailyRewardsSaveData save;
        save.CurrentDay = day;
        save.NextRewardTimeStamp = next;
        // Without the flag the start would set a first time of its own and the given one would be
        // lost.
        save.InitialNextRewardTimeStampIsDirty = true;
        return std::optional<DailyRewardsSaveData>(save);
    };
    // In the second case the saved morning is due, but with no later one the day stays 2 and the
    // time is kept. In the third, -30 hours counted even from midnight of the 8th is 18:00 on the
    // 6th, before the check. The fourth pulls a time in 9999 back to the next morning, which then
    // opens day 5. The fifth keeps a time 300 days ahead without a warning, so the next morning
    // opens nothing.
    const Case cases[] = {
        {"a first start on the calendar's last day after 07:00", 7, lastDay, std::nullopt, 1,
         DateTime::MinValue, 1, std::nullopt, 0},
        {"its morning passed on the calendar's last day", 7, lastDay, saved(2, lastMorning), 2, lastMorning,
         1, std::nullopt, 0},
        {"a morning hour that lands before the check", -30, Local(7, 12), saved(1, Local(7, 7)), 1,
         Local(7, 7), 1, std::nullopt, 0},
        {"a next time in 9999 once the clock is back in 2027", 7, back, saved(4, lastMorning), 4,
         backNextMorning, 1, backNextMorning, 5},
        {"a clock moved back 300 days waits for its time", 7, back, saved(4, back.AddDays(300)), 4,
         back.AddDays(300), 0, backNextMorning, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto settings = DailyRewardsTesting::Week();
        settings->MorningTime = k.morningTime;
        Calendar c(settings);
        c.SetLocal(k.now);
        Engine::LogCapture log;
        Engine::Log::SetConsoleEnabled(false);
        c.Start(k.save);
        c.Unlock();
        // With an interval of ten seconds the check times are 0, 10 and 20, so each of these game
        // times lets one check run.
        for (float t : {11.0f, 21.0f, 31.0f}) {
            c.gameTime = t;
            c.calendar->Tick();
        }
        Engine::Log::SetConsoleEnabled(true);
        EXPECT_EQ(c.calendar->CurrentDay(), k.day);
        EXPECT_EQ(c.calendar->NextRewardTime(), k.next);
        // No claims were made, and a day that cannot open must not add one.
        EXPECT_TRUE(c.calendar->ClaimedRewards().empty());
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), k.warnings);
        if (k.warnings > 0) {
            EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Warning, "[DailyRewards] "));
        }
        // Cases without a later time end here. For the others the clock moves on and one more
        // check shows whether the calendar recovers or goes on waiting.
        if (!k.later) continue;
        c.SetLocal(*k.later);
        c.calendar->CheckNextRewards();
        EXPECT_EQ(c.calendar->CurrentDay(), k.dayLater);
    }
}
