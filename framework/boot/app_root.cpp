/*
 * Fixes the run settings and then fires the signal that the application has started. Inject has to
 * come before Start, because Start fires on the bus that Inject stores.
 */
#include "framework/boot/app_root.h"

#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "framework/boot/startup_signals.h"

namespace Bowfolk {

void AppRoot::Inject(Engine::Injector& injector) {
    signalBus_ = injector.Get<Engine::SignalBus>();
}

void AppRoot::Start() {
    Engine::Time& time = world().time();
    time.SetRunInBackground(true);
    time.SetTargetFrameRate(kTargetFrameRate);
    world().DontDestroyOnLoad(&gameObject());
    // Without a bus the settings above still hold, but StartApp is not fired.
    if (!signalBus_) {
        Engine::Log::Error("[AppRoot] Started without a signal bus: its scene's context has not run");
        return;
    }
    signalBus_->Fire<StartApp>();
}

}  // namespace Bowfolk
