/*
 * Turns a settled shot into the level's result and a delayed signal to go on. Start subscribes to
 * the shot and ticket signals; OnSettled closes input, registers the distance, reads the finish
 * line and fires the Completing or Failing signal. A coroutine then waits and fires the matching
 * Completed or Failed signal. The result is worked out once and handed to the coroutine, since the
 * finish is reset in the meantime.
 */
#include "slingshot/stand_ins/slingshot_game_flow_controller.h"

#include <optional>

#include "engine/core/ref.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/routine.h"
#include "engine/routines/routine_waits.h"
#include "framework/commands/provider.h"
#include "slingshot/contracts/i_slingshot_level_area_parent.h"
#include "slingshot/contracts/i_slingshot_level_progress_service.h"
#include "slingshot/contracts/slingshot_signals.h"
#include "slingshot/gameplay/slingshot_shooter.h"
#include "slingshot/stand_ins/slingshot_attempt_starter.h"
#include "slingshot/world/slingshot_finish.h"
#include "slingshot/world/slingshot_level_area.h"

namespace SlingshotGame {

namespace {

// The result screen stands a moment, then the player goes on as from it.
Engine::Routine GoOnAfter(Engine::Ref<SlingshotGameFlowController> controller, Engine::SignalBus* bus,
                          bool completed) {
    co_await Engine::WaitForSeconds{SlingshotGameFlowController::ReturnToMenuDelay};
    // The controller may be destroyed during the wait, for instance with its scene. The Ref is
    // therefore checked after the wait, and the signal is dropped if the controller is gone.
    if (!controller.Get() || !bus) co_return;
    if (completed)
        bus->Fire<SlingshotLevelCompleted>();
    else
        bus->Fire<SlingshotLevelFailed>();
}

}  // namespace

void SlingshotGameFlowController::Inject(Engine::Injector& injector) {
    // Filled in a local and moved in whole, so services set earlier through Use are all replaced
    // and none is left over from before.
    Services s;
    s.SignalBus = &injector.container().signalBus();
    s.Shooter = injector.TryGet<Thornvale::Core::IProvider<SlingshotShooter>>();
    s.LevelParent = injector.TryGet<Thornvale::Core::IProvider<ISlingshotLevelAreaParent>>();
    s.Progress = injector.TryGet<ISlingshotLevelProgressService>();
    s.Starter = injector.TryGet<SlingshotAttemptStarter>();
    services_ = std::move(s);
}

void SlingshotGameFlowController::Start() {
    // Without a bus nothing is subscribed, though OnSettled and OnTicketOfferRequested can still
    // be called directly.
    if (!services_.SignalBus) return;
    subscriptions_.push_back(services_.SignalBus->Subscribe<SlingshotShotSettled>([this] { OnSettled(); }));
    subscriptions_.push_back(
        services_.SignalBus->Subscribe<SlingshotTicketOfferRequested>([this] { OnTicketOfferRequested(); }));
}

// Scene objects are looked up on each shot and may be missing. Without a shooter the distance is 0
// and flight control counts as unused; without a parent, level or finish the shot counts as
// failed. As an example, a 120 m shot over the finish fires SlingshotLevelCompleting with 120, and
// SlingshotLevelCompleted after ReturnToMenuDelay.
void SlingshotGameFlowController::OnSettled() {
    SlingshotShooter* shooter = services_.Shooter ? services_.Shooter->instance() : nullptr;
    ISlingshotLevelAreaParent* parent = services_.LevelParent ? services_.LevelParent->instance() : nullptr;
    SlingshotLevelArea* level = parent ? parent->Level() : nullptr;
    const float distance = shooter ? shooter->DistanceTravelled() : 0.0f;
    const bool flightControlUsed = shooter && shooter->HasUsedFlightControl();
    // Input closes before anything is announced, so no touch can begin another gesture during the
    // delay that follows.
    if (services_.Starter) services_.Starter->EndAttempt();
    // The body pose comes with issue "Slingshot last attempt".
    if (services_.Progress) services_.Progress->RegisterDistance(distance, std::nullopt);
    SlingshotFinish* finish = level ? level->Finish() : nullptr;
    // Copied to a local because ResetFinish below clears the way for the next shot, while the
    // coroutine still needs this shot's result after the wait.
    const bool completed = finish && finish->Reached();
    if (!services_.SignalBus) return;
    if (completed)
        services_.SignalBus->Fire(SlingshotLevelCompleting(distance, flightControlUsed));
    else
        services_.SignalBus->Fire(SlingshotLevelFailing(distance, flightControlUsed));
    // Has to stay below the reading of Reached; moved above it, a shot that crossed the line could
    // be judged failed.
    if (finish) finish->ResetFinish();
    (void)Engine::StartCoroutine(
        *this, GoOnAfter(Engine::Ref<SlingshotGameFlowController>(this), services_.SignalBus, completed));
}

void SlingshotGameFlowController::OnTicketOfferRequested() {
    Engine::Log::Info(
        "[SlingshotGameFlowController] No ticket for the launch; the ticket offer comes later, the "
        "aim starts over");
    // Resets the shooter alone: the starter is not called, so the attempt stays open and the
    // player can aim again without pressing Play.
    if (SlingshotShooter* shooter = services_.Shooter ? services_.Shooter->instance() : nullptr)
        shooter->ResetAttempt();
}

}  // namespace SlingshotGame
