#include "app/frame_times.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <limits>

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace Bowfolk {

namespace {

// The CPU time the calling thread has used, in milliseconds.
double ThreadCpuMs() {
    timespec spent{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent) != 0) return 0.0;
    return static_cast<double>(spent.tv_sec) * 1e3 + static_cast<double>(spent.tv_nsec) * 1e-6;
}

// The page faults the calling thread has taken without waiting for the disk: a frame that touches
// memory the process never used before pays one for every page.
long ThreadMinorFaults() {
    rusage usage{};
    if (getrusage(RUSAGE_THREAD, &usage) != 0) return 0;
    return usage.ru_minflt;
}

}  // namespace

FrameTimes::FrameTimes(Engine::World& world, const std::filesystem::path& file)
    : world_(&world), last_(std::chrono::steady_clock::now()), lastCpuMs_(ThreadCpuMs()), lastFaults_(ThreadMinorFaults()) {
    out_ = std::fopen(file.c_str(), "w");
    if (!out_) {
        Engine::Log::Error("[FrameTimes] Cannot write the frame-time trace {}", file.string());
        return;
    }
    // Last of the frame: after the tweens, the routines and the drawing.
    hook_ = world.AddHook(Engine::FramePhase::EndOfFrame, std::numeric_limits<int>::max(),
                          [this] { EndOfFrame(); });
}

FrameTimes::~FrameTimes() {
    if (out_) std::fclose(out_);
}

void FrameTimes::EndOfFrame() {
    const auto now = std::chrono::steady_clock::now();
    const double wallMs = std::chrono::duration<double, std::milli>(now - last_).count();
    last_ = now;
    const double cpuNow = ThreadCpuMs();
    const double cpuMs = std::max(0.0, cpuNow - lastCpuMs_);
    lastCpuMs_ = cpuNow;
    const long faultsNow = ThreadMinorFaults();
    const long faults = faultsNow - lastFaults_;
    lastFaults_ = faultsNow;
    const Engine::Time& time = world_->time();
    std::fprintf(out_,
                 "{\"frame\": %lld, \"time\": %.4f, \"wallMs\": %.4f, \"cpuMs\": %.4f, \"pageFaults\": %ld, "
                 "\"scene\": \"%s\"}\n",
                 static_cast<long long>(time.frameCount()), time.timeAsDouble(), wallMs, cpuMs, faults,
                 world_->activeScene().name().c_str());
}

}  // namespace Bowfolk
