/*
 * Connects the signal bus to a slingshot session and passes the events the session makes to the
 * game event tracker. Subscribing creates a fresh session, wires its sender, clock and saved
 * result, then attaches one handler per signal type; unsubscribing drops both. The handlers hold
 * little logic: they translate a signal into a session call and add what the signal lacks, such as
 * the current level or the shooter's state. The session decides whether a call is valid in its
 * present state, while the router remembers which ticket request belongs to the open block.
 */
#include "services/ads_analytics/analytics/slingshot_analytics_event_router.h"

#include <utility>

#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "framework/commands/provider.h"
#include "slingshot/contracts/i_slingshot_game_statistics.h"
#include "slingshot/contracts/i_slingshot_level_provider.h"
#include "slingshot/gameplay/slingshot_shooter.h"

namespace Bowfolk::Analytics {

namespace {

using namespace SlingshotGame;

constexpr const char* kTag = "[SlingshotAnalyticsEventRouter]";

}  // namespace

SlingshotAnalyticsEventRouter::SlingshotAnalyticsEventRouter(Engine::Injector& injector)
    : signalBus_(injector.TryGet<Engine::SignalBus>()),
      tracker_(injector.TryGet<IAnalyticsGameEventTracker>()),
      levelProvider_(injector.TryGet<ISlingshotLevelProvider>()),
      statistics_(injector.TryGet<ISlingshotGameStatistics>()),
      prefs_(injector.TryGet<Engine::Prefs>()) {
    // The clock keeps a plain pointer to the world, so the world must outlive every call of it.
    // Without a world Clock stays empty and the session reads 0.0 as the time.
    if (Engine::World* world = injector.container().world())
        Clock = [world] { return world->time().frameTimeAsDouble(); };
    // The scene's shooter registers in the mode's project-wide provider; outside the scene it is
    // empty and the attempt's distance comes from the shot's ending signals only.
    if (auto shooters = injector.TryGet<Thornvale::Core::IProvider<SlingshotShooter>>())
        Shooter = [shooters]() -> std::optional<ShooterReading> {
            // The provider is kept and its instance asked for at each reading, because the shooter
            // comes and goes with the scene. A stored shooter pointer would dangle after the scene
            // is gone.
            const SlingshotShooter* shooter = shooters->instance();
            if (!shooter) return std::nullopt;
            return ShooterReading{shooter->DistanceTravelled(), shooter->HasUsedFlightControl()};
        };
}

SlingshotAnalyticsEventRouter::~SlingshotAnalyticsEventRouter() {
    // The handlers capture this router, so they are disconnected while all its members still
    // exist. Left to member destruction, the session would go before the connections, as it is
    // declared after them.
    Unsubscribe();
}

// Needs a signal bus, which Subscribe checks before the first call. An undeclared signal costs
// only its own reports, and the remaining signals are still attached.
template <typename T>
void SlingshotAnalyticsEventRouter::Listen(std::string_view name,
                                           void (SlingshotAnalyticsEventRouter::*handler)(const T&)) {
    if (!signalBus_->IsDeclared<T>()) {
        Engine::Log::Warning("{} {} is not declared; it is not reported", kTag, name);
        return;
    }
    // The connection is the router's own, so the handler never outlives it.
    subscriptions_.push_back(
        signalBus_->Subscribe<T>([this, handler](const T& signal) { (this->*handler)(signal); }));
}

void SlingshotAnalyticsEventRouter::Subscribe() {
    // Dropping the old connections first keeps a repeated Subscribe from handling each signal
    // twice. It also discards any open visit, attempt or block without reporting its end.
    Unsubscribe();
    session_.emplace();
    const std::string lastResult = prefs_ ? prefs_->GetString(LastLevelResultKey) : std::string();
    // The callbacks look up Clock, the tracker and the preferences when they run, so a Clock
    // replaced after Subscribe still takes effect. They capture this router, which is sound
    // because the session is its own member.
    session_->Initialize([this](const std::string& name,
                                GameEventParameters& parameters) { TrackGameEvent(name, parameters); },
                         [this] { return Clock ? Clock() : 0.0; }, lastResult,
                         [this](const std::string& result) {
                             if (!prefs_) return;
                             prefs_->SetString(LastLevelResultKey, result);
                             prefs_->Save();
                         });
    // Checked only after the session is set up, so session() is available even when no signal can
    // reach it.
    if (!signalBus_) {
        Engine::Log::Warning("{} No signal bus: no slingshot event is reported", kTag);
        return;
    }
    Listen<SlingshotSceneLoaded>("SlingshotSceneLoaded", &SlingshotAnalyticsEventRouter::OnSceneLoaded);
    Listen<SlingshotStuntmanLaunched>("SlingshotStuntmanLaunched",
                                      &SlingshotAnalyticsEventRouter::OnStuntmanLaunched);
    Listen<SlingshotLevelCompleting>("SlingshotLevelCompleting",
                                     &SlingshotAnalyticsEventRouter::OnLevelCompleting);
    Listen<SlingshotLevelFailing>("SlingshotLevelFailing", &SlingshotAnalyticsEventRouter::OnLevelFailing);
    Listen<SlingshotAttemptLeaving>("SlingshotAttemptLeaving",
                                    &SlingshotAnalyticsEventRouter::OnAttemptLeaving);
    Listen<SlingshotExited>("SlingshotExited", &SlingshotAnalyticsEventRouter::OnExited);
    Listen<SlingshotApplicationPauseChanged>("SlingshotApplicationPauseChanged",
                                             &SlingshotAnalyticsEventRouter::OnPauseChanged);
    Listen<SlingshotUpgradePurchased>("SlingshotUpgradePurchased",
                                      &SlingshotAnalyticsEventRouter::OnUpgradePurchased);
    Listen<SlingshotTicketOfferOpened>("SlingshotTicketOfferOpened",
                                       &SlingshotAnalyticsEventRouter::OnTicketOfferOpened);
    Listen<SlingshotTicketOfferClosed>("SlingshotTicketOfferClosed",
                                       &SlingshotAnalyticsEventRouter::OnTicketOfferClosed);
    Listen<OfferAnalyticsEvent>("OfferAnalyticsEvent", &SlingshotAnalyticsEventRouter::OnOfferAnalyticsEvent);
}

void SlingshotAnalyticsEventRouter::Unsubscribe() {
    subscriptions_.clear();
    session_.reset();
}

void SlingshotAnalyticsEventRouter::TrackGameEvent(const std::string& eventName,
                                                   GameEventParameters& parameters) {
    if (tracker_) tracker_->TrackGameEvent(tags_, eventName, parameters);
}

void SlingshotAnalyticsEventRouter::Tick() {
    // The shooter is read only while an attempt is open, so flight outside an attempt leaves the
    // stored distance alone. An absent shooter also leaves it at its last value.
    if (!session_ || !session_->HasAttempt() || !Shooter) return;
    if (const std::optional<ShooterReading> shooter = Shooter())
        session_->UpdateDistance(shooter->DistanceTravelled);
}

int32_t SlingshotAnalyticsEventRouter::CurrentLevel() const {
    // Without a level provider, reports fall back to level 1.
    return levelProvider_ ? levelProvider_->CurrentLevelNumber() : 1;
}

bool SlingshotAnalyticsEventRouter::ShooterUsedFlightControl() const {
    if (!Shooter) return false;
    const std::optional<ShooterReading> shooter = Shooter();
    return shooter && shooter->HasUsedFlightControl;
}

void SlingshotAnalyticsEventRouter::OnSceneLoaded(const SlingshotSceneLoaded&) {
    if (session_) session_->Enter(CurrentLevel());
}

void SlingshotAnalyticsEventRouter::OnStuntmanLaunched(const SlingshotStuntmanLaunched& signal) {
    if (!session_) return;
    session_->BeginAttempt(signal.LevelNumber(), signal.LevelName(), signal.LevelLoop(),
                           signal.TotalAttempts(), signal.AttemptCount(), signal.LevelDistance());
}

void SlingshotAnalyticsEventRouter::OnLevelCompleting(const SlingshotLevelCompleting& signal) {
    if (session_) session_->Finish("win", signal.Distance(), signal.FlightControlUsed());
}

void SlingshotAnalyticsEventRouter::OnLevelFailing(const SlingshotLevelFailing& signal) {
    if (session_) session_->Finish("lose", signal.Distance(), signal.FlightControlUsed());
}

void SlingshotAnalyticsEventRouter::OnAttemptLeaving(const SlingshotAttemptLeaving&) {
    if (!session_) return;
    // Leaving carries no distance in its signal, so the shooter is read once more here. Otherwise
    // the attempt would end with the distance of the last frame's tick.
    Tick();
    session_->LeaveAttempt(ShooterUsedFlightControl());
}

void SlingshotAnalyticsEventRouter::OnExited(const SlingshotExited&) {
    if (!session_) return;
    // The shooter is asked only when an attempt is open, since the flag is used just for closing
    // that attempt. The distance is the last one stored, as no fresh reading is taken here.
    session_->Exit(session_->HasAttempt() && ShooterUsedFlightControl());
}

void SlingshotAnalyticsEventRouter::OnPauseChanged(const SlingshotApplicationPauseChanged& signal) {
    if (session_) session_->SetPaused(signal.Paused());
}

void SlingshotAnalyticsEventRouter::OnUpgradePurchased(const SlingshotUpgradePurchased& signal) {
    if (!session_) return;
    // The listed types return from inside the switch, so only a value outside them reaches the
    // error below.
    switch (signal.Type()) {
        case SlingshotUpgradeType::LaunchForce:
            session_->Upgrade("launch_force", signal.Level());
            return;
        case SlingshotUpgradeType::Aerodynamics:
            session_->Upgrade("aerodynamics", signal.Level());
            return;
        case SlingshotUpgradeType::Income:
            session_->Upgrade("income", signal.Level());
            return;
        case SlingshotUpgradeType::Jetpack:
            return;  // the jetpack's upgrades are not reported
    }
    Engine::Log::Error("{} Type: {} is no slingshot upgrade; nothing is reported", kTag,
                       static_cast<int32_t>(signal.Type()));
}

void SlingshotAnalyticsEventRouter::OnTicketOfferOpened(const SlingshotTicketOfferOpened& signal) {
    // While a block is open, a further offer must not replace the remembered request id, or the
    // closing of the first offer would no longer match.
    if (!session_ || session_->HasBlock()) return;
    const int32_t level = CurrentLevel();
    blockRequestId_ = signal.RequestId();
    // The blocked try is counted as the one after those recorded: 4 recorded attempts give 5, and
    // missing statistics give 1.
    blockId_ = session_->Block(level, (statistics_ ? statistics_->GetAttempts(level) : 0) + 1);
}

void SlingshotAnalyticsEventRouter::OnTicketOfferClosed(const SlingshotTicketOfferClosed& signal) {
    // The request id is not cleared when a block ends. A close that follows a purchase therefore
    // still matches here, and the session ignores it because no block is open.
    if (!session_ || signal.RequestId() != blockRequestId_) return;
    session_->ResolveBlock(blockId_, signal.Unavailable() ? "unavailable" : "declined", "", "", "");
}

void SlingshotAnalyticsEventRouter::OnOfferAnalyticsEvent(const OfferAnalyticsEvent& signal) {
    // The session gets a plain pointer, which it uses only during this call.
    if (session_) session_->OnOffer(signal.Context.get(), signal.Action);
}

}  // namespace Bowfolk::Analytics
