#include "engine/tween/vibration_path.h"

#include <gtest/gtest.h>

#include <numeric>

#include "engine/random/random.h"

namespace {

using Engine::Vector3;
using Engine::VibrationPath;

float Sum(const std::vector<float>& v) {
    return std::accumulate(v.begin(), v.end(), 0.0f);
}

struct PunchCase {
    int vibrato;
    float duration;
    size_t segments;
};

TEST(VibrationPath, PunchSwingsShrinkAndEndAtRest) {
    // At least out and back; otherwise vibrato swings a second.
    const PunchCase cases[] = {{1, 0.3f, 2}, {2, 0.3f, 2}, {5, 1.0f, 5}, {10, 0.25f, 2}, {10, 2.0f, 20}};
    for (const PunchCase& c : cases) {
        SCOPED_TRACE(c.vibrato);
        const VibrationPath p = VibrationPath::Punch(Vector3(0, 2, 0), c.duration, c.vibrato, 0.5f);
        ASSERT_EQ(p.offsets.size(), c.segments);
        ASSERT_EQ(p.durations.size(), c.segments);
        EXPECT_NEAR(Sum(p.durations), c.duration, 1e-5f);
        EXPECT_EQ(p.offsets.front(), Vector3(0, 2, 0));
        EXPECT_EQ(p.offsets.back(), Vector3::zero());
        for (size_t i = 1; i + 1 < p.offsets.size(); ++i) {
            // Alternating sides, each swing smaller than the last one on its side, back swings
            // at half (the elasticity) of the forward strength at that point.
            EXPECT_EQ(p.offsets[i].y < 0.0f, i % 2 == 1);
            if (i >= 2) {
                EXPECT_LT(std::fabs(p.offsets[i].y), std::fabs(p.offsets[i - 2].y));
            }
            if (i % 2 == 1) {
                EXPECT_LT(std::fabs(p.offsets[i].y), std::fabs(p.offsets[i - 1].y) * 0.5f + 1e-5f);
            }
            EXPECT_GT(p.durations[i], p.durations[i - 1]);
        }
    }
    const VibrationPath stiff = VibrationPath::Punch(Vector3(1, 0, 0), 1.0f, 5, 0.0f);
    EXPECT_EQ(stiff.offsets[1], Vector3::zero());  // no elasticity: it never swings past the start
}

TEST(VibrationPath, ShakeStaysWithinItsStrengthAndFades) {
    Engine::Random random(5);
    const VibrationPath p = VibrationPath::Shake(Vector3(1, 0.5f, 0), 1.0f, 20, 90.0f, true,
                                                 Engine::ShakeRandomnessMode::Full, random);
    ASSERT_EQ(p.offsets.size(), 20u);
    EXPECT_NEAR(Sum(p.durations), 1.0f, 1e-5f);
    EXPECT_EQ(p.offsets.back(), Vector3::zero());
    for (size_t i = 0; i < p.offsets.size(); ++i) {
        const float fade = 1.0f - static_cast<float>(i) / 20.0f;
        EXPECT_LE(std::fabs(p.offsets[i].x), fade + 1e-5f);
        EXPECT_LE(std::fabs(p.offsets[i].y), 0.5f * fade + 1e-5f);
        EXPECT_FLOAT_EQ(p.offsets[i].z, 0.0f);
    }
    // Without randomness every swing goes straight back the other way.
    Engine::Random again(5);
    const VibrationPath straight = VibrationPath::Shake(Vector3(1, 1, 1), 1.0f, 10, 0.0f, false,
                                                        Engine::ShakeRandomnessMode::Full, again);
    for (size_t i = 1; i + 1 < straight.offsets.size(); ++i)
        EXPECT_LT(Vector3::Distance(straight.offsets[i], -straight.offsets[i - 1]), 1e-4f);
}

}  // namespace
