/*
 * Checks how AnimationCurve evaluates between, on and outside its keys, and how adding, moving and
 * removing keys changes their indices. Keys are ordered by time, so the index an edit returns
 * tells where the key ended up.
 */
#include "engine/math/animation_curve.h"

#include <gtest/gtest.h>

#include <limits>

using Engine::AnimationCurve;
using Engine::Keyframe;
using Engine::WrapMode;

namespace {

struct Sample {
    float time, value;
};

void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples) {
    for (const Sample& s : samples) EXPECT_NEAR(curve.Evaluate(s.time), s.value, 1e-5f) << "t=" << s.time;
}

TEST(AnimationCurve, HermiteSegmentsHitKeysAndTheFormulaBetween) {
    // Tangents 2 and -1 over a 2-second segment: m0 = 4, m1 = -2 in the unit basis.
    const AnimationCurve c{Keyframe(0, 0, 0, 2), Keyframe(2, 1, -1, 0)};
    // At time 1 the segment is half done: 0.5 from the end value, 0.125 * 4 from the first tangent
    // and -0.125 * -2 from the second make 1.25.
    ExpectSamples(c, {{0, 0}, {2, 1}, {1, 1.25f}, {0.5f, 0.8125f}});
    // Linear and ease curves.
    ExpectSamples(AnimationCurve::Linear(0, 0, 2, 10),
                  {{0, 0}, {0.5f, 2.5f}, {1, 5}, {2, 10}, {-1, 0}, {3, 10}});
    // Flat tangents leave 3u² - 2u³, which at 0.25 is 0.1875 - 0.03125 = 0.15625.
    ExpectSamples(AnimationCurve::EaseInOut(0, 0, 1, 1),
                  {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}});
    ExpectSamples(AnimationCurve::Constant(0, 1, 7), {{0.3f, 7}, {5, 7}});
    // Three keys: each key's value exactly, regardless of the tangents.
    const AnimationCurve three{Keyframe(1, 3, 5, -5), Keyframe(0, -1, 9, 9), Keyframe(4, 2, 0, 0)};
    ExpectSamples(three, {{0, -1}, {1, 3}, {4, 2}});
    EXPECT_EQ(three[0].time, 0.0f);  // sorted
}

TEST(AnimationCurve, WrapModesOutsideTheKeys) {
    AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
    ExpectSamples(c, {{-0.25f, 0}, {1.25f, 1}});
    c.SetPreWrapMode(WrapMode::Loop);
    c.SetPostWrapMode(WrapMode::Loop);
    // Loop keeps the fraction of the period, so -0.25 lands on 0.75 and 3.5 on 0.5.
    ExpectSamples(c, {{-0.25f, 0.75f}, {1.25f, 0.25f}, {3.5f, 0.5f}});
    c.SetPreWrapMode(WrapMode::PingPong);
    c.SetPostWrapMode(WrapMode::PingPong);
    // PingPong runs every second period backwards: 1.25 is a quarter of the way back, at 0.75, and
    // 2.5 is forwards again, at 0.5.
    ExpectSamples(c, {{-0.25f, 0.25f}, {1.25f, 0.75f}, {2.5f, 0.5f}});
}

TEST(AnimationCurve, InfiniteTangentMakesAStep) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve c{Keyframe(0, 1, 0, inf), Keyframe(1, 5, inf, 0)};
    // The left key's value holds right up to the next key's time, where the value jumps with no
    // blend.
    ExpectSamples(c, {{0, 1}, {0.99f, 1}, {1, 5}});
}

TEST(AnimationCurve, EditingKeys) {
    AnimationCurve c;
    EXPECT_EQ(c.Evaluate(3), 0.0f);
    EXPECT_EQ(c.AddKey(1, 4), 0);
    EXPECT_EQ(c.Evaluate(-10), 4.0f);  // a single key holds everywhere
    EXPECT_EQ(c.AddKey(3, 8), 1);
    EXPECT_EQ(c.AddKey(Keyframe(1, 99)), -1);  // time taken
    // The slope is (8 - 4) / (3 - 1) = 2, for both tangents.
    EXPECT_EQ(c.AddKey(2, 5), 1);              // inserted between, tangent = slope of its neighbours
    EXPECT_FLOAT_EQ(c[1].inTangent, 2.0f);
    EXPECT_FLOAT_EQ(c[1].outTangent, 2.0f);
    // The keys were at 1, 2 and 3. Moving the first to 5 makes them 2, 3 and 5, so it returns as
    // index 2.
    EXPECT_EQ(c.MoveKey(0, Keyframe(5, 1)), 2);
    EXPECT_EQ(c[2].time, 5.0f);
    // Time 3 already belongs to another key, so the move is refused and the count stays at three
    // for the removals below.
    EXPECT_EQ(c.MoveKey(0, Keyframe(3, 1)), -1);
    EXPECT_TRUE(c.RemoveKey(0));
    EXPECT_FALSE(c.RemoveKey(7));
    EXPECT_EQ(c.length(), 2);
}

}  // namespace
