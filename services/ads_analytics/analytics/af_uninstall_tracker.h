#pragma once
#include <memory>
#include <string>

#include "engine/core/connection.h"
#include "engine/di/fwd.h"

namespace Platform {
class IAppsFlyer;
class IFirebaseMessaging;
}  // namespace Platform

namespace Bowfolk::Analytics {

// Hands every push token Firebase Messaging issues to AppsFlyer, which measures uninstalls with
// it. The token is the device's secret: it never reaches the log.
class AfUninstallTracker {
public:
    explicit AfUninstallTracker(Engine::Injector& injector);
    AfUninstallTracker(std::shared_ptr<Platform::IFirebaseMessaging> messaging,
                       std::shared_ptr<Platform::IAppsFlyer> appsFlyer);

    // Listens to Messaging's tokens for the tracker's life; a second call changes nothing.
    void Prepare();
    void OnTokenReceived(const std::string& token);

private:
    std::shared_ptr<Platform::IFirebaseMessaging> messaging_;
    std::shared_ptr<Platform::IAppsFlyer> appsFlyer_;
    Engine::Connection tokens_;
};

}  // namespace Bowfolk::Analytics
