/*
 * Holds the sprite lookup by reward type and the list of fields through which the calendar's
 * settings are visited.
 */
#include "meta/daily_rewards/daily_rewards_settings.h"

#include <stdexcept>

namespace Thornvale::Bowfolk::Meta::DailyRewards {

// Scans in list order, so the first of two entries for a type wins. The reference points into
// RewardSpriteSetups and lasts only until that list changes.
const std::string& DailyRewardsSettings::GetSpriteForReward(RewardType type) const {
    for (const RewardSpriteSetup& setup : RewardSpriteSetups)
        if (setup.Type == type) return setup.Sprite;
    throw std::invalid_argument("Sprite for type " + RewardTypeName(type) + " not found");
}

// A member left out of this list is not visited and keeps its default from the class.
void DailyRewardsSettings::Visit(Engine::FieldVisitor& v) {
    v.Field("DayNodes", DayNodes);
    v.Field("ChestSetupT1", ChestSetupT1);
    v.Field("ChestSetupT2", ChestSetupT2);
    v.Field("MorningTime", MorningTime);
    v.Field("Notification1Delay", Notification1Delay);
    v.Field("Notification2Delay", Notification2Delay);
    v.Field("Notification3Delay", Notification3Delay);
    v.Field("NotificationDayTimeInHours", NotificationDayTimeInHours);
    v.Field("NotificationSetups", NotificationSetups);
    v.Field("DayNodeViewPrefab", DayNodeViewPrefab);
    v.Field("RewardCheckInterval", RewardCheckInterval);
    v.Field("NodeClaimTaptic", NodeClaimTaptic);
    v.Field("NodeClaimSound", NodeClaimSound);
    v.Field("RewardSpriteSetups", RewardSpriteSetups);
}

}  // namespace Thornvale::Bowfolk::Meta::DailyRewards
