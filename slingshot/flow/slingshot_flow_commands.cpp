/*
 * Holds the steps that the mode's signal chains run one after another. Inject collects each step's
 * services, any of which may be absent, and Execute decides what an absence means: a step the
 * chain cannot do without throws and so ends it, while the others carry on. The result delay is
 * the one step that outlasts its Execute, by locking itself until a coroutine unlocks it.
 */
#include "slingshot/flow/slingshot_flow_commands.h"

#include <stdexcept>

#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/routines/routine.h"
#include "engine/routines/routine_waits.h"
#include "framework/commands/provider.h"
#include "framework/services/i_coroutine_provider.h"
#include "slingshot/contracts/i_slingshot_level_area_parent.h"
#include "slingshot/contracts/i_slingshot_level_provider.h"
#include "slingshot/contracts/slingshot_signals.h"
#include "slingshot/flow/slingshot_next_level_move.h"

namespace SlingshotGame {

void SlingshotCreateLevelCommand::Inject(Engine::Injector& injector) {
    LevelParentProvider = injector.TryGet<Thornvale::Core::IProvider<ISlingshotLevelAreaParent>>();
    LevelProvider = injector.TryGet<ISlingshotLevelProvider>();
}

void SlingshotCreateLevelCommand::Execute() {
    ISlingshotLevelAreaParent* parent = LevelParentProvider ? LevelParentProvider->instance() : nullptr;
    // Thrown so the sequence ends with the error logged (the chain's way to stop).
    if (!parent) throw std::runtime_error("the scene has no level area parent; no level is built");
    // Without a level provider the first level is built, the number a fresh save starts with.
    const int levelNumber = LevelProvider ? LevelProvider->CurrentLevelNumber() : 1;
    if (!parent->CreateLevel(levelNumber)) throw std::runtime_error("the level area could not be built");
}

void SlingshotLeaveAttemptCommand::Inject(Engine::Injector& injector) {
    SignalBus = injector.TryGet<Engine::SignalBus>();
}

void SlingshotLeaveAttemptCommand::Execute() {
    // Without a bus the step does nothing and the chain goes on.
    if (SignalBus) SignalBus->Fire<SlingshotAttemptLeaving>();
}

namespace {

// Holds the command until the pause is over; the sequence owns the command meanwhile.
Engine::Routine UnlockAfter(std::shared_ptr<Thornvale::Core::ICommand> owner,
                            SlingshotResultScreenDelayCommand* command, float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    // The unlock has to come before the owner is let go: the owner may be the last reference to
    // the command, and the raw pointer would then dangle.
    command->Unlock();
    owner.reset();
}

}  // namespace

void SlingshotResultScreenDelayCommand::Inject(Engine::Injector& injector) {
    CoroutineProvider = injector.TryGet<Thornvale::Utils::ICoroutineProvider>();
}

void SlingshotResultScreenDelayCommand::Execute() {
    if (!CoroutineProvider) {
        // Without a timer the result would never show; better at once than never.
        Engine::Log::Error(
            "[SlingshotResultScreenDelayCommand] No coroutine provider; the result shows at once");
        return;
    }
    // The lock is taken before the coroutine starts, so its Unlock cannot come first.
    // shared_from_this needs the command to be held by a shared_ptr already.
    Lock();
    CoroutineProvider->StartCoroutine(UnlockAfter(shared_from_this(), this, kDelaySeconds));
}

void SlingshotMoveToNextLevelCommand::Inject(Engine::Injector& injector) {
    Move = injector.TryGet<SlingshotNextLevelMove>();
}

void SlingshotMoveToNextLevelCommand::Execute() {
    if (!Move) throw std::runtime_error("no next-level move is bound; the level stays");
    Move->MoveToNextLevel();
}

}  // namespace SlingshotGame
