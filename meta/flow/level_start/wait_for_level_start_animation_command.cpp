/*
 * Holds a flow for a fixed time, or until the level starts again if that comes sooner. Execute
 * takes the lock, listens for LevelStarted and starts a coroutine; the timer and the signal are
 * the two ways out, and both drop the subscription before they unlock.
 */
#include "meta/flow/level_start/wait_for_level_start_animation_command.h"

#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/routines/routine.h"
#include "engine/routines/routine_waits.h"
#include "framework/game/level_signals.h"
#include "framework/services/i_coroutine_provider.h"

namespace Bowfolk::LevelFlow {

namespace {

// Holds the command until the animation is over; a stale command's late unlock changes nothing.
Engine::Routine ReleaseAfterAnimation(std::shared_ptr<Thornvale::Core::ICommand> owner,
                                      WaitForLevelStartAnimationCommand* command,
                                      Engine::Connection* restarted) {
    // Both raw pointers outlive the wait because owner, kept in the coroutine's frame, holds the
    // command that they lead into.
    co_await Engine::WaitForSeconds{WaitForLevelStartAnimationCommand::kStartAnimationSeconds};
    restarted->Disconnect();
    command->Unlock();
    // Comes last: this may destroy the command, so neither pointer may be used after it.
    owner.reset();
}

}  // namespace

void WaitForLevelStartAnimationCommand::Inject(Engine::Injector& injector) {
    coroutineProvider_ = injector.TryGet<Thornvale::Utils::ICoroutineProvider>();
    signalBus_ = injector.TryGet<Engine::SignalBus>();
}

void WaitForLevelStartAnimationCommand::Execute() {
    if (!coroutineProvider_) {
        // Without a timer the flow would hang for good; better to go on unanimated.
        Engine::Log::Error(
            "[WaitForLevelStartAnimationCommand] No coroutine provider; the flow goes on at once");
        return;
    }
    // The lock comes before both things that can release it. Without a signal bus only the timer
    // does.
    Lock();
    if (signalBus_)
        restarted_ = signalBus_->Subscribe<::Bowfolk::Signals::LevelStarted>([this] { OnLevelRestarted(); });
    coroutineProvider_->StartCoroutine(ReleaseAfterAnimation(shared_from_this(), this, &restarted_));
}

void WaitForLevelStartAnimationCommand::OnLevelRestarted() {
    restarted_.Disconnect();
    Cancel(false);
    Unlock();
}

}  // namespace Bowfolk::LevelFlow
