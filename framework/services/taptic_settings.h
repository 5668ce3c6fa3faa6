#pragma once
#include "engine/math/vector2.h"

namespace Engine {
class FieldVisitor;
}

namespace Bowfolk {

// The data asset of one kind of vibration: (min, max) ranges of its length in seconds, its
// strength (0..1 of the device's maximum) and the cooldown in seconds during which further
// plays of it are ignored.
class TapticSettings {
public:
    TapticSettings() = default;
    TapticSettings(float durationMin, float durationMax, float amplitudeMin, float amplitudeMax,
                   float cooldownMin, float cooldownMax)
        : durationMinMax(durationMin, durationMax),
          amplitudeMinMax(amplitudeMin, amplitudeMax),
          cooldownMinMax(cooldownMin, cooldownMax) {}

    Engine::Vector2 durationMinMax;
    Engine::Vector2 amplitudeMinMax;
    Engine::Vector2 cooldownMinMax;

    void Visit(Engine::FieldVisitor& visitor);
};

}  // namespace Bowfolk
