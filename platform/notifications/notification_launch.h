#pragma once
#include <cstdint>

namespace Platform {

// How the app was started: the id of the notification the player opened it from, -1 when it was
// started from the launcher.
struct NotificationLaunch {
    int32_t intentId = -1;
};

}  // namespace Platform
