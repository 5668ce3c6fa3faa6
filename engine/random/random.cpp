#include "engine/random/random.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/log/log.h"
#include "engine/math/mathf.h"

namespace Engine {

int32_t Random::SeedFromTicks(int64_t utcTicks, int64_t stopwatchTicks) {
    // Fold both clocks through a 64-bit mixer so close start times give unrelated seeds.
    uint64_t z = static_cast<uint64_t>(utcTicks) ^ (static_cast<uint64_t>(stopwatchTicks) << 21);
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<int32_t>(static_cast<uint32_t>(z));
}

void Random::InitState(int32_t seed) {
    state_.s0 = static_cast<uint32_t>(seed);
    state_.s1 = state_.s0 * 1812433253u + 1u;
    state_.s2 = state_.s1 * 1812433253u + 1u;
    state_.s3 = state_.s2 * 1812433253u + 1u;
}

void Random::InitStateWide(uint64_t seed) {
    InitState(static_cast<int32_t>(static_cast<uint32_t>(seed)));
    // The high word changes s1 alone: s0 and s1 together still tell the whole seed back, and s2 and
    // s3 follow from s1, so two seeds never share a state and none is all zero.
    state_.s1 ^= static_cast<uint32_t>(seed >> 32);
    state_.s2 = state_.s1 * 1812433253u + 1u;
    state_.s3 = state_.s2 * 1812433253u + 1u;
}

std::optional<uint64_t> Random::ParseSeed(std::string_view text) {
    uint64_t seed = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seed);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return seed;
}

void Random::SetState(const State& s) {
    if (s.s0 == 0 && s.s1 == 0 && s.s2 == 0 && s.s3 == 0) {
        Log::Warning("[Random] All-zero state rejected; reseeding with 0");
        InitState(0);
        return;
    }
    state_ = s;
}

uint32_t Random::NextUInt() {
    const uint32_t t = state_.s0 ^ (state_.s0 << 11);
    state_.s0 = state_.s1;
    state_.s1 = state_.s2;
    state_.s2 = state_.s3;
    state_.s3 = state_.s3 ^ (state_.s3 >> 19) ^ t ^ (t >> 8);
    return state_.s3;
}

float Random::value() {
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float a, float b) {
    const float t = value();
    // Weighted so that t = 0 gives a and t = 1 gives b exactly; clamped against rounding.
    const float r = t * b + (1.0f - t) * a;
    return Mathf::Clamp(r, Mathf::Min(a, b), Mathf::Max(a, b));
}

int Random::Range(int a, int b) {
    const uint32_t draw = NextUInt();
    if (b <= a) return a;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(draw % span));
}

Vector3 Random::onUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    const float phi = Range(0.0f, 2.0f * Mathf::PI);
    const float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

Vector3 Random::insideUnitSphere() {
    const Vector3 dir = onUnitSphere();
    return dir * std::cbrt(value());
}

Vector2 Random::insideUnitCircle() {
    const float phi = Range(0.0f, 2.0f * Mathf::PI);
    const float r = std::sqrt(value());
    return {r * std::cos(phi), r * std::sin(phi)};
}

Quaternion Random::rotation() {
    // Shoemake's uniform unit quaternion from three uniform numbers.
    const float u1 = value(), u2 = value(), u3 = value();
    const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    const float t2 = 2.0f * Mathf::PI * u2, t3 = 2.0f * Mathf::PI * u3;
    return Quaternion(a * std::sin(t2), a * std::cos(t2), b * std::sin(t3), b * std::cos(t3)).normalized();
}

}  // namespace Engine
