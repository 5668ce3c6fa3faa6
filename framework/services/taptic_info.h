#pragma once
#include <memory>

namespace Engine {
class Random;
}
namespace Platform {
class IHapticsDevice;
}

namespace Bowfolk {

class TapticSettings;

// The cooldown of one vibration settings asset that has been played.
class TapticInfo {
public:
    explicit TapticInfo(std::shared_ptr<const TapticSettings> settings) : settings_(std::move(settings)) {}

    // Vibrates once unless cooling down: draws the amplitude, then the length, then (after a
    // vibration) the cooldown from the engine's shared generator. A drawn amplitude or length
    // of 0.01 or less skips the vibration and starts no cooldown. True when it vibrated.
    bool Play(Engine::Random& random, Platform::IHapticsDevice& device);
    // Lowers a running cooldown by the seconds passed.
    void Tick(float seconds);

    const std::shared_ptr<const TapticSettings>& settings() const { return settings_; }
    // Seconds left before the asset may vibrate again; 0 or less means ready.
    float cooldownTimer() const { return cooldownTimer_; }

private:
    std::shared_ptr<const TapticSettings> settings_;
    float cooldownTimer_ = 0.0f;
};

}  // namespace Bowfolk
