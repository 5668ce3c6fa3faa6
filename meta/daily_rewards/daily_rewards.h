#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/datetime/date_time.h"
#include "engine/di/lifecycle_interfaces.h"
#include "meta/contracts/i_daily_rewards.h"
#include "meta/daily_rewards/daily_rewards_save_data.h"
#include "meta/daily_rewards/daily_rewards_settings.h"
#include "persistence/saves/saveable_component.h"

namespace Bowfolk {
class LevelService;
}
namespace Engine {
class SignalBus;
}
namespace Thornvale::Bowfolk {
class FeaturesConfig;
}
namespace Thornvale::Bowfolk::Notifications {
class BowfolkNotifications;
}
namespace Thornvale::Settings {
template <typename T>
class ISettingsInstance;
}
namespace Thornvale::Time {
class ITimeService;
}

namespace Thornvale::Bowfolk::Meta::DailyRewards {

class DailyRewardsApplicator;

// The daily reward calendar: a fixed row of days, the first open once the calendar unlocks and
// one more at the first check on or after each local morning; a claimed row starts again the
// next morning. Keeps its days, claims and times in the save, checks every few seconds of game
// time once unlocked, and schedules three reminders for the next reward day.
class DailyRewards final : public Thornvale::Saves::SaveableComponent<DailyRewardsSaveData>,
                           public Engine::ITickable,
                           public ::Bowfolk::IDailyRewards {
public:
    // Draws an index in [0, count).
    using Draw = std::function<int(int count)>;
    // Seconds of game time.
    using GameTime = std::function<float()>;

    struct Services {
        std::shared_ptr<Thornvale::Settings::ISettingsInstance<DailyRewardsSettings>> Settings;
        std::shared_ptr<const Thornvale::Time::ITimeService> TimeService;
        std::shared_ptr<::Bowfolk::LevelService> LevelService;
        std::shared_ptr<const Thornvale::Bowfolk::FeaturesConfig> FeaturesConfig;
        std::shared_ptr<DailyRewardsApplicator> Applicator;
        std::shared_ptr<Thornvale::Bowfolk::Notifications::BowfolkNotifications> Notifications;
        std::shared_ptr<Engine::SignalBus> SignalBus;
        Draw DrawText;
        GameTime Time;
    };

    // The save machinery first, then each service when bound; the reminder texts come from a
    // generator of their own started from the world's, so the battles draw as they would
    // without the calendar.
    void Inject(Engine::Injector& injector);
    // Outside a container.
    void Use(Services services) { services_ = std::move(services); }

    // Registers the save component and hears won levels.
    void Initialize() override;
    // Sets the first next reward time once, with its reminders.
    void OnPostLoad(Engine::TimeSpan timeSinceSave, Engine::DateTime utcNow) override;
    std::shared_ptr<DailyRewardsSaveData> Serialize() override;
    void Deserialize(std::shared_ptr<DailyRewardsSaveData> save, Engine::DateTime lastSaveTime) override;
    // Checks every RewardCheckInterval seconds of game time while unlocked.
    void Tick() override;

    void CheckStatus() override;
    // Unlocks at the unlock level; never locks again.
    void CheckFeatureStatus();
    // Opens the next day when its time has come (at most one per call). A clock with no later
    // morning to give opens nothing, with one warning; a next time over 400 days ahead of the
    // clock is brought in to the next morning, as a clock moved back that far cannot be waited out.
    void CheckNextRewards();
    // The open, unclaimed days, in increasing order.
    std::vector<int32_t> GetAvailableRewards() const;
    // Claims one day and grants it; a claimed, out-of-range or ungrantable day does nothing.
    void ApplyAndClaimReward(int32_t index);
    bool IsRewardClaimed(int32_t index) const;
    bool HasAnyAvailableRewards() const;
    bool MayHasAnyAvailableRewards() const;

    bool FeatureUnlocked() const { return featureUnlocked_; }
    bool Active() const { return featureUnlocked_; }
    bool AllRewardsClaimed() const { return allRewardsClaimed_; }
    int32_t CurrentDay() const { return currentDay_; }
    int32_t PossibleCurrentDay() const { return possibleCurrentDay_; }
    // On the local clock.
    Engine::DateTime NextRewardTime() const { return nextRewardTime_; }
    const std::vector<int32_t>& ClaimedRewards() const { return claimedRewards_; }

    Engine::Event<>& RewardClaimedEvent() { return rewardClaimedEvent_; }
    Engine::Event<>& RewardAvailableEvent() { return rewardAvailableEvent_; }
    Engine::Event<>& FeatureUnlockEvent() { return featureUnlockEvent_; }

private:
    std::shared_ptr<DailyRewardsSettings> Settings() const;
    int32_t DaysCount() const;
    Engine::DateTime Now() const;
    // The morning after `now`, on the local clock; none when the calendar has no later morning
    // to give (the clock at its last day, or a morning hour that lands before `now`).
    std::optional<Engine::DateTime> NextMorning(Engine::DateTime now) const;
    // A next reward time too far ahead for any clock change to explain, pulled in to the next
    // morning; true when it was.
    bool PullInFarNextRewardTime(Engine::DateTime now);
    // Keeps a loaded record inside the row the settings have now.
    void KeepInsideTheRow();
    void CreateNotifications();

    Services services_;
    bool featureUnlocked_ = false;
    bool allRewardsClaimed_ = false;
    int32_t currentDay_ = 1;
    int32_t possibleCurrentDay_ = 1;
    std::vector<int32_t> claimedRewards_;
    Engine::DateTime nextRewardTime_ = Engine::DateTime::MinValue;
    Engine::DateTime possibleNextRewardTime_ = Engine::DateTime::MinValue;
    bool initialNextRewardTimeStampIsDirty_ = false;
    float nextCheckTime_ = 0;
    bool badIntervalReported_ = false;
    bool noMorningReported_ = false;
    Engine::Event<> rewardClaimedEvent_;
    Engine::Event<> rewardAvailableEvent_;
    Engine::Event<> featureUnlockEvent_;
    Engine::Connection levelFinished_;
};

}  // namespace Thornvale::Bowfolk::Meta::DailyRewards
