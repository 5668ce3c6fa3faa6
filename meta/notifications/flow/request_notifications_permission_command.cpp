/*
 * Asks for the notification permission through the provider, when one is bound, and logs the
 * answer without passing it on to the sequence.
 */
#include "meta/notifications/flow/request_notifications_permission_command.h"

#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "meta/notifications/i_notifications_provider.h"

namespace Thornvale::Notifications::Flow {

void RequestNotificationsPermissionCommand::Inject(Engine::Injector& injector) {
    NotificationsProvider = injector.TryGet<INotificationsProvider>();
}

Engine::Task<void> RequestNotificationsPermissionCommand::Execute() {
    if (!NotificationsProvider) {
        Engine::Log::Warning(
            "[RequestNotificationsPermissionCommand] No notifications provider is bound; nothing is asked");
        co_return;
    }
    // Execute is suspended here until the player has answered, so the step stays unfinished that
    // long. A refusal is logged like a grant and raises no error.
    const bool granted = co_await NotificationsProvider->RequestPermission();
    Engine::Log::Info("[RequestNotificationsPermissionCommand] Notifications are {}",
                      granted ? "allowed" : "not allowed");
}

}  // namespace Thornvale::Notifications::Flow
