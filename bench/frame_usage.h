#pragma once
// What one frame cost the thread that ran it, beyond its wall time: its processor time, the page
// faults it took and the times it gave up the processor, waiting on something (a lock, the disk)
// or taken off it by the machine's other work. The worst frame's figures say whether that frame
// did more work, waited, or only ran on a busy machine.
#include <sys/resource.h>
#include <time.h>

#include <chrono>
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

namespace BenchSupport {

struct ThreadUsage {
    std::chrono::steady_clock::time_point wall;
    double cpuSeconds = 0.0;
    int64_t minorFaults = 0;
    int64_t majorFaults = 0;
    int64_t waits = 0;        // voluntary context switches: the thread blocked
    int64_t preemptions = 0;  // involuntary ones: the machine ran something else

    static ThreadUsage Now() {
        ThreadUsage usage;
        timespec cpu{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        rusage counts{};
        getrusage(RUSAGE_THREAD, &counts);
        usage.wall = std::chrono::steady_clock::now();
        usage.cpuSeconds = static_cast<double>(cpu.tv_sec) + 1e-9 * static_cast<double>(cpu.tv_nsec);
        usage.minorFaults = counts.ru_minflt;
        usage.majorFaults = counts.ru_majflt;
        usage.waits = counts.ru_nvcsw;
        usage.preemptions = counts.ru_nivcsw;
        return usage;
    }
};

// One frame's cost: the difference of two readings.
struct FrameUsage {
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;
    int64_t minorFaults = 0;
    int64_t majorFaults = 0;
    int64_t waits = 0;
    int64_t preemptions = 0;

    static FrameUsage Between(const ThreadUsage& from, const ThreadUsage& to) {
        return {std::chrono::duration<double>(to.wall - from.wall).count(), to.cpuSeconds - from.cpuSeconds,
                to.minorFaults - from.minorFaults, to.majorFaults - from.majorFaults, to.waits - from.waits,
                to.preemptions - from.preemptions};
    }
};

// The slowest frame of a run by wall time, with what it cost, and the slowest by processor time.
struct WorstFrame {
    FrameUsage frame;
    int64_t index = -1;
    double worstCpuSeconds = 0.0;

    // True when the frame is the slowest so far, for a caller that keeps more of it.
    bool Add(const FrameUsage& usage, int64_t frameIndex) {
        if (usage.cpuSeconds > worstCpuSeconds) worstCpuSeconds = usage.cpuSeconds;
        if (index >= 0 && usage.wallSeconds <= frame.wallSeconds) return false;
        frame = usage;
        index = frameIndex;
        return true;
    }

    // worst_us and worst_cpu_us, then the worst frame's own processor time, faults, waits and
    // preemptions and which frame of the run it was.
    void Report(benchmark::State& state) const {
        state.counters["worst_us"] = frame.wallSeconds * 1e6;
        state.counters["worst_cpu_us"] = worstCpuSeconds * 1e6;
        state.counters["worst_frame_cpu_us"] = frame.cpuSeconds * 1e6;
        state.counters["worst_frame_faults"] = static_cast<double>(frame.minorFaults + frame.majorFaults);
        state.counters["worst_frame_waits"] = static_cast<double>(frame.waits);
        state.counters["worst_frame_preemptions"] = static_cast<double>(frame.preemptions);
        state.counters["worst_frame_index"] = static_cast<double>(index);
    }
};

}  // namespace BenchSupport
