/*
 * Makes sure the container ends up with an INotificationsProvider: a binding already present wins,
 * and only without one does the subclass's InstallNotificationsProvider hook run.
 */
#include "meta/notifications/notifications_installer.h"

#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "meta/notifications/i_notifications_provider.h"

namespace Thornvale::Notifications {

void NotificationsInstaller::InstallBindings(Engine::DiContainer& container) {
    if (container.HasBinding<INotificationsProvider>()) {
        Engine::Log::Info("[NotificationsInstaller] A notifications provider is bound already; kept");
        return;
    }
    InstallNotificationsProvider(container);
}

}  // namespace Thornvale::Notifications
