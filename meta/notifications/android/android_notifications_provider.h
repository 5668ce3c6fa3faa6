#pragma once
#include <memory>
#include <string>

#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"
#include "meta/notifications/i_notifications_provider.h"

namespace Platform {
class NotificationsStandIn;
}
namespace Thornvale::Utils {
class ICoroutineProvider;
}

namespace Thornvale::Notifications::Android {

// The phone's notifications on one channel named after the app: registered once, at the first
// start, and never changed after. Runs over the platform's notification service (the stand-in).
class AndroidNotificationsProvider final : public INotificationsProvider, public Engine::IInitializable {
public:
    // The channel's id and name: the application id and the product name.
    AndroidNotificationsProvider(std::shared_ptr<Platform::NotificationsStandIn> service,
                                 std::string channelId, std::string channelName);
    // Takes Platform::NotificationsStandIn and, for the permission routine, ICoroutineProvider;
    // the channel is the build's application id and product name.
    explicit AndroidNotificationsProvider(Engine::Injector& injector);

    // Registers the channel unless the service has it.
    void Initialize() override;

    void SetUpNotification(const Notification& notification) override;
    int32_t GetLastNotificationIntentId() override;
    std::optional<Notification> GetLastNotificationIntent() override;
    NotificationStatus GetNotificationStatus(int32_t id) override;
    void CancelBy(int32_t id) override;
    void CancelAllNotifications() override;
    Engine::Task<bool> RequestPermission() override;
    void Batch(const std::function<void()>& calls) override;

    std::shared_ptr<Utils::ICoroutineProvider> CoroutineProvider;

    const std::string& notificationChannelId() const { return channelId_; }
    const std::string& notificationChannelName() const { return channelName_; }

private:
    std::shared_ptr<Platform::NotificationsStandIn> service_;
    std::string channelId_;
    std::string channelName_;
};

}  // namespace Thornvale::Notifications::Android
