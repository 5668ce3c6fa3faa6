#pragma once
// Frames of a test world whose saves are written by the worker pool: each frame first lets the
// pool finish, so a write asked for in one frame has landed by the next. Shared by the worlds
// that check purchases and upgrades against the saves.
#include <functional>

#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/routines/task.h"
#include "engine/routines/worker_pool.h"
#include "persistence/saves/save_worker.h"
#include "persistence/saves/start_processing_saves_command.h"
#include "persistence/saves/try_unblock_saves_command.h"
#include "persistence/saves/wait_and_apply_save_command.h"

namespace SaveTesting {

inline void Frame(Engine::World& world) {
    world.GetOrCreateSystem<Engine::WorkerPool>().WaitIdle();
    world.Frame();
}

// Frames until `done` holds (checked before each), at most `frames`; true when it held.
inline bool PumpUntil(Engine::World& world, const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        Frame(world);
    }
    return done();
}

// Frames until every save handed to the worker is on disk.
inline bool WaitForWrites(Engine::World& world, Engine::DiContainer& container, int frames) {
    auto worker = std::dynamic_pointer_cast<Thornvale::Saves::SaveWorker>(
        container.TryResolve<Thornvale::Saves::ISaveWorker>());
    if (!worker) return true;
    // A save asked for this frame is handed over in its late tick.
    Frame(world);
    return PumpUntil(
        world, [&] { return worker->pendingCount() == 0; }, frames);
}

template <typename TCommand>
bool RunCommand(Engine::World& world, Engine::DiContainer& container, int frames) {
    auto command = container.Instantiate<TCommand>();
    Engine::Task<void> task = command->ExecuteAsync();
    return PumpUntil(
               world, [&] { return task.IsCompleted(); }, frames) &&
           task.IsCompletedSuccessfully();
}

// The start-up's save steps, in the order the boot runs them: load, apply, unblock.
inline bool StartSaves(Engine::World& world, Engine::DiContainer& container, int frames) {
    namespace Saves = Thornvale::Saves;
    return RunCommand<Saves::StartProcessingSavesCommand>(world, container, frames) &&
           RunCommand<Saves::WaitAndApplySaveCommand>(world, container, frames) &&
           RunCommand<Saves::TryUnblockSavesCommand>(world, container, frames);
}

}  // namespace SaveTesting
