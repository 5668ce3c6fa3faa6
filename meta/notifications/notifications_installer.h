#pragma once
#include "framework/boot/module_installer.h"

namespace Thornvale::Notifications {

// Base of the notifications modules: each platform's module binds its provider, unless one is
// bound already (a test's, or another module's that installed first).
class NotificationsInstaller : public Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) final;

protected:
    // Binds the platform's INotificationsProvider.
    virtual void InstallNotificationsProvider(Engine::DiContainer& container) = 0;
};

}  // namespace Thornvale::Notifications
