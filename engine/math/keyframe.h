#pragma once
#include <cstdint>

namespace Engine {

// One key of an AnimationCurve: a value at a time with Hermite tangents (slopes, value per
// unit of time) arriving and leaving. An infinite tangent makes the segment a step.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float in, float out)
        : time(time_), value(value_), inTangent(in), outTangent(out) {}
    constexpr bool operator==(const Keyframe& o) const = default;
};

// What a curve does outside its first and last keys. Once, Clamp, ClampForever and Default all
// hold the end value.
enum class WrapMode : int32_t { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

}  // namespace Engine
