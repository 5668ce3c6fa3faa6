// What a start costs when the settings list the most periodic reminders there can be (1000): the
// notification service reads its store of the last run's reminders, the provider finds its
// channel, and every reminder is cancelled and scheduled again, each call a trace line, then the
// store is written. Counters: slowest_start_us (a start is no frame, so the frame budget of the
// battle benchmarks' worst_us does not hold it) and the reminders scheduled per start.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/frame_clock.h"
#include "bench/scratch_folder.h"
#include "engine/core/world.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "framework/game/neighbour_signals.h"
#include "meta/notifications/android/android_notifications_provider.h"
#include "meta/notifications/bowfolk/bowfolk_notifications.h"
#include "meta/notifications/bowfolk/periodic_notifications.h"
#include "meta/notifications/bowfolk/periodic_notifications_settings.h"
#include "persistence/settings/settings_instance.h"
#include "platform/notifications/notifications_stand_in.h"

namespace {

using namespace Thornvale::Bowfolk::Notifications;

constexpr int kReminders = 1000;

class Settings final : public Thornvale::Settings::ISettingsInstance<PeriodicNotificationsSettings> {
public:
    Settings() : settings_(std::make_shared<PeriodicNotificationsSettings>()) {
        for (int i = 0; i < kReminders; ++i) settings_->TimeSetups.push_back({1 + i % 30, 8 + i % 12});
        settings_->NotificationSetups = {{"The keep is quiet", "Your archers are restless."},
                                         {"Gold waits", "The treasury has filled up."},
                                         {"The enemy rebuilds", "Their towers rise again."}};
    }
    std::shared_ptr<PeriodicNotificationsSettings> S() const override { return settings_; }

private:
    std::shared_ptr<PeriodicNotificationsSettings> settings_;
};

// One start of the app: everything made anew over the same data folder.
void Start(Engine::World& world, const std::filesystem::path& data, const std::shared_ptr<Settings>& settings,
           const std::shared_ptr<Engine::SignalBus>& bus, const std::shared_ptr<BenchSupport::FrameClock>& phone) {
    auto service = std::make_shared<Platform::NotificationsStandIn>(
        world, Platform::NotificationsStandInSettings{}, data);
    auto provider = std::make_shared<Thornvale::Notifications::Android::AndroidNotificationsProvider>(
        service, "com.thornvale.bowfolk", "Bowfolk");
    service->SetUtcClock([phone] { return phone->GetUtcTime().Ticks(); });
    provider->Initialize();
    auto notifications = std::make_shared<BowfolkNotifications>(provider, bus, phone);
    int next = 0;
    PeriodicNotifications periodic(settings, bus, phone, notifications,
                                   [&next](int count) { return next++ % count; });
    periodic.RescheduleNotifications();
    service->Flush();
}

void BM_StartupReschedulesAThousandReminders(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Engine::Log::SetConsoleEnabled(false);
    BenchSupport::ScratchFolder folder;
    const std::filesystem::path data = folder.File().parent_path();
    Engine::World world;
    auto settings = std::make_shared<Settings>();
    // A phone at UTC+2 whose clock stands still.
    auto phone = std::make_shared<BenchSupport::FrameClock>();
    phone->zoneHours = 2;
    auto bus = std::make_shared<Engine::SignalBus>();
    bus->DeclareSignal<Bowfolk::NotificationScheduled>();
    bus->DeclareSignal<Bowfolk::NotificationCanceled>();
    int scheduled = 0;
    Engine::Connection counting =
        bus->Subscribe<Bowfolk::NotificationScheduled>([&scheduled] { ++scheduled; });
    Start(world, data, settings, bus, phone);  // the first start leaves the store the measured ones read
    double worst = 0.0;
    int starts = 0;
    scheduled = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        Start(world, data, settings, bus, phone);
        worst = std::max(worst, std::chrono::duration<double>(Clock::now() - start).count());
        ++starts;
    }
    Engine::Log::SetConsoleEnabled(true);
    state.counters["slowest_start_us"] = worst * 1e6;
    state.counters["scheduled_per_start"] = starts ? static_cast<double>(scheduled) / starts : 0.0;
}
BENCHMARK(BM_StartupReschedulesAThousandReminders)->Unit(benchmark::kMicrosecond);

}  // namespace
