/*
 * Records the frame at which each start-up signal arrives and turns those records into log lines
 * and a one-line summary. Watch defers the subscribing to container start, Attach does it, and
 * Summary reads what the handlers stored.
 */
#include "framework/boot/startup_observer.h"

#include <fmt/format.h>

#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "framework/boot/initialization_completed.h"
#include "framework/boot/startup_signals.h"

namespace Bowfolk {

namespace {
// Made when the container starts; its only work is subscribing the observer then.
struct StartupWatch {};
}  // namespace

void StartupObserver::Watch(Engine::DiContainer& container) {
    // The bound value is a dummy: NonLazy has it created without anyone asking for it, and the
    // factory's side effect is the subscription. The lambda keeps this, so the observer must still
    // exist then.
    container.Bind<StartupWatch>()
        .FromMethod([this](Engine::Injector& injector) {
            Attach(injector.container().signalBus());
            return StartupWatch{};
        })
        .AsSingle()
        .NonLazy();
}

void StartupObserver::Attach(Engine::SignalBus& bus) {
    startApp_ = bus.Subscribe<StartApp>([this] {
        ++startAppCount_;
        startAppFrame_ = world_->time().frameCount();
        Engine::Log::Info("[Startup] StartApp at frame {}", *startAppFrame_);
    });
    // Another module declares this signal; without it the subscription is skipped and
    // initializationCompleted() stays false.
    if (bus.IsDeclared<InitializationCompleted>())
        initializationCompleted_ = bus.Subscribe<InitializationCompleted>(
            [this] { initializationCompletedFrame_ = world_->time().frameCount(); });
    finished_ = bus.Subscribe<TechnicalInitializationFinish>([this] {
        completedFrame_ = world_->time().frameCount();
        Engine::Log::Info("[Startup] The start-up sequence completed at frame {}", *completedFrame_);
    });
}

std::string StartupObserver::Summary() const {
    // The latest marker is tested first, since a completed run normally has startAppFrame_ set
    // too. A finish with no StartApp reads "fired 0 times at frame -1".
    if (completedFrame_)
        return fmt::format("start-up sequence completed at frame {} (StartApp fired {} time{} at frame {})",
                           *completedFrame_, startAppCount_, startAppCount_ == 1 ? "" : "s",
                           startAppFrame_.value_or(-1));
    if (startAppFrame_)
        return fmt::format("start-up sequence still running (StartApp fired at frame {})", *startAppFrame_);
    return "start-up sequence not started";
}

}  // namespace Bowfolk
