/*
 * Moves the virtual clock in whole ticks and reads the machine's clocks. Real time and the
 * stopwatch both count from the steady reading taken at construction, so changing the device date
 * does not move them.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace Engine {

void VirtualClock::Advance(double seconds) {
    // The negated comparison refuses NaN along with zero and negative steps.
    if (!(seconds > 0.0)) return;
    elapsedSeconds_ += seconds;
    // Rounding the running sum, not each step, carries fractions over: three steps of 0.4 tick
    // give totals of 0, 1 and 1.
    const auto total =
        static_cast<int64_t>(std::llround(elapsedSeconds_ * static_cast<double>(kTicksPerSecond)));
    const int64_t ticks = total - elapsedTicks_;
    elapsedTicks_ = total;
    utcTicks_ += ticks;
}

namespace {
int64_t SteadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

RealClock::RealClock() : startNs_(SteadyNs()) {}

double RealClock::RealtimeSinceStartup() const {
    return static_cast<double>(SteadyNs() - startNs_) * 1e-9;
}

int64_t RealClock::UtcNowTicks() const {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    return kUnixEpochTicks + ns / 100;
}

int64_t RealClock::UtcOffsetSeconds(int64_t utcTicks) const {
    const time_t t = static_cast<time_t>((utcTicks - kUnixEpochTicks) / kTicksPerSecond);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

int64_t RealClock::StopwatchTicks() const {
    return (SteadyNs() - startNs_) / 100;
}

}  // namespace Engine
