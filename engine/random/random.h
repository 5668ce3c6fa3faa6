#pragma once
#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Engine {

// A seeded pseudo-random generator (xorshift128), the engine's shared one owned by the app and
// any number of independent ones (the game seeds some by day or by level). A generator's
// sequence depends only on its seed: InitState(seed) sets the four state words to
//   s0 = seed, s1 = s0 * 1812433253 + 1, s2 = s1 * 1812433253 + 1, s3 = s2 * 1812433253 + 1
// (32-bit wrap-around), which is never all zero. A seed of 64 bits (--seed) folds its high word into
// s1, so every such seed gives its own sequence and one below 2^32 the same as InitState.
class Random {
public:
    // The whole generator state, to save and restore a sequence.
    struct State {
        uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        constexpr bool operator==(const State& o) const = default;
    };

    explicit Random(int32_t seed) { InitState(seed); }

    // A seed from the device clock and stopwatch, for runs started without --seed. Any clock
    // with the engine clock's two readings will do, so this folder needs nothing from core.
    template <typename Clock>
    requires requires(const Clock& c) {
        { c.UtcNowTicks() } -> std::convertible_to<int64_t>;
        { c.StopwatchTicks() } -> std::convertible_to<int64_t>;
    }
    static int32_t SeedFromClock(const Clock& clock) {
        return SeedFromTicks(clock.UtcNowTicks(), clock.StopwatchTicks());
    }
    // The same seed from the two readings themselves.
    static int32_t SeedFromTicks(int64_t utcTicks, int64_t stopwatchTicks);

    void InitState(int32_t seed);
    // s0 = the low word, s1 = (s0 * 1812433253 + 1) xor the high word, then s2 and s3 as above.
    void InitStateWide(uint64_t seed);
    // A seed as the command line gives it: decimal digits only, 0 to 2^64 - 1; nothing otherwise
    // (a sign, a space, a fraction, or a number that does not fit).
    static std::optional<uint64_t> ParseSeed(std::string_view text);
    const State& state() const { return state_; }
    // An all-zero state would only ever give zeros: it is logged and replaced by seed 0.
    void SetState(const State& s);

    // The next raw 32-bit draw.
    uint32_t NextUInt();

    // In [0, 1], both ends included (23 random bits).
    float value();
    // In [a, b] (or [b, a]), both ends included and reachable.
    float Range(float a, float b);
    // In [a, b): never b. When b <= a the result is a (and one draw is still consumed).
    int Range(int a, int b);

    // A point inside (or on) the unit sphere, uniform by volume.
    Vector3 insideUnitSphere();
    // A point on the unit sphere, uniform by area.
    Vector3 onUnitSphere();
    // A point inside (or on) the unit circle, uniform by area.
    Vector2 insideUnitCircle();
    // A uniformly distributed rotation.
    Quaternion rotation();
    Quaternion rotationUniform() { return rotation(); }

private:
    State state_;
};

}  // namespace Engine
