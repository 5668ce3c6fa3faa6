#pragma once
#include "meta/notifications/notification.h"
#include "platform/notifications/notification_records.h"

namespace Thornvale::Notifications::Android {

// The group every notification of the app is filed under.
inline constexpr const char* kDefaultGroup = "DefaultGroup";

// The platform notification for a game notification: its title, text, show time and icons, the
// app's group, and not shown while the app is in front. The channel is the sender's to set.
Platform::StandInNotification ToAndroid(const Notification& notification);
// The game notification for the one that opened the app.
Notification ToGeneric(const Platform::StandInNotificationIntent& intent);

}  // namespace Thornvale::Notifications::Android
