#pragma once
#include <cstdint>
#include <string>

#include "engine/datetime/date_time.h"
#include "engine/serialization/field_visitor.h"

namespace Thornvale::Notifications {

// Where a notification stands, with the platform service's own numbers.
enum class NotificationStatus : int32_t { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };
inline constexpr Engine::EnumEntry kNotificationStatusNames[] = {
    {"Unavailable", -1}, {"Unknown", 0}, {"Scheduled", 1}, {"Delivered", 2}};
constexpr Engine::EnumNames FieldEnumNames(NotificationStatus) {
    return {"NotificationStatus", kNotificationStatusNames};
}

// One local notification as game code describes it, whatever the platform.
struct Notification {
    int32_t Id = 0;
    std::string Title;
    std::string Text;
    // When it is shown; the platform takes it as a UTC instant.
    Engine::DateTime ShowTime;
    // Names of the app's icon resources.
    std::string SmallIcon;
    std::string LargeIcon;
};

}  // namespace Thornvale::Notifications
