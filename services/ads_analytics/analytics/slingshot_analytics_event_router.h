#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/connection.h"
#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"
#include "framework/game/neighbour_signals.h"
#include "persistence/configs/analytics_game_event_tracker.h"
#include "services/ads_analytics/analytics/analytic_events_router.h"
#include "services/ads_analytics/analytics/slingshot_analytics_session.h"
#include "slingshot/contracts/slingshot_signals.h"

namespace Engine {
class Prefs;
class SignalBus;
class World;
}  // namespace Engine
namespace SlingshotGame {
class ISlingshotLevelProvider;
class ISlingshotGameStatistics;
}  // namespace SlingshotGame

namespace Bowfolk::Analytics {

// Turns the slingshot mode's signals and its ticket-offer records into the session's events, sent
// through the game event tracker with the tag "am". One for the application, so a visit outlives
// the mode's scene; each frame it reads the open attempt's distance off the scene's shooter.
class SlingshotAnalyticsEventRouter final : public Thornvale::Analytics::EventRouters::AnalyticEventsRouter,
                                            public Engine::ITickable {
public:
    static constexpr std::string_view LastLevelResultKey = "Analytics.Slingshot.LastLevelResult";

    // What the router reads of the scene's shooter.
    struct ShooterReading {
        float DistanceTravelled = 0.0f;
        bool HasUsedFlightControl = false;
    };
    // The shooter of the mode's scene, or none outside it.
    using ShooterProvider = std::function<std::optional<ShooterReading>()>;

    explicit SlingshotAnalyticsEventRouter(Engine::Injector& injector);
    ~SlingshotAnalyticsEventRouter() override;

    void Tick() override;

    // Reads the shooter the mode's scene registers; none outside that scene. A test may give its own.
    ShooterProvider Shooter;
    // The world's game clock unless a test gives its own.
    std::function<double()> Clock;

    // None before Subscribe and after Unsubscribe.
    const SlingshotAnalyticsSession* session() const { return session_ ? &*session_ : nullptr; }

protected:
    void Subscribe() override;
    void Unsubscribe() override;

private:
    template <typename T>
    void Listen(std::string_view name, void (SlingshotAnalyticsEventRouter::*handler)(const T&));
    void TrackGameEvent(const std::string& eventName, GameEventParameters& parameters);
    int32_t CurrentLevel() const;
    bool ShooterUsedFlightControl() const;

    void OnSceneLoaded(const SlingshotGame::SlingshotSceneLoaded& signal);
    void OnStuntmanLaunched(const SlingshotGame::SlingshotStuntmanLaunched& signal);
    void OnLevelCompleting(const SlingshotGame::SlingshotLevelCompleting& signal);
    void OnLevelFailing(const SlingshotGame::SlingshotLevelFailing& signal);
    void OnAttemptLeaving(const SlingshotGame::SlingshotAttemptLeaving& signal);
    void OnExited(const SlingshotGame::SlingshotExited& signal);
    void OnPauseChanged(const SlingshotGame::SlingshotApplicationPauseChanged& signal);
    void OnUpgradePurchased(const SlingshotGame::SlingshotUpgradePurchased& signal);
    void OnTicketOfferOpened(const SlingshotGame::SlingshotTicketOfferOpened& signal);
    void OnTicketOfferClosed(const SlingshotGame::SlingshotTicketOfferClosed& signal);
    void OnOfferAnalyticsEvent(const OfferAnalyticsEvent& signal);

    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<IAnalyticsGameEventTracker> tracker_;
    std::shared_ptr<SlingshotGame::ISlingshotLevelProvider> levelProvider_;
    std::shared_ptr<SlingshotGame::ISlingshotGameStatistics> statistics_;
    std::shared_ptr<Engine::Prefs> prefs_;

    const std::vector<std::string> tags_{"am"};
    std::vector<Engine::Connection> subscriptions_;
    std::optional<SlingshotAnalyticsSession> session_;
    std::string blockRequestId_;
    int32_t blockId_ = 0;
};

}  // namespace Bowfolk::Analytics
