/*
 * Resolves the game's notifications as an optional dependency and, when run, has them report the
 * notification that opened the app; when they are not bound, it warns and the step ends without
 * effect.
 */
#include "meta/notifications/bowfolk/check_notification_intent_command.h"

#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "meta/notifications/bowfolk/bowfolk_notifications.h"

namespace Thornvale::Bowfolk::Notifications {

void CheckNotificationIntentCommand::Inject(Engine::Injector& injector) {
    Notifications = injector.TryGet<BowfolkNotifications>();
}

void CheckNotificationIntentCommand::Execute() {
    if (!Notifications) {
        Engine::Log::Warning(
            "[CheckNotificationIntentCommand] The game's notifications are not bound; skipped");
        return;
    }
    Notifications->CheckNotificationIntent();
}

}  // namespace Thornvale::Bowfolk::Notifications
