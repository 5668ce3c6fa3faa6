#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

// What the stand-in service says of a notification id, with the platform's own numbers.
enum class StandInNotificationStatus : int32_t {
    Unavailable = -1,
    Unknown = 0,
    Scheduled = 1,
    Delivered = 2
};
std::string_view NameOf(StandInNotificationStatus status);

// The app's one notification channel as the service keeps it.
struct StandInNotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int32_t importance = 4;
    // 0: private on the lock screen.
    int32_t lockScreenVisibility = 0;
};

// One notification handed to the service.
struct StandInNotification {
    int32_t id = 0;
    std::string channel;
    std::string title;
    std::string text;
    // When it is shown, as a UTC instant in engine ticks.
    int64_t fireTimeUtcTicks = 0;
    std::string smallIcon;
    std::string largeIcon;
    std::string group;
    bool showInForeground = false;
};

// The notification that opened the app.
struct StandInNotificationIntent {
    int32_t id = -1;
    std::string channel;
    StandInNotification notification;
};

// How a permission request stands.
enum class StandInPermissionStatus : int32_t { Pending = 0, Allowed = 1, Denied = 2 };
std::string_view NameOf(StandInPermissionStatus status);

}  // namespace Platform
