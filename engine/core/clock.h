#pragma once
#include <cstdint>
#include <memory>

namespace Engine {

// Ticks are 100-nanosecond units since 0001-01-01 00:00:00, the game's date-time unit.
inline constexpr int64_t kTicksPerSecond = 10'000'000;
// Ticks from 0001-01-01 to the Unix epoch 1970-01-01.
inline constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// The device's clocks. Nothing in the game reads the wall clock directly: a headless run
// or a test gets a VirtualClock it advances itself, a window gets the RealClock.
class IClock {
public:
    virtual ~IClock() = default;
    // Seconds since the clock started; never goes backwards.
    virtual double RealtimeSinceStartup() const = 0;
    // Device UTC time in ticks.
    virtual int64_t UtcNowTicks() const = 0;
    // Offset of the device time zone from UTC at the given UTC time, in seconds.
    virtual int64_t UtcOffsetSeconds(int64_t utcTicks) const = 0;
    int64_t LocalNowTicks() const {
        const int64_t utc = UtcNowTicks();
        return utc + UtcOffsetSeconds(utc) * kTicksPerSecond;
    }
    // A monotonic stopwatch in ticks, independent of device time changes.
    virtual int64_t StopwatchTicks() const = 0;
    // Moves a virtual clock forward; a real clock ignores it. The world calls this on
    // headless frames so that all clocks agree with the fixed frame delta.
    virtual void Advance(double /*seconds*/) {}
    virtual bool IsVirtual() const { return false; }
};

// A clock that moves only when told: deterministic runs and tests.
class VirtualClock final : public IClock {
public:
    // Starts at 2025-01-01 00:00:00 UTC in a UTC zone unless told otherwise.
    explicit VirtualClock(int64_t startUtcTicks = kUnixEpochTicks + 1'735'689'600LL * kTicksPerSecond,
                          int64_t zoneOffsetSeconds = 0)
        : utcTicks_(startUtcTicks), zoneOffsetSeconds_(zoneOffsetSeconds) {}

    double RealtimeSinceStartup() const override {
        return static_cast<double>(elapsedTicks_) / kTicksPerSecond;
    }
    int64_t UtcNowTicks() const override { return utcTicks_; }
    int64_t UtcOffsetSeconds(int64_t) const override { return zoneOffsetSeconds_; }
    int64_t StopwatchTicks() const override { return elapsedTicks_; }
    void Advance(double seconds) override;
    bool IsVirtual() const override { return true; }

    // Changes the device time (as a player changing the phone's clock would); the
    // stopwatch and real time since start-up do not move.
    void SetUtcNowTicks(int64_t ticks) { utcTicks_ = ticks; }
    void SetZoneOffsetSeconds(int64_t seconds) { zoneOffsetSeconds_ = seconds; }

private:
    int64_t utcTicks_;
    int64_t zoneOffsetSeconds_;
    int64_t elapsedTicks_ = 0;
    double elapsedSeconds_ = 0.0;  // ticks derive from the exact sum, so many small steps do not drift
};

// The machine's clocks: steady clock for real time, system clock and zone for dates.
class RealClock final : public IClock {
public:
    RealClock();
    double RealtimeSinceStartup() const override;
    int64_t UtcNowTicks() const override;
    int64_t UtcOffsetSeconds(int64_t utcTicks) const override;
    int64_t StopwatchTicks() const override;

private:
    int64_t startNs_;
};

}  // namespace Engine
