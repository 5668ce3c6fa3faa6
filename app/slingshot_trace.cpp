/*
 * Connects the slingshot mode's signals to the trace file, choosing for each one what goes into
 * its line. Attach subscribes once per container, and from then on lines are written as the
 * signals fire, in that order and not in the order listed here. Three small fillers are shared by
 * the signals with the same payload, and the others have their own. The level number comes from
 * the container's level provider, not from the signal.
 */
#include "app/slingshot_trace.h"

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "slingshot/contracts/i_slingshot_jetpack_service.h"
#include "slingshot/contracts/i_slingshot_level_provider.h"
#include "slingshot/contracts/slingshot_signals.h"

namespace Bowfolk {

SlingshotTrace::SlingshotTrace(Engine::World& world, std::filesystem::path file)
    : SignalTraceOf(world, std::move(file), "SlingshotTrace") {}

void SlingshotTrace::Attach(Engine::DiContainer& container) {
    using namespace SlingshotGame;
    // Resolved before subscribing, so the level is available from the first signal on. Attaching
    // to another container replaces it, and the fillers subscribed earlier then read the new
    // provider too, since they go through this.
    levels_ = container.TryResolve<ISlingshotLevelProvider>();
    Engine::SignalBus& bus = container.signalBus();
    // The generic second parameter lets one filler serve signals of different types. With this
    // one, a line holds just the frame, the time and the name.
    auto none = [](Json&, const auto&) {};
    // Runs when the signal fires, so it records the level current at that moment, not the one at
    // the time of attaching.
    auto level = [this](Json& j, const auto&) { j["level"] = LevelNumber(); };
    // Takes the interface that the completing and the failing signal share, so both endings are
    // written with the same members.
    auto ending = [](Json& j, const ISlingshotLevelEnding& s) {
        j["distance"] = s.Distance();
        j["flightControlUsed"] = s.FlightControlUsed();
    };
    // Trace passes over a signal that the bus does not declare, so a container with only some of
    // them can still be traced.
    Trace<SlingshotSceneLoaded>(bus, "SlingshotSceneLoaded", none);
    Trace<SlingshotSwitchToMenu>(bus, "SlingshotSwitchToMenu", none);
    Trace<SlingshotLevelCreated>(bus, "SlingshotLevelCreated", level);
    Trace<SlingshotLevelStarted>(bus, "SlingshotLevelStarted", level);
    Trace<SlingshotStuntmanLaunched>(bus, "SlingshotStuntmanLaunched",
                                     [](Json& j, const SlingshotStuntmanLaunched& s) {
                                         j["levelNumber"] = s.LevelNumber();
                                         j["levelName"] = s.LevelName();
                                         j["levelLoop"] = s.LevelLoop();
                                         j["totalAttempts"] = s.TotalAttempts();
                                         j["attemptCount"] = s.AttemptCount();
                                         j["levelDistance"] = s.LevelDistance();
                                     });
    Trace<SlingshotTicketOfferRequested>(bus, "SlingshotTicketOfferRequested", none);
    Trace<SlingshotStuntmanFinished>(bus, "SlingshotStuntmanFinished", none);
    Trace<SlingshotShotSettled>(bus, "SlingshotShotSettled", none);
    Trace<SlingshotLevelCompleting>(bus, "SlingshotLevelCompleting", ending);
    Trace<SlingshotLevelFailing>(bus, "SlingshotLevelFailing", ending);
    Trace<SlingshotLevelCompleted>(bus, "SlingshotLevelCompleted", level);
    Trace<SlingshotLevelFailed>(bus, "SlingshotLevelFailed", level);
    Trace<SlingshotAttemptLeaving>(bus, "SlingshotAttemptLeaving", none);
    Trace<SlingshotExited>(bus, "SlingshotExited", none);
    Trace<SlingshotApplicationPauseChanged>(
        bus, "SlingshotApplicationPauseChanged",
        [](Json& j, const SlingshotApplicationPauseChanged& s) { j["paused"] = s.Paused(); });
    Trace<SlingshotUpgradePurchased>(bus, "SlingshotUpgradePurchased",
                                     [](Json& j, const SlingshotUpgradePurchased& s) {
                                         // Written as the enum's number, so reordering the enum's
                                         // values would change what existing traces mean.
                                         j["type"] = static_cast<int>(s.Type());
                                         j["level"] = s.Level();
                                     });
    Trace<SlingshotTicketOfferOpened>(
        bus, "SlingshotTicketOfferOpened",
        [](Json& j, const SlingshotTicketOfferOpened& s) { j["requestId"] = s.RequestId(); });
    // The boost has no signal of its own: its service's event stands in for one.
    if (auto jetpack = container.TryResolve<ISlingshotJetpackService>())
        TraceEvent(jetpack->ActiveChanged(), "SlingshotJetpackActiveChanged",
                   [](Json& j, bool active) { j["active"] = active; });
    // requestId is written for the opening and the closing alike, so a reader can pair the two
    // lines.
    Trace<SlingshotTicketOfferClosed>(bus, "SlingshotTicketOfferClosed",
                                      [](Json& j, const SlingshotTicketOfferClosed& s) {
                                          j["requestId"] = s.RequestId();
                                          j["unavailable"] = s.Unavailable();
                                      });
}

// Gives 0 when the container had no level provider, so the member is present in the line either
// way.
int SlingshotTrace::LevelNumber() const {
    return levels_ ? levels_->CurrentLevelNumber() : 0;
}

}  // namespace Bowfolk
