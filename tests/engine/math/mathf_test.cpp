/*
 * Pins down the scalar math functions at the inputs where plausible implementations disagree:
 * ties, NaN and infinity, values beyond the int range, negative wraps, equal interpolation ends
 * and a zero time step. Most tests walk a table of inputs with expected outputs and stream the
 * input on failure, so the failing row can be found. The damping test also feeds each result and
 * velocity into the next step, which checks the carried state as well as a single call. The noise
 * test samples a grid and checks range, smoothness and spread instead of fixed values.
 */
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using Engine::Mathf;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// Ties go to the even neighbor, so 2.5 gives 2 while 3.5 gives 4. The value 0.49999997 is the
// float just below a half: adding 0.5 and flooring would round the sum up to 1 and give the wrong
// answer. 1e7 + 1 is an odd whole number that float still holds exactly, and it must come back
// unchanged.
TEST(Mathf, RoundingGoesToEvenOnHalves) {
    const std::pair<float, int> cases[] = {{0.5f, 0},
                                           {1.5f, 2},
                                           {2.5f, 2},
                                           {3.5f, 4},
                                           {-0.5f, 0},
                                           {-1.5f, -2},
                                           {-2.5f, -2},
                                           {0.49999997f, 0},
                                           {2.51f, 3},
                                           {-2.51f, -3},
                                           {1e7f + 1.0f, 10000001}};
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(Mathf::RoundToInt(in), out) << in;
        // The row for -0.5 passes whether Round returns 0 or -0, because the two compare equal.
        EXPECT_EQ(Mathf::Round(in), static_cast<float>(out)) << in;
    }
}

// Casting a NaN or an out-of-range float to int is undefined in C++, so these functions have to
// settle such inputs before the cast: NaN becomes 0 and anything too large or too small becomes
// the nearest int limit.
TEST(Mathf, FloatToIntNeverOverflows) {
    struct Case {
        float in;
        int floor, ceil, round;
    };
    const Case cases[] = {
        {kNaN, 0, 0, 0},
        {kInf, kIntMax, kIntMax, kIntMax},
        {-kInf, kIntMin, kIntMin, kIntMin},
        {3e9f, kIntMax, kIntMax, kIntMax},
        {-3e9f, kIntMin, kIntMin, kIntMin},
        {2147483520.0f, 2147483520, 2147483520, 2147483520},  // largest float below 2^31
        {-2147483648.0f, kIntMin, kIntMin, kIntMin},
        {-0.5f, -1, 0, 0},
        {7.25f, 7, 8, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor) << c.in;
        EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.round) << c.in;
    }
}

TEST(Mathf, RepeatPingPongAndDeltaAngle) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat floors the quotient, so negative input still lands in 0 to length: for t = -4 and
    // length 3, floor(-4/3) is -2 and -4 + 6 = 2. PingPong has a period of twice the length: -4
    // wraps to 2 within 6, which is still on the rising half, while 4 is on the falling half and
    // gives 6 - 4 = 2.
    const Case wrap[] = {
        {0.0f, 3.0f, 0.0f, 0.0f},  {2.0f, 3.0f, 2.0f, 2.0f},        {3.0f, 3.0f, 0.0f, 3.0f},
        {4.0f, 3.0f, 1.0f, 2.0f},  {7.5f, 3.0f, 1.5f, 1.5f},        {-1.0f, 3.0f, 2.0f, 1.0f},
        {-4.0f, 3.0f, 2.0f, 2.0f}, {370.0f, 360.0f, 10.0f, 350.0f},
    };
    for (const Case& c : wrap) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f) << c.t;
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f) << c.t;
    }
    // The difference is wrapped into the range above -180 up to and including 180, so an exact
    // half turn is positive in both directions: 0 to -180 gives 180.
    const std::tuple<float, float, float> angles[] = {
        {0, 90, 90},   {0, 270, -90},  {350, 10, 20}, {10, 350, -20}, {0, 180, 180},
        {180, 0, 180}, {0, -180, 180}, {720, 45, 45}, {-45, 45, 90},
    };
    for (const auto& [cur, target, delta] : angles)
        EXPECT_NEAR(Mathf::DeltaAngle(cur, target), delta, 1e-4f) << cur << "->" << target;
    // The result is not wrapped back below 360: the short way from 350 to 10 is +20, and half of
    // it gives 360, not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
    // A step of 30 covers the remaining 20 degrees, so the target is returned as given, 10 and not
    // 370.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10.0f);
}

TEST(Mathf, InterpolationAndStepping) {
    // Lerp limits t to 1 and stops at the end value, while the unclamped form runs on to 2 + 2 *
    // 1.5 = 5.
    EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 10), 1.0f);
    // Equal ends have no span to divide by, and the defined answer is 0.
    EXPECT_EQ(Mathf::InverseLerp(3, 3, 10), 0.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    // The curve is 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625, times the span of 10.
    EXPECT_NEAR(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f, 1e-5f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
    // Sign has no zero result: both zeros count as positive.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp01(-2.0f), 0.0f);
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3, 9, 2}), 9);
    // An empty span has no largest element, and callers get 0 for it.
    const std::vector<float> none;
    EXPECT_EQ(Mathf::Max(std::span<const float>(none)), 0.0f);
    // 1 + 1e-7 rounds to the next float above 1, so this compares two different values, not a
    // number with itself.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
}

