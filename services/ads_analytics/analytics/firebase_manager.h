#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/connection.h"
#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"
#include "engine/routines/task.h"
#include "platform/analytics/firebase.h"
#include "services/ads_analytics/contracts/ad_revenue_info.h"

namespace Engine {
class SignalBus;
class World;
}  // namespace Engine

namespace Bowfolk {

class IAdvertiser;

// Starts Firebase (dependency check, analytics collection, crash reporting, the build's user
// property) without holding the start-up for it, and reports every paid impression to Firebase
// Analytics as a "purchase" in USD once Firebase is up. A check that has not answered after
// kStartTimeoutSeconds of real time is one error; Firebase stays off until it answers.
class FirebaseManager final : public Engine::ITickable {
public:
    static constexpr double kStartTimeoutSeconds = 10.0;
    // Seconds of real time since some fixed point.
    using Clock = std::function<double()>;

    explicit FirebaseManager(Engine::Injector& injector);
    ~FirebaseManager() override;
    FirebaseManager(const FirebaseManager&) = delete;
    FirebaseManager& operator=(const FirebaseManager&) = delete;

    // Begins the start-up and completes at once, whatever the check does later.
    Engine::Task<void> Prepare();
    void Advertiser_RevenueReceived(const AdRevenueInfo& adRevenueInfo);
    // Watches the start limit.
    void Tick() override;

    // Firebase has started.
    bool IsReady() const { return !firebaseApp.empty(); }

    std::shared_ptr<IAdvertiser> Advertiser;
    std::shared_ptr<Engine::SignalBus> SignalBus;
    std::shared_ptr<Platform::IFirebaseApp> App;
    std::shared_ptr<Platform::IFirebaseAnalytics> FirebaseAnalytics;
    std::shared_ptr<Platform::IFirebaseCrashlytics> Crashlytics;
    // The world's real-time clock unless a test gives its own.
    Clock RealTime;

    // The default app's name; empty until the dependency check has succeeded.
    std::string firebaseApp;

private:
    void OnDependenciesChecked(Platform::FirebaseDependencyStatus status);
    double Now() const { return RealTime ? RealTime() : 0.0; }

    Engine::Connection revenueSubscription_;
    // The dependency check's continuation, held for the manager's life.
    Engine::Connection initTask_;
    std::optional<double> checkStartedAt_;
    bool timedOut_ = false;
    bool dropReported_ = false;
};

}  // namespace Bowfolk
