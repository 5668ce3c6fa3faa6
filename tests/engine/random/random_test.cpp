/*
 * Checks the seeded generator by comparing whole runs of draws, exact states and statistical
 * bounds. Most tests seed a generator, advance it and compare it with a second one, so equality of
 * the four state words or of a run of draws stands for equal behaviour. The exact cases load a
 * state by hand to force a known next draw, while the range and geometry cases rely on thousands
 * of draws from a fixed seed and so repeat identically. The order of calls matters throughout,
 * because each draw moves the generator on.
 */
#include "engine/random/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/clock.h"
#include "engine/log/log.h"

using Engine::Random;

namespace {

// Takes the generator by reference, so the caller's sequence has moved on by n draws afterwards;
// StateSavesAndResumesASequence uses that to skip ahead.
std::vector<uint32_t> Draws(Random& r, int n) {
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(r.NextUInt());
    return out;
}

TEST(Random, SequenceDependsOnlyOnTheSeed) {
    Random a(42), b(42), c(43);
    b.value();  // b is advanced, then reseeded: its past does not matter
    b.InitState(42);
    const auto da = Draws(a, 1000);
    EXPECT_EQ(da, Draws(b, 1000));
    EXPECT_NE(da, Draws(c, 1000));
}

TEST(Random, SeedingIsTheDocumentedRecurrence) {
    Random r(1);
    // Unsigned arithmetic wraps modulo 2^32, which the recurrence needs; signed overflow would be
    // undefined. For seed 1 the second word is 1812433254.
    const uint32_t s1 = 1u * 1812433253u + 1u;
    const uint32_t s2 = s1 * 1812433253u + 1u;
    const uint32_t s3 = s2 * 1812433253u + 1u;
    EXPECT_EQ(r.state(), (Random::State{1u, s1, s2, s3}));
    // First xorshift128 output from that state.
    const uint32_t t = 1u ^ (1u << 11);
    // With the first word 1, t is 1 ^ 2048 = 2049 and t >> 8 is 8, so the t part of the output is
    // 2057.
    EXPECT_EQ(r.NextUInt(), s3 ^ (s3 >> 19) ^ t ^ (t >> 8));
    const Random negative(-1);
    EXPECT_EQ(negative.state().s0, 0xFFFFFFFFu);
}

// Seeds that share their low 32 or 31 bits are different seeds with different sequences; a seed
// below 2^32 gives what InitState gives it.
TEST(Random, AWideSeedKeepsAllItsBits) {
    // 1, 2^31 + 1 and 2^32 + 1 agree in their low 31 bits, and 7 and 2^32 + 7 in their low 32, so
    // a seed cut to 31 or 32 bits would give a repeated sequence.
    const uint64_t seeds[] = {0,
                              1,
                              7,
                              (uint64_t{1} << 31) + 1,
                              (uint64_t{1} << 32) + 1,
                              (uint64_t{1} << 32) + 7,
                              0xffffffffull,
                              ~uint64_t{0}};
    std::set<std::vector<uint32_t>> sequences;
    for (const uint64_t seed : seeds) {
        Random wide(0);
        wide.InitStateWide(seed);
        // An all-zero xorshift state produces zeros for good, so no seed may lead to it.
        EXPECT_FALSE(wide.state() == Random::State{}) << seed;
        if (seed <= 0xffffffffull) {
            // The seed passes through uint32_t to keep its bit pattern: 2^31 + 1 becomes the
            // int32_t -2147483647.
            EXPECT_EQ(wide.state(), Random(static_cast<int32_t>(static_cast<uint32_t>(seed))).state())
                << seed;
        }
        sequences.insert(Draws(wide, 4));
    }
    // The set drops duplicates, so its size matches the seed count only if no two sequences are
    // equal.
    EXPECT_EQ(sequences.size(), std::size(seeds));
}

TEST(Random, ParseSeedTakesDecimalDigitsThatFitIn64Bits) {
    struct Case {
        const char* text;
        std::optional<uint64_t> seed;
    };
    // The third and fourth rows sit on either side of the limit: 2^64 - 1 parses, and 2^64 is
    // refused instead of wrapping to 0.
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"18446744073709551615", ~uint64_t{0}},
        {"18446744073709551616", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"", std::nullopt},
        {" 1", std::nullopt},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Random::ParseSeed(c.text), c.seed) << c.text;
}

