/*
 * Forwards to the free functions, passing this component as the host where one is needed.
 */
#include "engine/routines/coroutine_host.h"

#include "engine/core/world.h"
#include "engine/routines/routine_scheduler.h"

namespace Engine {

Coroutine CoroutineHost::StartCoroutine(Routine routine) {
    return Engine::StartCoroutine(*this, std::move(routine));
}

void CoroutineHost::StopCoroutine(const Coroutine& coroutine) {
    // Unqualified, the name would find this member and recurse.
    Engine::StopCoroutine(coroutine);
}

void CoroutineHost::StopAllCoroutines() {
    Engine::StopAllCoroutines(*this);
}

size_t CoroutineHost::runningCount() const {
    auto* scheduler = world().TryGetSystem<RoutineScheduler>();
    // Counting does not create a scheduler; without one the answer is 0.
    return scheduler ? scheduler->RunningCountOn(*this) : 0;
}

}  // namespace Engine
