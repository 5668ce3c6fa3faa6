/*
 * Stands between the game's reminder code and the device's notification provider. Each setup call
 * first cancels its id, then turns the show time into UTC, hands the notification to the provider
 * and fires a signal. The plain and the dynamic calls share Schedule and Cancel and differ in the
 * id they report. Without a provider nothing is scheduled, cancelled or signalled; without a
 * signal bus the device work still happens.
 */
#include "meta/notifications/bowfolk/bowfolk_notifications.h"

#include <utility>

#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "framework/game/neighbour_signals.h"
#include "framework/services/i_time_service.h"
#include "meta/notifications/i_notifications_provider.h"

namespace Thornvale::Bowfolk::Notifications {

using Thornvale::Notifications::Notification;
using Thornvale::Notifications::NotificationStatus;

BowfolkNotifications::BowfolkNotifications(
    std::shared_ptr<Thornvale::Notifications::INotificationsProvider> provider,
    std::shared_ptr<Engine::SignalBus> signalBus, std::shared_ptr<const Time::ITimeService> timeService)
    : provider_(std::move(provider)), signalBus_(std::move(signalBus)), timeService_(std::move(timeService)) {
    if (!provider_)
        Engine::Log::Warning(
            "[BowfolkNotifications] No notifications provider is bound; no reminders are sent");
}

BowfolkNotifications::BowfolkNotifications(Engine::Injector& injector)
    : BowfolkNotifications(injector.TryGet<Thornvale::Notifications::INotificationsProvider>(),
                           injector.TryGet<Engine::SignalBus>(), injector.TryGet<Time::ITimeService>()) {}

void BowfolkNotifications::CheckNotificationIntent() {
    if (!provider_) return;
    const std::optional<Notification> intent = provider_->GetLastNotificationIntent();
    if (!intent) return;
    Engine::Log::Info("[BowfolkNotifications] The app was opened from notification {}", intent->Id);
    if (signalBus_) signalBus_->Fire(::Bowfolk::NotificationIntended{intent->Id});
}

// Any kind but Utc is read as local time. With a zone of +3 hours, 19:00 local becomes 16:00 UTC.
// Without a time service the offset is zero and the reading is marked as UTC unshifted.
Engine::DateTime BowfolkNotifications::ShowInstant(Engine::DateTime showTime) const {
    if (showTime.Kind() == Engine::DateTimeKind::Utc) return showTime;
    // The zone's offset as the game's clock reads it now; the debug offset is in both readings
    // and so drops out.
    const Engine::TimeSpan zone =
        timeService_ ? timeService_->GetLocalTime() - timeService_->GetUtcTime() : Engine::TimeSpan();
    // The shift can leave the date range for a time near its end; the unshifted reading then
    // stands in, so there is still an instant to return.
    const std::optional<Engine::DateTime> instant = showTime.TryAddTicks(-zone.Ticks());
    return (instant ? *instant : showTime).WithKind(Engine::DateTimeKind::Utc);
}

void BowfolkNotifications::Schedule(int32_t id, int32_t reportedId, const NotificationSetup& setup,
                                    Engine::DateTime showTime) {
    if (!provider_) return;
    Notification notification;
    notification.Id = id;
    notification.Title = setup.Title;
    notification.Text = setup.Text;
    notification.ShowTime = ShowInstant(showTime);
    notification.SmallIcon = kSmallIcon;
    notification.LargeIcon = kLargeIcon;
    provider_->SetUpNotification(notification);
    if (signalBus_) signalBus_->Fire(::Bowfolk::NotificationScheduled{reportedId});
}

void BowfolkNotifications::Cancel(int32_t id, int32_t reportedId) {
    if (!provider_) return;
    // The status is read before CancelBy, since the cancel ends the scheduled state. A reminder
    // already delivered gives no signal, yet the cancel below still goes through and takes it off
    // the display.
    if (provider_->GetNotificationStatus(id) == NotificationStatus::Scheduled && signalBus_)
        signalBus_->Fire(::Bowfolk::NotificationCanceled{reportedId});
    provider_->CancelBy(id);
}

void BowfolkNotifications::SetupNotification(int32_t id, const NotificationSetup& setup,
                                             Engine::DateTime showTime) {
    CancelNotification(id);
    Schedule(id, id, setup, showTime);
}

void BowfolkNotifications::CancelNotification(int32_t id) {
    Cancel(id, id);
}

void BowfolkNotifications::SetupNotificationDynamic(int32_t groupId, int32_t index,
                                                    const NotificationSetup& setup,
                                                    Engine::DateTime showTime) {
    CancelNotificationDynamic(groupId, index);
    // Group 1000 with index 3 is scheduled as 1003, while its signal carries 1000.
    Schedule(groupId + index, groupId, setup, showTime);
}

// Without a provider the calls still run directly, so other work the caller does inside them is
// not lost.
void BowfolkNotifications::Batch(const std::function<void()>& calls) {
    if (provider_)
        provider_->Batch(calls);
    else
        calls();
}

void BowfolkNotifications::CancelNotificationDynamic(int32_t groupId, int32_t index) {
    Cancel(groupId + index, groupId);
}

}  // namespace Thornvale::Bowfolk::Notifications
