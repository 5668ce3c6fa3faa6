#pragma once
#include <cstdint>

namespace Bowfolk {

// The saved vibration switch: the game's "Settings" save component gives it.
class IVibrationSettings {
public:
    // The value that means vibration is switched off; any other is on (the default is 0).
    static constexpr int32_t kOff = -1;

    virtual ~IVibrationSettings() = default;
    virtual int32_t Taptic() const = 0;
};

}  // namespace Bowfolk
