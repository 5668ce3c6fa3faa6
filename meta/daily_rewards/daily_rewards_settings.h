#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/field_visitor.h"
#include "meta/daily_rewards/reward_type.h"
#include "meta/notifications/bowfolk/notification_setup.h"
#include "persistence/settings/settings.h"

namespace Thornvale::Bowfolk::Meta::DailyRewards {

// The tuning of the daily reward calendar ("Settings/DailyRewardsSettings"): its days in order,
// the two chests, the morning hour a new day starts at, the reminders and what a claim looks
// and sounds like. Chests, vibration, sound, sprites and the day node are named assets.
class DailyRewardsSettings final : public Thornvale::Settings::TypedSettings<DailyRewardsSettings> {
public:
    static constexpr std::string_view kTypeName = "DailyRewardsSettings";

    // One day's reward.
    struct Reward {
        RewardType Type = RewardType::Gold;
        int32_t Quantity = 0;

        void Visit(Engine::FieldVisitor& v) {
            v.Field("Type", Type);
            v.Field("Quantity", Quantity);
        }
    };

    // One day of the calendar.
    struct DayNode {
        DailyRewardsSettings::Reward Reward;

        void Visit(Engine::FieldVisitor& v) { v.Field("Reward", Reward); }
    };

    // The icon of a reward type.
    struct RewardSpriteSetup {
        RewardType Type = RewardType::Gold;
        std::string Sprite;

        void Visit(Engine::FieldVisitor& v) {
            v.Field("Type", Type);
            v.Field("Sprite", Sprite);
        }
    };

    std::vector<DayNode> DayNodes;
    // Chest assets, as "Settings/Chests/Regular".
    std::string ChestSetupT1;
    std::string ChestSetupT2;
    // Hours after local midnight.
    float MorningTime = 7;
    // Days after the next reward day.
    int32_t Notification1Delay = 0;
    int32_t Notification2Delay = 0;
    int32_t Notification3Delay = 0;
    float NotificationDayTimeInHours = 0;
    std::vector<Notifications::NotificationSetup> NotificationSetups;
    // The object template of one day of the calendar window.
    std::string DayNodeViewPrefab;
    // Seconds of game time.
    float RewardCheckInterval = 10;
    // A vibration asset ("Settings/Taptic/Light") and a sound asset ("Sounds/Data/Coins").
    std::string NodeClaimTaptic;
    std::string NodeClaimSound;
    std::vector<RewardSpriteSetup> RewardSpriteSetups;

    // The sprite of the first entry for `type`; std::invalid_argument when there is none.
    const std::string& GetSpriteForReward(RewardType type) const;

    void Visit(Engine::FieldVisitor& v) override;
};

}  // namespace Thornvale::Bowfolk::Meta::DailyRewards
