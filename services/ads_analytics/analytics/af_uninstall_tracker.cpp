/*
 * Forwards push tokens from Firebase Messaging to AppsFlyer. Prepare opens the one connection, and
 * each token then arrives in OnTokenReceived, which drops empty ones and passes on the rest.
 * Either service may be null: without Messaging no connection is made, and without AppsFlyer the
 * token goes no further.
 */
#include "services/ads_analytics/analytics/af_uninstall_tracker.h"

#include <exception>
#include <utility>

#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "platform/analytics/apps_flyer.h"
#include "platform/analytics/firebase.h"

namespace Bowfolk::Analytics {

namespace {

constexpr const char* kTag = "[AFUninstall]";

}  // namespace

AfUninstallTracker::AfUninstallTracker(Engine::Injector& injector)
    : AfUninstallTracker(injector.TryGet<Platform::IFirebaseMessaging>(),
                         injector.TryGet<Platform::IAppsFlyer>()) {}

AfUninstallTracker::AfUninstallTracker(std::shared_ptr<Platform::IFirebaseMessaging> messaging,
                                       std::shared_ptr<Platform::IAppsFlyer> appsFlyer)
    : messaging_(std::move(messaging)), appsFlyer_(std::move(appsFlyer)) {}

void AfUninstallTracker::Prepare() {
    // A live connection ends the call here, so tokens are not forwarded twice. If Messaging is
    // missing, no connection exists and a later call warns again.
    if (tokens_.connected()) return;
    if (!messaging_) {
        Engine::Log::Warning("{} There is no Firebase Messaging: uninstalls are not measured", kTag);
        return;
    }
    // The connection is the tracker's own, so the handler never outlives it.
    tokens_ = messaging_->TokenReceived([this](const std::string& token) { OnTokenReceived(token); });
}

void AfUninstallTracker::OnTokenReceived(const std::string& token) {
    if (token.empty()) {
        Engine::Log::Warning("{} Firebase Messaging issued an empty token; it is not passed on", kTag);
        return;
    }
    // Logs the event without the token, and does so even when AppsFlyer is absent.
    Engine::Log::Info("{} Update uninstall token", kTag);
    if (!appsFlyer_) return;
    // An exception from AppsFlyer stops here instead of reaching Messaging's callback; this token
    // is not tried again.
    try {
        appsFlyer_->updateServerUninstallToken(token);
    } catch (const std::exception& e) {
        Engine::Log::Error("{} AppsFlyer did not take the token: {}", kTag, e.what());
    }
}

}  // namespace Bowfolk::Analytics
