#pragma once
#include <filesystem>

#include "engine/io/file_system.h"
#include "engine/routines/task.h"
#include "engine/routines/worker_pool.h"

namespace Engine {

// Reads a whole file on a worker; the result resumes the awaiting code on the main thread.
inline Task<IoValue<Bytes>> ReadAllBytesTask(WorkerPool& workers, std::filesystem::path path) {
    return workers.Run([path = std::move(path)] { return FileSystem::ReadAllBytes(path); });
}

}  // namespace Engine
