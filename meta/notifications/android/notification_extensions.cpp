/*
 * Copies the fields one to one between the game's notification and the platform's records, with no
 * checks and no time-zone conversion.
 */
#include "meta/notifications/android/notification_extensions.h"

namespace Thornvale::Notifications::Android {

Platform::StandInNotification ToAndroid(const Notification& notification) {
    Platform::StandInNotification out;
    out.id = notification.Id;
    out.title = notification.Title;
    out.text = notification.Text;
    // The bare tick count drops the kind, so ShowTime must already be UTC;
    // BowfolkNotifications::ShowInstant sees to that for the reminders.
    out.fireTimeUtcTicks = notification.ShowTime.Ticks();
    out.smallIcon = notification.SmallIcon;
    out.largeIcon = notification.LargeIcon;
    out.group = kDefaultGroup;
    out.showInForeground = false;
    return out;
}

Notification ToGeneric(const Platform::StandInNotificationIntent& intent) {
    Notification out;
    out.Id = intent.id;
    out.Title = intent.notification.title;
    out.Text = intent.notification.text;
    // Ticks carry no kind, so it is put back here.
    out.ShowTime = Engine::DateTime(intent.notification.fireTimeUtcTicks, Engine::DateTimeKind::Utc);
    out.SmallIcon = intent.notification.smallIcon;
    out.LargeIcon = intent.notification.largeIcon;
    return out;
}

}  // namespace Thornvale::Notifications::Android
