#pragma once
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/core/event.h"
#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"

namespace Engine {
class SignalBus;
class Random;
}  // namespace Engine
namespace Thornvale::Settings {
template <typename T>
class ISettingsInstance;
}
namespace Thornvale::Time {
class ITimeService;
}

namespace Thornvale::Bowfolk::Notifications {

class BowfolkNotifications;
class PeriodicNotificationsSettings;

// The reminders that come back every few days: at the end of every start they are all cancelled
// and scheduled again from the settings, each with a text drawn at random.
class PeriodicNotifications final : public Engine::IInitializable {
public:
    // Draws an index in [0, count).
    using Draw = std::function<int(int count)>;

    PeriodicNotifications(
        std::shared_ptr<Thornvale::Settings::ISettingsInstance<PeriodicNotificationsSettings>> settings,
        std::shared_ptr<Engine::SignalBus> signalBus, std::shared_ptr<const Time::ITimeService> timeService,
        std::shared_ptr<BowfolkNotifications> notifications, Draw draw);
    // Takes the settings instance, BowfolkNotifications and ITimeService, the signal bus when
    // bound, and the world's seeded generator for the texts.
    explicit PeriodicNotifications(Engine::Injector& injector);

    // Reschedules on InitializationCompleted.
    void Initialize() override;

    void RescheduleNotifications();
    // Cancels the reminders of the current list (ids past its end are left alone).
    void CancelNotifications();
    void CreateNotifications();

    // The loaded settings, or none.
    std::shared_ptr<PeriodicNotificationsSettings> Settings() const;

private:
    // How many of the listed reminders are used: at most the ids the group has.
    size_t UsableCount(const PeriodicNotificationsSettings& settings) const;

    std::shared_ptr<Thornvale::Settings::ISettingsInstance<PeriodicNotificationsSettings>> settings_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<const Time::ITimeService> timeService_;
    std::shared_ptr<BowfolkNotifications> notifications_;
    Draw draw_;
    Engine::Connection initializationCompleted_;
};

}  // namespace Thornvale::Bowfolk::Notifications
