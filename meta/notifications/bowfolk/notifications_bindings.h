#pragma once

namespace Engine {
class DiContainer;
}

namespace Thornvale::Bowfolk::Notifications {

// The game's notifications: the settings type and instance of the periodic reminders
// ("Settings/PeriodicNotificationsSettings"), BowfolkNotifications and PeriodicNotifications each
// as one shared instance under itself and its interfaces, the permission checker, and the real
// start-up step that reports a start from a reminder. The signals are declared beside it.
void BindNotifications(Engine::DiContainer& container);

}  // namespace Thornvale::Bowfolk::Notifications
