#include "platform/notifications/notification_records.h"

namespace Platform {

std::string_view NameOf(StandInNotificationStatus status) {
    switch (status) {
        case StandInNotificationStatus::Unavailable:
            return "Unavailable";
        case StandInNotificationStatus::Unknown:
            return "Unknown";
        case StandInNotificationStatus::Scheduled:
            return "Scheduled";
        case StandInNotificationStatus::Delivered:
            return "Delivered";
    }
    // Reached by a number cast into the enum that matches no enumerator; leaving out a default
    // case lets compilers warn when a new one is missing above.
    return "?";
}

std::string_view NameOf(StandInPermissionStatus status) {
    switch (status) {
        case StandInPermissionStatus::Pending:
            return "Pending";
        case StandInPermissionStatus::Allowed:
            return "Allowed";
        case StandInPermissionStatus::Denied:
            return "Denied";
    }
    return "?";
}

}  // namespace Platform
