/*
 * Gates the input of an attempt and announces its start once. PrepareAttempt opens the gate and
 * rearms the announcement, TryStartAttempt fires the signal on the first accepted touch, and
 * EndAttempt closes the gate again. Two flags carry this state between the calls, while the
 * shooter is fetched through its provider at each use and may be absent.
 */
#include "slingshot/stand_ins/slingshot_attempt_starter.h"

#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "framework/commands/provider.h"
#include "slingshot/contracts/slingshot_signals.h"
#include "slingshot/gameplay/slingshot_shooter.h"

namespace SlingshotGame {

void SlingshotAttemptStarter::Inject(Engine::Injector& injector) {
    Shooter_ = injector.TryGet<Thornvale::Core::IProvider<SlingshotShooter>>();
    SignalBus_ = &injector.container().signalBus();
}

void SlingshotAttemptStarter::Use(std::shared_ptr<Thornvale::Core::IProvider<SlingshotShooter>> shooter,
                                  Engine::SignalBus* bus) {
    Shooter_ = std::move(shooter);
    SignalBus_ = bus;
}

// Null both without a provider and while the provider has no instance, so callers need just one
// check.
SlingshotShooter* SlingshotAttemptStarter::Shooter() const {
    return Shooter_ ? Shooter_->instance() : nullptr;
}

void SlingshotAttemptStarter::PrepareAttempt() {
    accepting_ = true;
    started_ = false;
    if (SlingshotShooter* shooter = Shooter()) shooter->ResetAttempt();
}

// An open gate is not enough: the shooter must exist and report itself ready, so a touch can be
// refused between PrepareAttempt and that moment.
bool SlingshotAttemptStarter::AcceptsInput() const {
    const SlingshotShooter* shooter = Shooter();
    return accepting_ && shooter && shooter->IsInputReady();
}

// True means the touch may go on, not that it started the attempt: a second touch in the same
// attempt also gets true, but fires nothing.
bool SlingshotAttemptStarter::TryStartAttempt() {
    if (!AcceptsInput()) return false;
    if (!started_) {
        // Set before the signal goes out, so a listener that calls back in here can't announce the
        // attempt twice.
        started_ = true;
        if (SignalBus_) SignalBus_->Fire<SlingshotLevelStarted>();
    }
    return true;
}

}  // namespace SlingshotGame
