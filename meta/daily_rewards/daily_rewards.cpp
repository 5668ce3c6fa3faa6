/*
 * Runs a row of daily rewards in which one more day opens when the local clock reaches a stored
 * next morning, and tells listeners, reminders and the save about it. Loading restores the row,
 * trims it to the configured length and, on a first start, picks the first morning. After that,
 * Tick and CheckStatus both lead to CheckNextRewards, which does nothing until the feature is
 * unlocked and that first time exists. currentDay_ counts opened days while claimedRewards_ lists
 * zero-based indexes, so comparing the two counts tells whether a reward waits. Once the whole row
 * is claimed, the next due check starts it over.
 */
#include "meta/daily_rewards/daily_rewards.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>

#include "battle/level/level_service.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "framework/game/reward_signals.h"
#include "framework/services/i_time_service.h"
#include "framework/services/time_service_extensions.h"
#include "meta/daily_rewards/daily_rewards_applicator.h"
#include "meta/notifications/bowfolk/bowfolk_notifications.h"
#include "meta/notifications/bowfolk/notification_id.h"
#include "persistence/configs/features_config.h"
#include "persistence/settings/settings_instance.h"

namespace Thornvale::Bowfolk::Meta::DailyRewards {

namespace {

using Notifications::NotificationId;

constexpr std::array<NotificationId, 3> kReminderIds{
    NotificationId::DailyRewards1, NotificationId::DailyRewards2, NotificationId::DailyRewards3};
constexpr float kDefaultCheckInterval = 10;
// The calendar never sets a next reward time more than a day and a morning ahead; a moved clock
// may put one further ahead, but not this far.
constexpr double kFarthestNextRewardDays = 400;

std::string Reading(Engine::DateTime time) {
    return time.ToString("yyyy-MM-dd HH:mm");
}

}  // namespace

void DailyRewards::Inject(Engine::Injector& injector) {
    SaveableComponent::Inject(injector);
    services_.Settings = injector.TryGet<Thornvale::Settings::ISettingsInstance<DailyRewardsSettings>>();
    services_.TimeService = injector.TryGet<Time::ITimeService>();
    services_.LevelService = injector.TryGet<::Bowfolk::LevelService>();
    services_.FeaturesConfig = injector.TryGet<Thornvale::Bowfolk::FeaturesConfig>();
    services_.Applicator = injector.TryGet<DailyRewardsApplicator>();
    services_.Notifications = injector.TryGet<Notifications::BowfolkNotifications>();
    services_.SignalBus = injector.TryGet<Engine::SignalBus>();
    if (auto world = injector.TryGet<Engine::World>()) {
        auto own = std::make_shared<Engine::Random>(0);
        // Copying the state gives the reminder texts their own sequence: drawing one does not
        // advance the world's generator, so other random results stay the same.
        own->SetState(world->random().state());
        services_.DrawText = [own](int count) { return own->Range(0, count); };
        Engine::World* w = world.get();
        // The lambda holds a raw pointer, so the world must outlive it. Without a world, Time
        // stays empty and Tick does nothing.
        services_.Time = [w] { return w->time().time(); };
    }
}

void DailyRewards::Initialize() {
    SaveableComponent::Initialize();
    if (services_.LevelService)
        levelFinished_ = services_.LevelService->OnLevelFinished.Subscribe(
            [this](const ::Bowfolk::LevelInfo&) { CheckFeatureStatus(); });
}

std::shared_ptr<DailyRewardsSettings> DailyRewards::Settings() const {
    return services_.Settings ? services_.Settings->S() : nullptr;
}

int32_t DailyRewards::DaysCount() const {
    const std::shared_ptr<DailyRewardsSettings> settings = Settings();
    return settings ? static_cast<int32_t>(settings->DayNodes.size()) : 0;
}

Engine::DateTime DailyRewards::Now() const {
    return services_.TimeService ? Time::GetPreferredLocalTime(*services_.TimeService)
                                 : Engine::DateTime::MinValue.WithKind(Engine::DateTimeKind::Local);
}

// Answers the morning of the following calendar date, whatever the hour now. With MorningTime 7,
// both 03:00 and 22:15 on 10 March give 11 March 07:00. A MorningTime of -30 would give 9 March
// 18:00, which is not ahead, so the result is empty, as it is when the date arithmetic fails.
std::optional<Engine::DateTime> DailyRewards::NextMorning(Engine::DateTime now) const {
    const std::shared_ptr<DailyRewardsSettings> settings = Settings();
    const float morning = settings ? settings->MorningTime : 7.0f;
    const std::optional<Engine::DateTime> tomorrow = now.TryAddDays(1);
    const std::optional<Engine::DateTime> at =
        tomorrow ? tomorrow->Date().TryAddHours(morning) : std::nullopt;
    // A time that does not move forward would open a new day at every check.
    if (!at || *at <= now) return std::nullopt;
    return at->WithKind(Engine::DateTimeKind::Local);
}

// True means the wait was rewritten, and CheckNextRewards then stops for this check. A saved time
// 900 days ahead becomes tomorrow's morning; one 30 days ahead is left alone.
bool DailyRewards::PullInFarNextRewardTime(Engine::DateTime now) {
    const std::optional<Engine::DateTime> horizon = now.TryAddDays(kFarthestNextRewardDays);
    if (!horizon || nextRewardTime_ <= *horizon) return false;
    // The clock was far ahead when the time was set and has come back since: as after any clock
    // moved back, no day opens now, but the wait ends at the next morning rather than in that
    // far year. Days and claims stay.
    const std::optional<Engine::DateTime> morning = NextMorning(now);
    if (!morning) return false;
    Engine::Log::Warning(
        "[DailyRewards] The next reward time {} is more than {} days ahead of the clock ({}); the clock is "
        "taken as moved back and the next day comes at {}",
        Reading(nextRewardTime_), kFarthestNextRewardDays, Reading(now), Reading(*morning));
    nextRewardTime_ = *morning;
    possibleNextRewardTime_ = nextRewardTime_;
    CreateNotifications();
    ScheduleSave();
    return true;
}

std::shared_ptr<DailyRewardsSaveData> DailyRewards::Serialize() {
    auto save = std::make_shared<DailyRewardsSaveData>();
    save->ClaimedRewards = claimedRewards_;
    save->NextRewardTimeStamp = nextRewardTime_;
    save->CurrentDay = currentDay_;
    save->AllRewardsClaimed = allRewardsClaimed_;
    save->InitialNextRewardTimeStampIsDirty = initialNextRewardTimeStampIsDirty_;
    return save;
}

void DailyRewards::Deserialize(std::shared_ptr<DailyRewardsSaveData> save,
                               Engine::DateTime /*lastSaveTime*/) {
    const DailyRewardsSaveData fresh;
    const DailyRewardsSaveData& from = save ? *save : fresh;
    claimedRewards_ = from.ClaimedRewards;
    nextRewardTime_ = from.NextRewardTimeStamp;
    // The save file holds dates as UTC instants; the calendar counts on the local clock.
    if (nextRewardTime_.Kind() == Engine::DateTimeKind::Utc &&
        nextRewardTime_ != Engine::DateTime::MinValue && services_.TimeService) {
        // The difference between the two clocks is the present zone offset: at UTC+2 a saved 05:00
        // UTC becomes 07:00 local. MinValue is not shifted, because a zone behind UTC would push
        // it below the smallest date.
        const Engine::TimeSpan zone =
            services_.TimeService->GetLocalTime() - services_.TimeService->GetUtcTime();
        nextRewardTime_ = nextRewardTime_.Add(zone).WithKind(Engine::DateTimeKind::Local);
    }
    currentDay_ = from.CurrentDay;
    allRewardsClaimed_ = from.AllRewardsClaimed;
    initialNextRewardTimeStampIsDirty_ = from.InitialNextRewardTimeStampIsDirty;
    KeepInsideTheRow();
    possibleCurrentDay_ = currentDay_;
    possibleNextRewardTime_ = nextRewardTime_;
}

// Fits a saved row to the current settings, for instance after days were removed. A save with day
// 7 and claims 0 to 6 against a row of 5 becomes day 5 with claims 0 to 4, and is marked as fully
// claimed.
void DailyRewards::KeepInsideTheRow() {
    const std::shared_ptr<DailyRewardsSettings> settings = Settings();
    if (!settings) return;  // the row's length is unknown; keep what was saved
    const int32_t days = DaysCount();
    const int32_t day = std::clamp(currentDay_, 0, days);
    std::vector<int32_t> kept;
    std::set<int32_t> seen;
    // Duplicates must go because claims are compared with day counts by size; a repeated index
    // would make an unfinished row look complete.
    for (int32_t index : claimedRewards_)
        if (index >= 0 && index < days && seen.insert(index).second) kept.push_back(index);
    if (day != currentDay_ || kept.size() != claimedRewards_.size())
        Engine::Log::Warning(
            "[DailyRewards] The saved calendar (day {}, {} claim(s)) does not fit a row of {} day(s); kept "
            "day {} "
            "and {} claim(s)",
            currentDay_, claimedRewards_.size(), days, day, kept.size());
    currentDay_ = day;
    claimedRewards_ = std::move(kept);
    // A shortened row may already be fully claimed; without the mark it would never start again.
    if (days > 0 && static_cast<int32_t>(claimedRewards_.size()) == days) allRewardsClaimed_ = true;
}

void DailyRewards::OnPostLoad(Engine::TimeSpan /*timeSinceSave*/, Engine::DateTime /*utcNow*/) {
    // True here means the first next reward time was already set, so a restored calendar keeps its
    // wait. CheckNextRewards opens nothing until the flag is set.
    if (initialNextRewardTimeStampIsDirty_) return;
    const Engine::DateTime now = Now();
    const std::optional<Engine::DateTime> morning = NextMorning(now);
    if (!morning) {
        // Left unset, so a later start on a working clock sets it; day 1 is open all the same.
        Engine::Log::Warning(
            "[DailyRewards] No morning follows {} on the calendar; the first next reward time is left for a "
            "later start",
            Reading(now));
        return;
    }
    nextRewardTime_ = *morning;
    possibleNextRewardTime_ = nextRewardTime_;
    initialNextRewardTimeStampIsDirty_ = true;
    CreateNotifications();
    ScheduleSave();
}

void DailyRewards::Tick() {
    if (!featureUnlocked_ || !services_.Time) return;
    if (services_.Time() <= nextCheckTime_) return;
    const std::shared_ptr<DailyRewardsSettings> settings = Settings();
    float interval = settings ? settings->RewardCheckInterval : kDefaultCheckInterval;
    // A zero or negative interval would check on every frame for ever.
    if (!(interval > 0)) {
        if (!badIntervalReported_)
            Engine::Log::Warning(
                "[DailyRewards] RewardCheckInterval {} is not a positive time; checking every {} s", interval,
                kDefaultCheckInterval);
        badIntervalReported_ = true;
        interval = kDefaultCheckInterval;
    }
    // Advances from the previous due time, not from the current one, so a stall is caught up one
    // check per tick: due at 10 with the clock at 35 and an interval of 10, three ticks move it to
    // 20, 30 and 40.
    nextCheckTime_ += interval;
    CheckNextRewards();
}

// Unlocking comes first, so a call that unlocks the calendar can also open a day that is already
// due.
void DailyRewards::CheckStatus() {
    CheckFeatureStatus();
    CheckNextRewards();
}

void DailyRewards::CheckFeatureStatus() {
    if (featureUnlocked_ || !services_.LevelService) return;
    const int32_t unlockLevel = services_.FeaturesConfig
                                    ? services_.FeaturesConfig->FreeDailyRewardsUnlockAtLevel
                                    : Thornvale::Bowfolk::FeaturesConfig().FreeDailyRewardsUnlockAtLevel;
    if (services_.LevelService->CurrentLevel() < unlockLevel) return;
    featureUnlocked_ = true;
    featureUnlockEvent_.Invoke();
}

// Opens at most one day per call. The new wait is measured from now rather than from the old time,
// so a player away for five days finds one new day, not five.
void DailyRewards::CheckNextRewards() {
    if (!featureUnlocked_ || !initialNextRewardTimeStampIsDirty_) return;
    const Engine::DateTime now = Now();
    if (PullInFarNextRewardTime(now) || now < nextRewardTime_) return;
    // A fully open row with unclaimed days waits here. Its due time stays in the past, so the
    // first check after the last claim can start the new row.
    if (!allRewardsClaimed_ && currentDay_ >= DaysCount()) return;
    // Asked before the row changes, so a refused day leaves the calendar as it was.
    const std::optional<Engine::DateTime> morning = NextMorning(now);
    if (!morning) {
        if (!noMorningReported_)
            Engine::Log::Warning("[DailyRewards] No morning follows {} on the calendar; no new day is opened",
                                 Reading(now));
        noMorningReported_ = true;
        return;
    }
    noMorningReported_ = false;
    // Starting over sets the count to 0 and the increment below makes it 1: index 0 becomes
    // claimable again because the old claims are gone.
    if (allRewardsClaimed_) {
        currentDay_ = 0;
        possibleCurrentDay_ = 0;
        allRewardsClaimed_ = false;
        claimedRewards_.clear();
    }
    if (currentDay_ >= DaysCount()) return;
    nextRewardTime_ = *morning;
    possibleNextRewardTime_ = nextRewardTime_;
    ++currentDay_;
    ++possibleCurrentDay_;
    rewardAvailableEvent_.Invoke();
    CreateNotifications();
    ScheduleSave();
}

std::vector<int32_t> DailyRewards::GetAvailableRewards() const {
    std::vector<int32_t> available;
    // The cap matters when the settings were absent at load and KeepInsideTheRow kept a day beyond
    // the present row.
    const int32_t open = std::min(currentDay_, DaysCount());
    for (int32_t i = 0; i < open; ++i)
        if (!IsRewardClaimed(i)) available.push_back(i);
    return available;
}

bool DailyRewards::IsRewardClaimed(int32_t index) const {
    return std::find(claimedRewards_.begin(), claimedRewards_.end(), index) != claimedRewards_.end();
}

// Compares counts instead of searching: 4 open days with 3 claims leave one to collect. This holds
// while claims are distinct and fall within the opened days.
bool DailyRewards::HasAnyAvailableRewards() const {
    return currentDay_ != static_cast<int32_t>(claimedRewards_.size());
}

bool DailyRewards::MayHasAnyAvailableRewards() const {
    return possibleCurrentDay_ != static_cast<int32_t>(claimedRewards_.size());
}

void DailyRewards::ApplyAndClaimReward(int32_t index) {
    const std::shared_ptr<DailyRewardsSettings> settings = Settings();
    if (!settings || index < 0 || index >= DaysCount() || IsRewardClaimed(index)) return;
    const DailyRewardsSettings::DayNode& node = settings->DayNodes[static_cast<size_t>(index)];
    // Refused before anything is recorded, so a day that cannot be granted stays claimable.
    if (!services_.Applicator) {
        Engine::Log::Error("[DailyRewards] No reward applicator is bound; day {} is not claimed", index);
        return;
    }
    if (!services_.Applicator->CanApply(node)) {
        Engine::Log::Error("[DailyRewards] Day {} cannot be granted; it is not claimed", index);
        return;
    }
    // Recorded before the grant, so anything the grant triggers already sees the day as claimed
    // and cannot claim it twice.
    claimedRewards_.push_back(index);
    services_.Applicator->ApplyRewards(node);
    if (static_cast<int32_t>(claimedRewards_.size()) == DaysCount()) allRewardsClaimed_ = true;
    rewardClaimedEvent_.Invoke();
    if (services_.SignalBus && services_.SignalBus->IsDeclared<::Bowfolk::Signals::DailyRewardClaimed>())
        services_.SignalBus->Fire(::Bowfolk::Signals::DailyRewardClaimed{index});
    ScheduleSave();
}

// Rebuilds the reminders from nextRewardTime_, so callers set that time first. The old ones are
// cancelled before the settings are looked at, which means an early return below leaves none
// pointing at an outdated day.
void DailyRewards::CreateNotifications() {
    if (!services_.Notifications) return;
    for (NotificationId id : kReminderIds)
        services_.Notifications->CancelNotification(static_cast<int32_t>(id));
    const std::shared_ptr<DailyRewardsSettings> settings = Settings();
    if (!settings) {
        Engine::Log::Warning("[DailyRewards] The settings are not loaded; no reminders are scheduled");
        return;
    }
    if (settings->NotificationSetups.empty()) {
        Engine::Log::Error("[DailyRewards] The reminders have no texts; none is scheduled");
        return;
    }
    const int texts = static_cast<int>(settings->NotificationSetups.size());
    std::array<int, 3> drawn{};
    // All three texts are drawn before scheduling, so a skipped reminder does not shift the draws.
    // The clamp keeps the index valid whatever DrawText returns; with no DrawText the first text
    // is used.
    for (int& text : drawn)
        text = services_.DrawText ? std::clamp(services_.DrawText(texts), 0, texts - 1) : 0;
    const std::array<int32_t, 3> delays{settings->Notification1Delay, settings->Notification2Delay,
                                        settings->Notification3Delay};
    for (size_t k = 0; k < kReminderIds.size(); ++k) {
        // Delays count from the date of the next reward, and its hour is dropped. With the next
        // reward on 11 March 07:00, a delay of 2 and an hour of 12, the reminder falls on 13 March
        // 12:00.
        const std::optional<Engine::DateTime> day = nextRewardTime_.TryAddDays(delays[k]);
        const std::optional<Engine::DateTime> at =
            day ? day->Date().TryAddHours(settings->NotificationDayTimeInHours) : std::nullopt;
        if (!at) {
            Engine::Log::Warning("[DailyRewards] Reminder {} falls outside the calendar; it is not scheduled",
                                 k + 1);
            continue;
        }
        services_.Notifications->SetupNotification(
            static_cast<int32_t>(kReminderIds[k]),
            settings->NotificationSetups[static_cast<size_t>(drawn[k])],
            at->WithKind(Engine::DateTimeKind::Local));
    }
}

}  // namespace Thornvale::Bowfolk::Meta::DailyRewards
