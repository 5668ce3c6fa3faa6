#pragma once
#include <functional>
#include <memory>

#include "engine/di/fwd.h"

namespace Thornvale::Bowfolk::Notifications {

// Tells whether the player allows the app to post notifications, without asking.
class NotificationPermissionChecker {
public:
    using Query = std::function<bool()>;

    explicit NotificationPermissionChecker(Query query);
    // Asks the platform's notification service when one is bound; without one, no permission.
    explicit NotificationPermissionChecker(Engine::Injector& injector);

    bool HasPermission() const;

private:
    Query query_;
};

}  // namespace Thornvale::Bowfolk::Notifications
