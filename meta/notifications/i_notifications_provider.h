#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/routines/task.h"
#include "meta/notifications/notification.h"

namespace Thornvale::Notifications {

// Local notifications on the device: scheduling, cancelling, the one that opened the app and the
// permission to post.
class INotificationsProvider {
public:
    virtual ~INotificationsProvider() = default;

    // Schedules it under its Id, replacing one of the same Id.
    virtual void SetUpNotification(const Notification& notification) = 0;
    // The id of the notification that opened the app; -1 for a start from the launcher.
    virtual int32_t GetLastNotificationIntentId() = 0;
    virtual std::optional<Notification> GetLastNotificationIntent() = 0;
    virtual NotificationStatus GetNotificationStatus(int32_t id) = 0;
    // Cancels it, scheduled or shown.
    virtual void CancelBy(int32_t id) = 0;
    virtual void CancelAllNotifications() = 0;
    // Asks the player; true when granted. The task ends when the player has answered.
    virtual Engine::Task<bool> RequestPermission() = 0;
    // Runs the calls as one batch: the device may keep what it records of each call and write it
    // in one go at the end. What gets scheduled is the same.
    virtual void Batch(const std::function<void()>& calls) { calls(); }
};

}  // namespace Thornvale::Notifications
