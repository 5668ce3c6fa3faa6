#pragma once
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/core/connection.h"
#include "engine/core/fwd.h"

namespace Bowfolk {

// The frame-time trace of --frame-times: one JSON line per frame with its number, the game time at
// its end, the wall time it took from the end of the frame before (everything the frame did,
// drawing and the window's wait included), the CPU time the frame thread spent in it, the page
// faults it took (first touches of memory the process had not used), and the
// active scene, so a reader can take the frames after the battle scene is up. A frame whose wall
// time is far above its CPU time waited: for a worker (a headless frame waits for the pool's jobs,
// a save's disk syncs among them) or for a machine busy with other work. Written as the run goes,
// so a run cut short keeps what it played.
class FrameTimes {
public:
    // False from ok() when the file cannot be opened (one error line).
    FrameTimes(Engine::World& world, const std::filesystem::path& file);
    ~FrameTimes();
    FrameTimes(const FrameTimes&) = delete;
    FrameTimes& operator=(const FrameTimes&) = delete;

    bool ok() const { return out_ != nullptr; }

private:
    void EndOfFrame();

    Engine::World* world_;
    std::FILE* out_ = nullptr;
    std::chrono::steady_clock::time_point last_;
    double lastCpuMs_ = 0.0;
    long lastFaults_ = 0;
    Engine::Connection hook_;
};

}  // namespace Bowfolk