TEST(Mathf, PowersOfTwo) {
    // Negative input gives 0, and 0 itself counts as a power of two. Above 2^30 the next power
    // would be 2^31, which int cannot hold, so the result stays at 2^30 even though that is
    // smaller than the input.
    const std::tuple<int, int, bool> cases[] = {{-5, 0, false},
                                                {0, 0, true},
                                                {1, 1, true},
                                                {2, 2, true},
                                                {3, 4, false},
                                                {1000, 1024, false},
                                                {1024, 1024, true},
                                                {(1 << 30) + 1, 1 << 30, false},
                                                {kIntMax, 1 << 30, false}};
    for (const auto& [in, next, isPow] : cases) {
        EXPECT_EQ(Mathf::NextPowerOfTwo(in), next) << in;
        EXPECT_EQ(Mathf::IsPowerOfTwo(in), isPow) << in;
    }
    // 5 is 1 away from 4 and 3 away from 8, while 7 is nearer to 8.
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(5), 4);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(7), 8);
}

// Expected values worked out by hand from the step formula:
// omega = 2/T, x = omega*dt, e = 1/(1 + x + 0.48x^2 + 0.235x^3), change clamped to maxSpeed*T,
// temp = (v + omega*change)*dt, v' = (v - omega*temp)*e, out = target' + (change + temp)*e.
TEST(Mathf, SmoothDampFollowsTheSpringFormula) {
    struct Step {
        float value, velocity;
    };
    struct Case {
        float current, target, velocity, smoothTime, maxSpeed, dt;
        std::vector<Step> steps;
    };
    // First row, first step: omega = 6.6667, x = 0.11111, e = 0.894967, change = -10 and temp =
    // -1.11111, so out = 10 - 11.1111 * 0.894967 = 0.05592. In the second row the speed limit cuts
    // change to -2 * 1 and moves target' to 2, giving 2 - 2.4 * 0.818947 = 0.034527.
    const Case cases[] = {
        {0,
         10,
         0,
         0.3f,
         kInf,
         1.0f / 60.0f,
         {{0.0559201f, 6.629387f}, {0.2104122f, 11.86617f}, {0.4421529f, 15.92975f}}},
        {0,
         10,
         0,
         1.0f,
         2.0f,
         0.1f,
         {{0.03452681f, 0.6551577f}, {0.1227076f, 1.084389f}, {0.2460402f, 1.365604f}}},
        {5, -5, 0, 0.5f, kInf, 0.05f, {{4.827366f, -6.551577f}, {4.389442f, -10.73079f}}},
        {9.99f, 10, 50, 0.3f, kInf, 0.1f, {{10.0f, 0.0f}}},  // would overshoot: lands on target, stops
    };
    for (const Case& c : cases) {
        // SmoothDamp updates velocity through its argument, so value and velocity must both live
        // across the inner loop. Resetting either one would make the second and later steps fail.
        float value = c.current, velocity = c.velocity;
        for (const Step& s : c.steps) {
            value = Mathf::SmoothDamp(value, c.target, velocity, c.smoothTime, c.maxSpeed, c.dt);
            // The tolerance is relative above 1 and absolute below it, so small early values are
            // not held to a precision float cannot give.
            EXPECT_NEAR(value, s.value, 1e-5f * std::fmax(1.0f, std::fabs(s.value)));
            EXPECT_NEAR(velocity, s.velocity, 1e-4f * std::fmax(1.0f, std::fabs(s.velocity)));
        }
    }
}

// With dt = 0 the position and the speed must both survive, even when the value already sits on
// its target while still moving.
TEST(Mathf, SmoothDampWithZeroDeltaTimeChangesNothing) {
    float velocity = 3.0f;
    EXPECT_EQ(Mathf::SmoothDamp(4.0f, 4.0f, velocity, 0.3f, kInf, 0.0f), 4.0f);
    EXPECT_EQ(velocity, 3.0f);
    float angleVelocity = 0.0f;
    // The angle version goes the short way: from 350 towards 10 increases.
    EXPECT_GT(Mathf::SmoothDampAngle(350.0f, 10.0f, angleVelocity, 0.3f, kInf, 0.1f), 350.0f);
}

TEST(Mathf, PerlinNoiseIsSmoothAndStaysInZeroToOne) {
    // The extremes start at the opposite ends, so the first sample replaces both.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 200; ++i)
        for (int j = 0; j < 200; ++j) {
            // The steps are not whole numbers, so the samples fall at many places inside the noise
            // cells, on both sides of zero.
            const float x = -50.0f + i * 0.513f, y = -50.0f + j * 0.497f;
            const float n = Mathf::PerlinNoise(x, y);
            // ASSERT ends the test at the first value out of range, where EXPECT could report up
            // to 40000 of them.
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            lo = std::fmin(lo, n);
            hi = std::fmax(hi, n);
            // A jump at a cell border would show up as a large change over this tiny step.
            EXPECT_LT(std::fabs(Mathf::PerlinNoise(x + 0.001f, y) - n), 0.01f);
        }
    // A constant 0.5 would pass the checks above, so the samples must also spread over most of the
    // range.
    EXPECT_LT(lo, 0.2f);
    EXPECT_GT(hi, 0.8f);
    EXPECT_EQ(Mathf::PerlinNoise(3.0f, -7.0f), 0.5f);  // lattice point
    EXPECT_EQ(Mathf::PerlinNoise(kNaN, 1.0f), 0.5f);
    EXPECT_EQ(Mathf::PerlinNoise(1.3f, 2.7f), Mathf::PerlinNoise(1.3f, 2.7f));
    // Swapping the coordinates must change the value, otherwise the noise would be mirrored along
    // the diagonal.
    EXPECT_NE(Mathf::PerlinNoise(1.3f, 2.7f), Mathf::PerlinNoise(2.7f, 1.3f));
}

}  // namespace
