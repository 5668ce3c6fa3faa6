/*
 * Implements a damped spring step and a 2-D noise field. SmoothDamp keeps no state of its own, so
 * the caller passes the same currentVelocity back on the next step. PerlinNoise hashes the four
 * corners of a lattice cell through a table built at compile time, takes a gradient value at each
 * corner and blends the four.
 */
#include "engine/math/mathf.h"

#include <array>

namespace Engine {

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // The negated test also catches a NaN deltaTime.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x with a polynomial: 1 at x = 0 and falling towards 0 as x grows, so a long
    // step cannot blow up.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    // Shortening the distance the spring sees caps its speed; target is then moved to match, which
    // is why originalTo was saved.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the original target.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        // output equals originalTo here, so the velocity becomes 0.
        currentVelocity = (output - originalTo) / deltaTime;
    }
    return output;
}

namespace {

// A fixed shuffle of 0..255 (doubled so lookups need no wrap), made at compile time from a
// small LCG so the noise field is the same on every build.
constexpr std::array<uint8_t, 512> MakePermutation() {
    std::array<uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) p[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    uint32_t s = 0x9E3779B9u;
    for (int i = 255; i > 0; --i) {
        s = s * 1664525u + 1013904223u;
        // Drops the low 8 bits, which repeat with short periods in an LCG of this kind.
        const auto j = static_cast<size_t>((s >> 8) % static_cast<uint32_t>(i + 1));
        const uint8_t t = p[static_cast<size_t>(i)];
        p[static_cast<size_t>(i)] = p[j];
        p[j] = t;
    }
    std::array<uint8_t, 512> out{};
    for (size_t i = 0; i < 512; ++i) out[i] = p[i & 255];
    return out;
}
// The largest index PerlinNoise forms is 255 + 255 + 1 = 511, the last entry.
constexpr std::array<uint8_t, 512> kPerm = MakePermutation();

// Slope and curvature are 0 at t = 0 and t = 1, so neighbouring cells join without a crease.
double Fade(double t) {
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

double Grad(uint8_t hash, double x, double y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

double LerpD(double a, double b, double t) {
    return a + (b - a) * t;
}

}  // namespace

float Mathf::PerlinNoise(float xf, float yf) {
    if (!std::isfinite(xf) || !std::isfinite(yf)) return 0.5f;
    const double x = xf, y = yf;
    const double fx = std::floor(x), fy = std::floor(y);
    // Huge coordinates have no fraction left; the lattice index only needs its low 8 bits.
    const auto xi = static_cast<size_t>(static_cast<int64_t>(std::fmod(fx, 256.0) + 256.0) & 255);
    // fmod keeps the sign, so 256 is added before masking: -1 becomes 255.
    const auto yi = static_cast<size_t>(static_cast<int64_t>(std::fmod(fy, 256.0) + 256.0) & 255);
    const double dx = x - fx, dy = y - fy;
    const double u = Fade(dx), v = Fade(dy);
    const uint8_t aa = kPerm[kPerm[xi] + yi], ab = kPerm[kPerm[xi] + yi + 1];
    const uint8_t ba = kPerm[kPerm[xi + 1] + yi], bb = kPerm[kPerm[xi + 1] + yi + 1];
    const double n = LerpD(LerpD(Grad(aa, dx, dy), Grad(ba, dx - 1.0, dy), u),
                           LerpD(Grad(ab, dx, dy - 1.0), Grad(bb, dx - 1.0, dy - 1.0), u), v);
    // n stays within [-1, 1] for these gradients; map to [0, 1].
    return static_cast<float>(std::clamp((n + 1.0) * 0.5, 0.0, 1.0));
}

}  // namespace Engine
