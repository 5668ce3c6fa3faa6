#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>

namespace Engine {

// Single-precision scalar helpers with the conventions the game's data and code assume: angles in degrees,
// clamped lerps, ties-to-even rounding, and float-to-int conversions that never overflow.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    // The smallest positive float (a denormal).
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    // --- float to int: clamped to the int range; NaN gives 0 ---
    static constexpr int SaturateToInt(double v) {
        if (!(v == v)) return 0;  // NaN
        if (v >= 2147483647.0) return std::numeric_limits<int>::max();
        if (v <= -2147483648.0) return std::numeric_limits<int>::min();
        return static_cast<int>(v);
    }
    static int FloorToInt(float f) { return SaturateToInt(std::floor(static_cast<double>(f))); }
    static int CeilToInt(float f) { return SaturateToInt(std::ceil(static_cast<double>(f))); }
    // Nearest integer, halves to the even neighbour (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> 0).
    static int RoundToInt(float f) { return SaturateToInt(RoundHalfEven(static_cast<double>(f))); }

    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Nearest integral value, halves to even.
    static float Round(float f) { return static_cast<float>(RoundHalfEven(static_cast<double>(f))); }

    // --- basics ---
    static float Abs(float f) { return std::fabs(f); }
    static constexpr int Abs(int v) { return v < 0 ? (v == std::numeric_limits<int>::min() ? v : -v) : v; }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float p) { return std::exp(p); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    static float Log10(float f) { return std::log10(f); }
    static float Sin(float r) { return std::sin(r); }
    static float Cos(float r) { return std::cos(r); }
    static float Tan(float r) { return std::tan(r); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    // 1 for zero and positive values, -1 otherwise (NaN gives -1): never 0.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    // Over a list; an empty list gives 0.
    static constexpr float Min(std::span<const float> v) {
        return Reduce(v, [](float a, float b) { return b < a; });
    }
    static constexpr float Max(std::span<const float> v) {
        return Reduce(v, [](float a, float b) { return b > a; });
    }
    static constexpr int Min(std::span<const int> v) {
        return Reduce(v, [](int a, int b) { return b < a; });
    }
    static constexpr int Max(std::span<const int> v) {
        return Reduce(v, [](int a, int b) { return b > a; });
    }
    static constexpr float Min(std::initializer_list<float> v) {
        return Min(std::span<const float>(v.begin(), v.size()));
    }
    static constexpr float Max(std::initializer_list<float> v) {
        return Max(std::span<const float>(v.begin(), v.size()));
    }
    static constexpr int Min(std::initializer_list<int> v) {
        return Min(std::span<const int>(v.begin(), v.size()));
    }
    static constexpr int Max(std::initializer_list<int> v) {
        return Max(std::span<const int>(v.begin(), v.size()));
    }

    static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

    // --- interpolation ---
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Lerp along the shorter way round the circle.
    static float LerpAngle(float a, float b, float t) {
        float delta = Repeat(b - a, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return a + delta * Clamp01(t);
    }
    // Hermite ease between from and to.
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }

    // --- wrapping ---
    // t wrapped into [0, length].
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // t bounced back and forth in [0, length].
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    // Shortest signed difference target - current in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }

    // --- stepping ---
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }
    // Critically damped spring step that never overshoots the target. A zero or negative deltaTime
    // leaves current and velocity unchanged instead of producing NaN.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime) {
        return SmoothDamp(current, current + DeltaAngle(current, target), currentVelocity, smoothTime,
                          maxSpeed, deltaTime);
    }

    // --- comparisons, powers of two, noise ---
    // Equal within a relative 1e-6 (or 8 * Epsilon near zero).
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    // True for 0 and positive powers of two (0 counts).
    static constexpr bool IsPowerOfTwo(int value) {
        return value >= 0 && (static_cast<uint32_t>(value) & (static_cast<uint32_t>(value) - 1u)) == 0;
    }
    // Smallest power of two >= value; 0 for value <= 0; saturates at 2^30.
    static constexpr int NextPowerOfTwo(int value) {
        if (value <= 0) return 0;
        if (value > (1 << 30)) return 1 << 30;
        uint32_t v = static_cast<uint32_t>(value) - 1u;
        v |= v >> 1;
        v |= v >> 2;
        v |= v >> 4;
        v |= v >> 8;
        v |= v >> 16;
        return static_cast<int>(v + 1u);
    }
    static constexpr int ClosestPowerOfTwo(int value) {
        const int next = NextPowerOfTwo(value);
        const int prev = next >> 1;
        return (next - value) <= (value - prev) ? next : prev;
    }
    // Smooth 2-D gradient noise in [0, 1]; 0.5 on integer lattice points; non-finite input gives 0.5.
    static float PerlinNoise(float x, float y);

private:
    static constexpr double RoundHalfEven(double v) {
        if (!(v == v) || v >= 4503599627370496.0 || v <= -4503599627370496.0)
            return v;  // NaN or already integral
        double r = static_cast<double>(static_cast<int64_t>(v));
        if (r > v) r -= 1.0;  // floor
        const double frac = v - r;
        if (frac > 0.5) return r + 1.0;
        if (frac < 0.5) return r;
        return static_cast<int64_t>(r) % 2 == 0 ? r : r + 1.0;
    }
    template <typename T, typename Better>
    static constexpr T Reduce(std::span<const T> v, Better better) {
        if (v.empty()) return T{};
        T best = v[0];
        for (const T& x : v)
            if (better(best, x)) best = x;
        return best;
    }
};

}  // namespace Engine
