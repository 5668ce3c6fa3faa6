#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/datetime/date_time.h"
#include "engine/di/fwd.h"
#include "meta/notifications/bowfolk/notification_setup.h"

namespace Engine {
class SignalBus;
}
namespace Thornvale::Notifications {
class INotificationsProvider;
}
namespace Thornvale::Time {
class ITimeService;
}

namespace Thornvale::Bowfolk::Notifications {

// The game's reminders on the device: schedules and cancels them under the game's ids and
// reports each as a signal (NotificationScheduled, NotificationCanceled), and reports a start from
// a reminder (NotificationIntended).
//
// Show times are local clock readings (date and hour on the device's clock, as the player reads
// it); the platform takes a UTC instant, so a local time is moved through the device's zone
// first, and a 19:00 reminder comes at 19:00 on the player's clock. A UTC time is passed on as it
// is.
class BowfolkNotifications {
public:
    static constexpr const char* kSmallIcon = "icon_0";
    static constexpr const char* kLargeIcon = "icon_1";

    BowfolkNotifications(std::shared_ptr<Thornvale::Notifications::INotificationsProvider> provider,
                         std::shared_ptr<Engine::SignalBus> signalBus,
                         std::shared_ptr<const Time::ITimeService> timeService);
    // Takes INotificationsProvider, the signal bus and ITimeService, each when bound; without a
    // provider nothing is sent (one warning).
    explicit BowfolkNotifications(Engine::Injector& injector);

    // Fires NotificationIntended with the id of the notification that opened the app, if any.
    void CheckNotificationIntent();
    // Schedules one reminder under `id`, replacing an earlier one.
    void SetupNotification(int32_t id, const NotificationSetup& setup, Engine::DateTime showTime);
    void CancelNotification(int32_t id);
    // Reminder `index` of the group `groupId`, under the id groupId + index; its signals carry the
    // group's id.
    void SetupNotificationDynamic(int32_t groupId, int32_t index, const NotificationSetup& setup,
                                  Engine::DateTime showTime);
    void CancelNotificationDynamic(int32_t groupId, int32_t index);

    // Runs the calls as one batch of the provider's (see INotificationsProvider::Batch).
    void Batch(const std::function<void()>& calls);

    // The UTC instant the platform is given for a show time.
    Engine::DateTime ShowInstant(Engine::DateTime showTime) const;

private:
    void Schedule(int32_t id, int32_t reportedId, const NotificationSetup& setup, Engine::DateTime showTime);
    void Cancel(int32_t id, int32_t reportedId);

    std::shared_ptr<Thornvale::Notifications::INotificationsProvider> provider_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<const Time::ITimeService> timeService_;
};

}  // namespace Thornvale::Bowfolk::Notifications
