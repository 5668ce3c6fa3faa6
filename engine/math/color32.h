#pragma once
#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/mathf.h"

namespace Engine {

// An RGBA colour with one byte per channel (texture pixels, compact colour data).
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel clamped to [0, 1], scaled by 255 and rounded (halves to even).
    explicit Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    // Widening to float channels (byte / 255) is exact enough to be implicit.
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    constexpr bool operator==(const Color32& o) const = default;

    static Color32 LerpUnclamped(const Color32& x, const Color32& y, float t) {
        const auto ch = [t](uint8_t p, uint8_t q) {
            return static_cast<uint8_t>(Mathf::Clamp(Mathf::SaturateToInt(p + (q - p) * t), 0, 255));
        };
        return {ch(x.r, y.r), ch(x.g, y.g), ch(x.b, y.b), ch(x.a, y.a)};
    }
    static Color32 Lerp(const Color32& x, const Color32& y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }

private:
    static uint8_t ToByte(float v) {
        return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f));
    }
};

}  // namespace Engine
