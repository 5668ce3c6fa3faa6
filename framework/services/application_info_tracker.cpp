/*
 * Keeps the first-launch flag up through start-up and lowers it when TechnicalInitializationFinish
 * arrives. Initialize has to run before that signal fires; otherwise the handler misses it and the
 * flag stays true for the next launch.
 */
#include "framework/services/application_info_tracker.h"

#include <utility>

#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "framework/boot/startup_signals.h"

namespace Thornvale::Utils {

ApplicationInfoTracker::ApplicationInfoTracker(Engine::Injector& injector)
    : ApplicationInfoTracker(injector.Get<Engine::SignalBus>(), *injector.Get<Engine::Prefs>()) {}

ApplicationInfoTracker::ApplicationInfoTracker(std::shared_ptr<Engine::SignalBus> signalBus,
                                               Engine::Prefs& prefs)
    : signalBus_(std::move(signalBus)), isFirstLaunch_(prefs, "IsFirstLaunch", true) {}

void ApplicationInfoTracker::Initialize() {
    onTechnicalInitializationFinish_ = signalBus_->Subscribe<Bowfolk::TechnicalInitializationFinish>(
        [this] { OnTechnicalInitializationFinish(); });
}

void ApplicationInfoTracker::Dispose() {
    onTechnicalInitializationFinish_.Reset();
}

void ApplicationInfoTracker::OnTechnicalInitializationFinish() {
    // The test spares later launches a write, since the flag is already false by then.
    if (isFirstLaunch_.Value()) isFirstLaunch_.SetValue(false);
}

}  // namespace Thornvale::Utils
