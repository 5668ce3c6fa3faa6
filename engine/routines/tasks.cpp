/*
 * Offers the free functions for waiting: Delay and NextFrame forward to the world's TaskTimers,
 * created on first use, and WhenAll joins a list of tasks into one.
 */
#include "engine/routines/tasks.h"

#include "engine/core/world.h"

namespace Engine::Tasks {

Task<void> Delay(World& world, float seconds, DelayType type, CancellationToken token) {
    return world.GetOrCreateSystem<TaskTimers>().Delay(seconds, type, std::move(token));
}

Task<void> NextFrame(World& world, CancellationToken token) {
    return world.GetOrCreateSystem<TaskTimers>().NextFrame(std::move(token));
}

Task<void> WhenAll(std::vector<Task<void>> tasks) {
    std::exception_ptr firstFault;
    bool canceled = false;
    for (auto& task : tasks) {
        try {
            // Tasks are awaited one after another, and a failure does not end the loop, so the
            // result waits for the slowest task.
            co_await task;
        } catch (const OperationCanceled&) {
            canceled = true;
        } catch (...) {
            if (!firstFault) firstFault = std::current_exception();
        }
    }
    // A fault outranks a cancellation: with one task canceled and a later one faulted, the fault
    // is thrown.
    if (firstFault) std::rethrow_exception(firstFault);
    if (canceled) throw OperationCanceled();
}

}  // namespace Engine::Tasks
