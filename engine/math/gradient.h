#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/color.h"

namespace Engine {

// A colour stop of a Gradient (its alpha is ignored; alpha has its own keys).
struct GradientColorKey {
    Color color;
    float time = 0.0f;
    constexpr bool operator==(const GradientColorKey& o) const = default;
};

// An alpha stop of a Gradient.
struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
    constexpr bool operator==(const GradientAlphaKey& o) const = default;
};

// How a Gradient goes from one key to the next. PerceptualBlend is evaluated as Blend here.
enum class GradientMode : int32_t { Blend = 0, Fixed = 1, PerceptualBlend = 2 };

// A colour ramp over time 0..1 from separate colour and alpha keys (particle tints, bar fills).
class Gradient {
public:
    // White and opaque from 0 to 1 until keys are given.
    Gradient();
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    // The colour at time (clamped to [0, 1]). Blend interpolates linearly between the keys
    // around time; Fixed takes the first key at or after time. Before the first key or after
    // the last, that key's value holds.
    Color Evaluate(float time) const;

    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
    // Keys are kept as given, sorted by time. No colour keys reads as white, no alpha keys as 1.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    void SetColorKeys(std::vector<GradientColorKey> keys);
    void SetAlphaKeys(std::vector<GradientAlphaKey> keys);

    GradientMode mode() const { return mode_; }
    void SetMode(GradientMode m) { mode_ = m; }

    bool operator==(const Gradient& o) const = default;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
    GradientMode mode_ = GradientMode::Blend;
};

}  // namespace Engine
