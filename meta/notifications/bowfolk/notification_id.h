#pragma once
#include <cstdint>
#include <string>

#include "engine/serialization/field_visitor.h"

namespace Thornvale::Bowfolk::Notifications {

// The ids of the game's reminders: the three daily-reward ones, and the base of the periodic
// ones (reminder i has the id PeriodicDynamic + i).
enum class NotificationId : int32_t {
    DailyRewards1 = 1,
    DailyRewards2 = 2,
    DailyRewards3 = 3,
    PeriodicDynamic = 1000,
};
inline constexpr Engine::EnumEntry kNotificationIdNames[] = {
    {"DailyRewards1", 1}, {"DailyRewards2", 2}, {"DailyRewards3", 3}, {"PeriodicDynamic", 1000}};
constexpr Engine::EnumNames FieldEnumNames(NotificationId) {
    return {"NotificationId", kNotificationIdNames};
}

// How analytics names a notification id: the member of NotificationId with that value, else the
// number in decimal (a periodic reminder past the first is "1003").
std::string NotificationIdName(int32_t id);

}  // namespace Thornvale::Bowfolk::Notifications
