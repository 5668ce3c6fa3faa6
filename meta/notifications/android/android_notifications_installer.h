#pragma once
#include "meta/notifications/notifications_installer.h"

namespace Thornvale::Notifications::Android {

// The notifications module of the phone build: the platform's notification service (the
// stand-in, keeping notifications.json and trace/notifications.jsonl in the data directory, with
// its settings "Settings/NotificationsStandInSettings") and the provider over it.
class AndroidNotificationsInstaller final : public NotificationsInstaller {
public:
    Core::PlatformType supportedPlatformType() const override { return Core::PlatformType::Android; }

protected:
    void InstallNotificationsProvider(Engine::DiContainer& container) override;
};

}  // namespace Thornvale::Notifications::Android