TEST(Random, StateSavesAndResumesASequence) {
    Random r(9);
    Draws(r, 17);
    const Random::State saved = r.state();
    const auto next = Draws(r, 50);
    Random other(1234);
    other.SetState(saved);
    EXPECT_EQ(Draws(other, 50), next);

    Engine::LogCapture capture;
    // An all-zero state is not accepted as it stands: the generator takes the state of seed 0 and
    // logs one warning. The capture has to exist before this call to count it.
    other.SetState({});
    EXPECT_EQ(other.state(), Random(0).state());
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 1u);
}

TEST(Random, IntRangeIsHalfOpenAndCoversEveryValue) {
    Random r(5);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        const int v = r.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 7u);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(r.Range(7, 8), 7);
    // An empty or reversed integer range gives back its first argument.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(9, 2), 9);
    for (int i = 0; i < 1000; ++i) {
        // The width here is 2^32 - 1, which does not fit in an int, so the range has to be
        // computed without signed overflow.
        const int v = r.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(Random, FloatRangeIncludesBothEnds) {
    Random r(11);
    float lo = 10, hi = -10;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.Range(2.5f, 3.5f);
        ASSERT_GE(v, 2.5f);
        ASSERT_LE(v, 3.5f);
        lo = std::fmin(lo, v);
        hi = std::fmax(hi, v);
        const float u = r.value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_LT(lo, 2.51f);
    EXPECT_GT(hi, 3.49f);
    EXPECT_GE(r.Range(4.0f, -4.0f), -4.0f);  // reversed bounds stay inside

    // States whose next draw has all-zero or all-one low 23 bits land exactly on the bounds.
    r.SetState({0, 1, 1, 0});
    // With the first word 0, t is 0 and the draw is just s3 ^ (s3 >> 19), here 0. The ones in the
    // middle words keep the state from being all zero, which SetState would replace.
    EXPECT_EQ(r.Range(2.5f, 3.5f), 2.5f);
    r.SetState({0, 1, 1, 0x7FFFF0});  // 0x7FFFF0 ^ (0x7FFFF0 >> 19) == 0x7FFFFF
    EXPECT_EQ(r.Range(2.5f, 3.5f), 3.5f);
    // The state is loaded again because the Range call above consumed the draw.
    r.SetState({0, 1, 1, 0x7FFFF0});
    EXPECT_EQ(r.value(), 1.0f);
}

TEST(Random, GeometricDraws) {
    Random r(3);
    for (int i = 0; i < 2000; ++i) {
        ASSERT_LE(r.insideUnitSphere().magnitude(), 1.0f + 1e-6f);
        ASSERT_NEAR(r.onUnitSphere().magnitude(), 1.0f, 1e-5f);
        ASSERT_LE(r.insideUnitCircle().magnitude(), 1.0f + 1e-6f);
        const Engine::Quaternion q = r.rotation();
        ASSERT_NEAR(Engine::Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // The sphere draw is spread over all octants, not a corner of them.
    Engine::Vector3 mean;
    for (int i = 0; i < 4000; ++i) mean += r.onUnitSphere();
    // The mean of 4000 even unit vectors is typically about 1/sqrt(4000) = 0.016 long, while draws
    // kept to one octant would average about 0.87.
    EXPECT_LT((mean / 4000.0f).magnitude(), 0.05f);
}

TEST(Random, SeedFromClockVariesWithTheClock) {
    Engine::VirtualClock clock;
    const int32_t first = Random::SeedFromClock(clock);
    // The virtual clock moves only through Advance, so two calls without one see the same time.
    EXPECT_EQ(Random::SeedFromClock(clock), first);
    clock.Advance(0.001);
    EXPECT_NE(Random::SeedFromClock(clock), first);
}

}  // namespace
