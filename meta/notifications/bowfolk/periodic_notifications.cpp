/*
 * Reschedules the periodic reminders each time InitializationCompleted fires. Initialize makes the
 * subscription; the handler opens one batch, cancels the id of each usable entry and then walks
 * the same list again to schedule them, so entry i of the settings owns id 1000 + i. Both passes
 * fetch the settings through Settings() and share UsableCount as their bound. A reminder's time is
 * counted from today's local midnight, and its text is picked by draw_.
 */
#include "meta/notifications/bowfolk/periodic_notifications.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "framework/boot/initialization_completed.h"
#include "framework/services/i_time_service.h"
#include "meta/notifications/bowfolk/bowfolk_notifications.h"
#include "meta/notifications/bowfolk/notification_id.h"
#include "meta/notifications/bowfolk/periodic_notifications_settings.h"
#include "persistence/settings/settings_instance.h"

namespace Thornvale::Bowfolk::Notifications {

namespace {

constexpr int32_t kGroupId = static_cast<int32_t>(NotificationId::PeriodicDynamic);
// A reminder further out than ten years is a typing slip.
constexpr int32_t kMaxDelayInDays = 3650;

}  // namespace

PeriodicNotifications::PeriodicNotifications(
    std::shared_ptr<Thornvale::Settings::ISettingsInstance<PeriodicNotificationsSettings>> settings,
    std::shared_ptr<Engine::SignalBus> signalBus, std::shared_ptr<const Time::ITimeService> timeService,
    std::shared_ptr<BowfolkNotifications> notifications, Draw draw)
    : settings_(std::move(settings)),
      signalBus_(std::move(signalBus)),
      timeService_(std::move(timeService)),
      notifications_(std::move(notifications)),
      draw_(std::move(draw)) {}

// BowfolkNotifications is taken with Get because the methods below call it without a null check;
// the others may be absent and are tested where they are used.
PeriodicNotifications::PeriodicNotifications(Engine::Injector& injector)
    : PeriodicNotifications(
          injector.TryGet<Thornvale::Settings::ISettingsInstance<PeriodicNotificationsSettings>>(),
          injector.TryGet<Engine::SignalBus>(), injector.TryGet<Time::ITimeService>(),
          injector.Get<BowfolkNotifications>(), nullptr) {
    // The texts are drawn from a generator of their own, started from the shared one's state
    // without drawing from it: the same seed still gives the same reminders, and the battles
    // keep the draws a run without reminders would have.
    if (auto world = injector.TryGet<Engine::World>()) {
        auto own = std::make_shared<Engine::Random>(0);
        // Replaces the seed 0 given above. The state is copied once, here, and later draws advance
        // this generator alone.
        own->SetState(world->random().state());
        draw_ = [own](int count) { return own->Range(0, count); };
    }
}

void PeriodicNotifications::Initialize() {
    if (!signalBus_) {
        Engine::Log::Warning(
            "[PeriodicNotifications] No signal bus is bound; the reminders are never rescheduled");
        return;
    }
    initializationCompleted_ =
        signalBus_->Subscribe<::Bowfolk::InitializationCompleted>([this] { RescheduleNotifications(); });
}

std::shared_ptr<PeriodicNotificationsSettings> PeriodicNotifications::Settings() const {
    return settings_ ? settings_->S() : nullptr;
}

// With 1200 times listed this gives 1000, so the last id is 1999 and the group stays within its
// range.
size_t PeriodicNotifications::UsableCount(const PeriodicNotificationsSettings& settings) const {
    return std::min(settings.TimeSetups.size(), PeriodicNotificationsSettings::kMaxTimeSetups);
}

void PeriodicNotifications::RescheduleNotifications() {
    // Up to a thousand reminders, each cancelled twice and scheduled, on the player's first frame:
    // one batch, so the device records them in one write.
    notifications_->Batch([this] {
        // Cancelling has to come first: in the other order it would remove the reminders just
        // scheduled.
        CancelNotifications();
        CreateNotifications();
    });
}

void PeriodicNotifications::CancelNotifications() {
    const std::shared_ptr<PeriodicNotificationsSettings> settings = Settings();
    if (!settings) return;
    const size_t count = UsableCount(*settings);
    for (size_t i = 0; i < count; ++i)
        notifications_->CancelNotificationDynamic(kGroupId, static_cast<int32_t>(i));
}

void PeriodicNotifications::CreateNotifications() {
    const std::shared_ptr<PeriodicNotificationsSettings> settings = Settings();
    if (!settings) {
        Engine::Log::Warning(
            "[PeriodicNotifications] The settings are not loaded; no reminders are scheduled");
        return;
    }
    if (settings->TimeSetups.empty()) return;
    // When RescheduleNotifications leads here, the listed reminders have already been cancelled,
    // so this return leaves none of them pending.
    if (settings->NotificationSetups.empty()) {
        Engine::Log::Error(
            "[PeriodicNotifications] {} reminder time(s) are set but no texts; none is scheduled",
            settings->TimeSetups.size());
        return;
    }
    const size_t count = UsableCount(*settings);
    if (count < settings->TimeSetups.size())
        Engine::Log::Warning(
            "[PeriodicNotifications] {} reminder times are set; only the first {} have ids and "
            "are scheduled",
            settings->TimeSetups.size(), count);
    if (!timeService_) {
        Engine::Log::Warning("[PeriodicNotifications] No time service is bound; no reminders are scheduled");
        return;
    }
    // Date() drops the time of day, so the hours added below count from midnight.
    const Engine::DateTime today = timeService_->GetLocalTime().Date();
    const int texts = static_cast<int>(settings->NotificationSetups.size());
    for (size_t i = 0; i < count; ++i) {
        const TimeSetup& time = settings->TimeSetups[i];
        // A delay of -2 becomes 0 and an hour of 24 becomes 23; such an entry is corrected with a
        // warning, not dropped.
        const int32_t days = std::clamp(time.DelayInDays, 0, kMaxDelayInDays);
        const int32_t hour = std::clamp(time.DayTimeInHours, 0, 23);
        if (days != time.DelayInDays || hour != time.DayTimeInHours)
            Engine::Log::Warning(
                "[PeriodicNotifications] Reminder {} comes after {} day(s) at {} o'clock; taken as "
                "{} day(s) at {} o'clock",
                i, time.DelayInDays, time.DayTimeInHours, days, hour);
        // Delay 3 at 19 o'clock is 3 * 24 + 19 = 91 hours after today's midnight. The int64_t
        // factor keeps the product in 64 bits.
        const std::optional<Engine::DateTime> at =
            today.TryAddTicks((days * int64_t{24} + hour) * Engine::TimeSpan::kTicksPerHour);
        // A date out of range skips this entry alone; later ones keep the ids of their own
        // positions.
        if (!at) continue;
        // The clamp holds a supplied draw function to a valid index and needs texts to be at least
        // 1, which the empty check above ensures. Without a draw function the first text is used.
        const int drawn = draw_ ? std::clamp(draw_(texts), 0, texts - 1) : 0;
        // The Local mark matters: ShowInstant passes a time marked Utc on unshifted, and the
        // reminder would then be off by the zone's offset.
        notifications_->SetupNotificationDynamic(kGroupId, static_cast<int32_t>(i),
                                                 settings->NotificationSetups[static_cast<size_t>(drawn)],
                                                 at->WithKind(Engine::DateTimeKind::Local));
    }
}

}  // namespace Thornvale::Bowfolk::Notifications
