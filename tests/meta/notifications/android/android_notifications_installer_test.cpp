/*
 * Checks when the Android installer takes part in a build and what it binds. Its platform mask is
 * tested first, then InstallBindings is run on a container that already has a provider and on an
 * empty one. A provider bound earlier wins, and in that case the installer adds nothing of its
 * own.
 */
#include "meta/notifications/android/android_notifications_installer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "framework/boot/module_searcher.h"
#include "meta/notifications/i_notifications_provider.h"
#include "platform/notifications/notifications_stand_in.h"

namespace {

using Thornvale::Notifications::INotificationsProvider;
using Thornvale::Notifications::Notification;
using Thornvale::Notifications::NotificationStatus;

// A provider a test (or an earlier module) bound first.
class OwnProvider final : public INotificationsProvider {
public:
    void SetUpNotification(const Notification&) override {}
    // The returned values play no part in the test, which recognises this provider by its pointer.
    int32_t GetLastNotificationIntentId() override { return 7; }
    std::optional<Notification> GetLastNotificationIntent() override { return std::nullopt; }
    NotificationStatus GetNotificationStatus(int32_t) override { return NotificationStatus::Unknown; }
    void CancelBy(int32_t) override {}
    void CancelAllNotifications() override {}
    Engine::Task<bool> RequestPermission() override { return Engine::Task<bool>::FromResult(true); }
};

TEST(AndroidNotificationsInstaller, BelongsToThePhoneBuildAndKeepsAProviderThatIsBoundAlready) {
    Thornvale::Notifications::Android::AndroidNotificationsInstaller installer;
    EXPECT_TRUE(Thornvale::Core::HasBit(installer.supportedPlatformType(),
                                        Thornvale::Core::ModuleSearcher::kProductPlatform))
        << "the module filter keeps it in the product";
    EXPECT_FALSE(
        Thornvale::Core::HasBit(installer.supportedPlatformType(), Thornvale::Core::PlatformType::IOS));

    Engine::DiContainer container;
    auto own = std::make_shared<OwnProvider>();
    container.Bind<INotificationsProvider>().FromInstance(own);
    installer.InstallBindings(container);
    // Comparing pointers proves that the very instance bound above is still the one resolved, not
    // merely one of the same type.
    EXPECT_EQ(container.Resolve<INotificationsProvider>(), own);
    // The platform service is left out as well, since it is there to serve the provider that was
    // not installed.
    EXPECT_FALSE(container.HasBinding<Platform::NotificationsStandIn>());

    // The first container cannot show the default bindings because its provider blocks them, so an
    // empty one is used.
    Engine::DiContainer fresh;
    installer.InstallBindings(fresh);
    EXPECT_TRUE(fresh.HasBinding<INotificationsProvider>());
    EXPECT_TRUE(fresh.HasBinding<Platform::NotificationsStandIn>());
}

}  // namespace
