/*
 * Walks the name table for the id: 2 gives "DailyRewards2", while 1001 is absent and gives "1001".
 */
#include "meta/notifications/bowfolk/notification_id.h"

namespace Thornvale::Bowfolk::Notifications {

std::string NotificationIdName(int32_t id) {
    for (const Engine::EnumEntry& entry : kNotificationIdNames)
        if (entry.value == id) return std::string(entry.name);
    return std::to_string(id);
}

}  // namespace Thornvale::Bowfolk::Notifications
