/*
 * Provides colour arithmetic, blending and conversion to and from hue, saturation and value. The
 * operators work on all four channels, alpha included, and do not clamp, so sums and products may
 * leave the nominal range. Lerp limits its weight and hands over to LerpUnclamped. The HSV pair
 * drops alpha on the way in and writes 1 on the way out, so a caller that needs the old alpha has
 * to put it back, for instance with WithAlpha.
 */
#pragma once
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/vector4.h"

namespace Engine {

// An RGBA colour with float channels, nominally in [0, 1] (tints, UI colours, gradients).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // A default-made colour is fully transparent black, while the three-channel constructor gives
    // an opaque one.
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr explicit Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr explicit operator Vector4() const { return {r, g, b, a}; }

    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // Yellow is slightly warm, not pure (1, 1, 0): the game's tints are picked against it.
    static constexpr Color yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // There is no range check: an index other than 0, 1 or 2 reads alpha.
    constexpr float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Channel-wise product (tinting).
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled too, so dimming a colour by 0.5 also halves its opacity.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    constexpr bool operator==(const Color& o) const = default;

    // Perceived brightness (Rec. 601 weights).
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        // A weight outside 0..1 extrapolates: from 0.2 to 0.6, t = 2 gives 1.0.
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }

    // Hue, saturation, value in [0, 1] from an RGB colour (alpha ignored).
    static void RGBToHSV(const Color& c, float& h, float& s, float& v) {
        const float mx = c.maxColorComponent();
        const float mn = Mathf::Min(Mathf::Min(c.r, c.g), c.b);
        const float d = mx - mn;
        // Not clamped, so a channel above 1 gives a value above 1.
        v = mx;
        // Black has no largest channel to divide by, so its saturation is set to 0.
        s = mx > 0.0f ? d / mx : 0.0f;
        // Equal channels have no hue. Returning 0 here also keeps d out of the divisions below.
        if (d <= 0.0f) {
            h = 0.0f;
            return;
        }
        float hh;
        // The exact comparison works because mx is a copy of one of the channels. The largest
        // channel picks the third of the colour wheel, and the difference of the other two gives
        // the offset within it.
        if (mx == c.r)
            hh = (c.g - c.b) / d;
        else if (mx == c.g)
            hh = 2.0f + (c.b - c.r) / d;
        else
            hh = 4.0f + (c.r - c.g) / d;
        hh /= 6.0f;
        // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 / 6, about -0.083, which
        // wraps to about 0.917.
        if (hh < 0.0f) hh += 1.0f;
        h = hh;
    }
    // An opaque colour from hue, saturation, value in [0, 1] (hue wraps).
    static Color HSVToRGB(float h, float s, float v) {
        if (s <= 0.0f) return {v, v, v, 1.0f};
        const float hh = Mathf::Repeat(h, 1.0f) * 6.0f;
        // Should rounding bring hh up to 6, the sector stays 5 and f becomes 1, which yields the
        // same red as hue 0.
        const int sector = Mathf::Clamp(Mathf::FloorToInt(hh), 0, 5);
        const float f = hh - static_cast<float>(sector);
        // p is the lowest channel, q falls across the sector and t rises. Hue 0.25 at full
        // saturation and value gives hh = 1.5, sector 1, f = 0.5 and so (0.5, 1, 0).
        const float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
        switch (sector) {
            case 0:
                return {v, t, p, 1.0f};
            case 1:
                return {q, v, p, 1.0f};
            case 2:
                return {p, v, t, 1.0f};
            case 3:
                return {p, q, v, 1.0f};
            case 4:
                return {t, p, v, 1.0f};
            default:
                return {v, p, q, 1.0f};
        }
    }
};

constexpr Color operator*(float s, const Color& c) {
    return c * s;
}

}  // namespace Engine
