/*
 * Holds the permission question as a callable, so it is put again on each call and no answer is
 * stored here.
 */
#include "meta/notifications/bowfolk/notification_permission_checker.h"

#include <utility>

#include "engine/di/injector.h"
#include "platform/notifications/notifications_stand_in.h"

namespace Thornvale::Bowfolk::Notifications {

NotificationPermissionChecker::NotificationPermissionChecker(Query query) : query_(std::move(query)) {}

NotificationPermissionChecker::NotificationPermissionChecker(Engine::Injector& injector) {
    // The weak pointer keeps the query from prolonging the service's life; once the service is
    // gone the answer is no.
    if (auto service = injector.TryGet<Platform::NotificationsStandIn>())
        query_ = [weak = std::weak_ptr<Platform::NotificationsStandIn>(service)] {
            auto alive = weak.lock();
            return alive && alive->HasPermission();
        };
}

// An empty query means no; calling an empty std::function would throw.
bool NotificationPermissionChecker::HasPermission() const {
    return query_ && query_();
}

}  // namespace Thornvale::Bowfolk::Notifications
