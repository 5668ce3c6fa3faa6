/*
 * Routes the free functions to the world's RoutineScheduler; starting creates it if needed, while
 * StopAllCoroutines only looks it up.
 */
#include "engine/routines/coroutine.h"

#include "engine/core/world.h"
#include "engine/routines/routine_scheduler.h"

namespace Engine {

Coroutine StartCoroutine(Component& host, Routine routine) {
    return host.world().GetOrCreateSystem<RoutineScheduler>().Start(host, std::move(routine));
}

void StopCoroutine(const Coroutine& coroutine) {
    const auto& record = coroutine.record();
    // An empty or ended handle, or one without a scheduler, is ignored.
    if (record && !record->ended && record->scheduler) record->scheduler->Stop(coroutine);
}

void StopAllCoroutines(Component& host) {
    if (auto* scheduler = host.world().TryGetSystem<RoutineScheduler>()) scheduler->StopAll(host);
}

}  // namespace Engine
