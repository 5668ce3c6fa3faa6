#pragma once
#include <cstdint>
#include <string_view>

#include "engine/serialization/field_visitor.h"

namespace Platform {

// The player's answer to the question whether the app may post notifications.
enum class NotificationPermissionAnswer : int32_t { Granted = 0, Denied = 1 };
inline constexpr Engine::EnumEntry kNotificationPermissionAnswerNames[] = {{"Granted", 0}, {"Denied", 1}};
constexpr Engine::EnumNames FieldEnumNames(NotificationPermissionAnswer) {
    return {"NotificationPermissionAnswer", kNotificationPermissionAnswerNames};
}

// How the stand-in notification service behaves ("Settings/NotificationsStandInSettings"; the same
// members in notifications_stand_in.json in the data directory override it).
struct NotificationsStandInSettings {
    static constexpr std::string_view kAssetName = "Settings/NotificationsStandInSettings";
    static constexpr std::string_view kOverrideFile = "notifications_stand_in.json";

    // What the player answers when asked.
    NotificationPermissionAnswer permission = NotificationPermissionAnswer::Granted;
    // Frames the player takes to answer a request; until then it is pending. With 0 the answer is
    // known from the start, as on a phone where it was given before.
    int32_t pendingFrames = 0;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("permission", permission);
        v.Field("pendingFrames", pendingFrames);
    }
};

}  // namespace Platform
