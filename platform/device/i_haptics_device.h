#pragma once
#include <cstdint>

namespace Platform {

// The phone's vibrator: one-shot vibrations of a length at a strength. Main thread only.
class IHapticsDevice {
public:
    virtual ~IHapticsDevice() = default;
    // Whether the device can vibrate at all.
    virtual bool HasVibrator() const = 0;
    // Vibrates for `milliseconds` (above 0) at `amplitude` (1..255). A call out of range is
    // refused with one error line, never an exception.
    virtual void Vibrate(int64_t milliseconds, int amplitude) = 0;
};

}  // namespace Platform
