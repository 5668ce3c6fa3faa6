/*
 * Wires the game's notification classes into the container. The periodic reminders' settings type
 * goes into a registry, the settings instance is bound for that type, and the notification classes
 * follow as single shared instances. The check for a start from a reminder is bound as the
 * replacement of a start-up step.
 */
#include "meta/notifications/bowfolk/notifications_bindings.h"

#include <memory>

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/lifecycle_interfaces.h"
#include "framework/boot/startup_steps/pending_startup_steps.h"
#include "framework/commands/command_type.h"
#include "meta/notifications/bowfolk/bowfolk_notifications.h"
#include "meta/notifications/bowfolk/check_notification_intent_command.h"
#include "meta/notifications/bowfolk/notification_permission_checker.h"
#include "meta/notifications/bowfolk/periodic_notifications.h"
#include "meta/notifications/bowfolk/periodic_notifications_settings.h"
#include "persistence/settings/settings_instance.h"
#include "persistence/settings/settings_type_registry.h"

namespace Thornvale::Bowfolk::Notifications {

void BindNotifications(Engine::DiContainer& container) {
    auto types = std::make_shared<Thornvale::Settings::SettingsTypeRegistry>();
    // The registry is filled before it is bound, so whoever resolves it finds the type there.
    types->Register<PeriodicNotificationsSettings>();
    container.Bind<Thornvale::Settings::SettingsTypeRegistry>().FromInstance(types);
    Thornvale::Settings::BindSettingsInstance<PeriodicNotificationsSettings>(container);

    container.Bind<BowfolkNotifications>().To<BowfolkNotifications>().AsSingle();
    // Bound under IInitializable as well, because Initialize is where the reminders subscribe to
    // the end of the start.
    container.Bind<PeriodicNotifications, Engine::IInitializable>().To<PeriodicNotifications>().AsSingle();
    container.Bind<NotificationPermissionChecker>().To<NotificationPermissionChecker>().AsSingle();
    // Start-up step 19.
    Thornvale::Core::BindCommandReplacement<::Bowfolk::CheckNotificationIntentStep,
                                            CheckNotificationIntentCommand>(container);
}

}  // namespace Thornvale::Bowfolk::Notifications
