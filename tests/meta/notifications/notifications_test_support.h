#pragma once
// A phone for the notification tests: a world with a routine host, the stand-in notification
// service over a data directory, the provider over it, a clock in a zone of the test's choice and
// a signal bus that records the game's notification signals in order.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/di/signal_bus.h"
#include "framework/game/neighbour_signals.h"
#include "framework/services/coroutine_provider.h"
#include "framework/services/i_time_service.h"
#include "meta/notifications/android/android_notifications_provider.h"
#include "persistence/settings/settings_instance.h"
#include "platform/notifications/notifications_stand_in.h"

namespace NotificationsTesting {

// The device clock: UTC now, read locally in a fixed zone.
class ZonedClock final : public Thornvale::Time::ITimeService {
public:
    Engine::DateTime utc{2026, 3, 7, 9, 0, 0, Engine::DateTimeKind::Utc};
    int zoneHours = 0;

    bool ServerTimeEnabled() const override { return false; }
    Engine::Connection SubscribeServerTimeRetrieved(std::function<void()>) override { return {}; }
    Engine::DateTime GetUtcTime() const override { return utc; }
    Engine::DateTime GetLocalTime() const override {
        return utc.AddHours(zoneHours).WithKind(Engine::DateTimeKind::Local);
    }
    Engine::DateTime GetUtcTimeWithoutOffset() const override { return utc; }
    Thornvale::Time::DateTimeRequest GetUtcTimeFromServer() const override {
        return Thornvale::Time::DateTimeRequest::Failed();
    }
    Thornvale::Time::DateTimeRequest GetLocalTimeFromServer() const override {
        return GetUtcTimeFromServer();
    }
    Thornvale::Time::DateTimeRequest GetUtcTimeFromServerWithoutOffset() const override {
        return GetUtcTimeFromServer();
    }
    void ResetRetrieveAttempts() override {}
    void ApplyTimeOffset(float) override {}
    void ResetTimeOffset() override {}
};

// A settings instance that holds what the test gives it.
template <typename T>
class FixedSettings final : public Thornvale::Settings::ISettingsInstance<T> {
public:
    explicit FixedSettings(std::shared_ptr<T> settings) : settings_(std::move(settings)) {}
    std::shared_ptr<T> S() const override { return settings_; }

private:
    std::shared_ptr<T> settings_;
};

// One signal as it was fired: "scheduled", "canceled" or "intended", and its id.
struct Fired {
    std::string status;
    int32_t id = 0;
    bool operator==(const Fired&) const = default;
};
inline void PrintTo(const Fired& fired, std::ostream* out) {
    *out << fired.status << " " << fired.id;
}

inline constexpr const char* kChannelId = "com.example.archers";
inline constexpr const char* kChannelName = "Archers";

// One start of the app over `data`; the stand-in writes its store when the phone goes.
class Phone {
public:
    explicit Phone(const std::filesystem::path& data, int32_t launchIntent = -1,
                   Platform::NotificationsStandInSettings settings = {}) {
        host_ = world.CreateGameObject("Routines")->AddComponent<Thornvale::Utils::CoroutineProvider>();
        service = std::make_shared<Platform::NotificationsStandIn>(world, settings, data, launchIntent);
        service->SetUtcClock([this] { return clock->GetUtcTime().Ticks(); });
        provider = std::make_shared<Thornvale::Notifications::Android::AndroidNotificationsProvider>(
            service, kChannelId, kChannelName);
        provider->CoroutineProvider =
            std::shared_ptr<Thornvale::Utils::ICoroutineProvider>(std::shared_ptr<void>(), host_);
        provider->Initialize();
        bus = std::make_shared<Engine::SignalBus>();
        bus->DeclareSignal<Bowfolk::NotificationScheduled>();
        bus->DeclareSignal<Bowfolk::NotificationCanceled>();
        bus->DeclareSignal<Bowfolk::NotificationIntended>();
        connections_.push_back(
            bus->Subscribe<Bowfolk::NotificationScheduled>([this](const Bowfolk::NotificationScheduled& s) {
                fired.push_back({"scheduled", s.Id});
            }));
        connections_.push_back(
            bus->Subscribe<Bowfolk::NotificationCanceled>([this](const Bowfolk::NotificationCanceled& s) {
                fired.push_back({"canceled", s.Id});
            }));
        connections_.push_back(
            bus->Subscribe<Bowfolk::NotificationIntended>([this](const Bowfolk::NotificationIntended& s) {
                fired.push_back({"intended", s.Id});
            }));
    }

    Engine::World world;
    std::shared_ptr<ZonedClock> clock = std::make_shared<ZonedClock>();
    std::shared_ptr<Platform::NotificationsStandIn> service;
    std::shared_ptr<Thornvale::Notifications::Android::AndroidNotificationsProvider> provider;
    std::shared_ptr<Engine::SignalBus> bus;
    std::vector<Fired> fired;

private:
    Thornvale::Utils::CoroutineProvider* host_ = nullptr;
    std::vector<Engine::Connection> connections_;
};

}  // namespace NotificationsTesting
