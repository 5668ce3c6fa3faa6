/*
 * Pins the easing curves to values worked out by hand: both ends of each ease, sample points
 * inside the standard curves, and the effect of the amplitude, period, overshoot and custom curve
 * arguments. Evaluation takes a time and a duration and returns the eased progress, which may
 * leave the range 0 to 1 for the back and elastic eases. Two of the tests walk the enum by number
 * from Unset to Custom, so they rely on its values having no gaps.
 */
#include "engine/tween/easing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/animation_curve.h"

namespace {

using Engine::Ease;
using Engine::Easing;

TEST(Easing, EveryEaseStartsAtZeroAndEndsAtOne) {
    // The curve spans two seconds but ends at value 1, so the custom ease can meet the same end
    // checks as the others.
    const Engine::AnimationCurve curve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 1.0f);
    for (int i = static_cast<int>(Ease::Unset); i <= static_cast<int>(Ease::Custom); ++i) {
        const Ease ease = static_cast<Ease>(i);
        SCOPED_TRACE(Easing::Name(ease));
        // With the defaults and with the parameters the game uses (elastic amplitude 1.2, period 0.3).
        EXPECT_FLOAT_EQ(Easing::Evaluate(ease, 0.0f, 1.0f, Easing::DefaultOvershoot, 0.0f, &curve), 0.0f);
        EXPECT_FLOAT_EQ(Easing::Evaluate(ease, 1.0f, 1.0f, Easing::DefaultOvershoot, 0.0f, &curve), 1.0f);
        // The duration here is 0.6, so the end is asked for at time 0.6 in the next check's terms
        // of progress only if time were scaled; both calls must still give the exact ends.
        EXPECT_FLOAT_EQ(Easing::Evaluate(ease, 0.0f, 0.6f, 1.2f, 0.3f, &curve), 0.0f);
        EXPECT_FLOAT_EQ(Easing::Evaluate(ease, 1.0f, 0.6f, 1.2f, 0.3f, &curve), 1.0f);
    }
}

// One sample of a curve. The in-out eases are sampled away from the middle where their power
// matters, since a symmetrical curve passes 0.5 there whatever its power.
struct Midpoint {
    Ease ease;
    float t;
    float expected;
};

TEST(Easing, MidpointsFollowTheStandardCurves) {
    // InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and InOutQuart there is 8 * 0.25^4 = 0.03125.
    // InExpo at 0.5 is 2^-5. InBounce mirrors OutBounce: 1 - 0.765625 = 0.234375.
    const Midpoint cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::OutQuint, 0.5f, 1.0f - 0.03125f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        // Back overshoots past the ends with the classic 1.70158.
        {Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {Ease::OutBack, 0.5f, 1.0f + 0.25f * (1.70158f - 2.70158f * 0.5f)},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
    };
    for (const Midpoint& c : cases) {
        SCOPED_TRACE(Easing::Name(c.ease));
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

// The amplitude travels in the argument that the back eases use as overshoot. In the first check
// the sine's argument is (0.5 - 0.3 / 4) * 2 pi / 0.3 = 17 pi / 6, one whole turn past 5 pi / 6,
// so the sine is 0.5 and the result 1 + 0.03125 * 0.5.
TEST(Easing, ElasticAmplitudeAndPeriodShapeTheWobble) {
    // Amplitude 1, period 0.3 of a 1 s tween: 1 + 2^-5 * sin(5 pi / 6).
    EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, 0.5f, 1.0f, 1.0f, 0.3f), 1.015625f, 1e-5f);
    // Amplitudes below 1 behave as 1, as the classic formula does.
    for (float t : {0.1f, 0.35f, 0.8f})
        EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutElastic, t, 1.0f, 0.2f, 1.0f),
                        Easing::Evaluate(Ease::OutElastic, t, 1.0f, 1.0f, 1.0f));
    // No period means 0.3 of the duration.
    for (float t : {0.1f, 0.35f, 0.8f})
        EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutElastic, t, 2.0f, 1.0f, 0.0f),
                        Easing::Evaluate(Ease::OutElastic, t, 2.0f, 1.0f, 0.6f));
    // A bigger amplitude overshoots further early on.
    EXPECT_GT(Easing::Evaluate(Ease::OutElastic, 0.1f, 0.6f, 3.0f, 0.3f),
              Easing::Evaluate(Ease::OutElastic, 0.1f, 0.6f, 1.2f, 0.3f));
}

TEST(Easing, OvershootParameterScalesBack) {
    // With overshoot s the curve is 1 + (t - 1)^2 * ((s + 1) * (t - 1) + s). At t = 0.7 that gives
    // 1.036 for s = 1 and 1.288 for s = 5.
    const float gentle = Easing::Evaluate(Ease::OutBack, 0.7f, 1.0f, 1.0f);
    const float strong = Easing::Evaluate(Ease::OutBack, 0.7f, 1.0f, 5.0f);
    EXPECT_GT(gentle, 1.0f);
    EXPECT_GT(strong, gentle);
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.3f, 1.0f, 2.0f), 0.0f);
}

TEST(Easing, FlashBlinksTheGivenNumberOfTimes) {
    // Two blinks: dark at a quarter and three quarters, lit at the middle.
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 0.25f, 1.0f, 2.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 0.5f, 1.0f, 2.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 0.75f, 1.0f, 2.0f), 0.0f, 1e-6f);
}

TEST(Easing, CustomCurveRunsOverItsOwnTimeSpan) {
    // The curve runs from (0, 0) to (4, 2). Half way through the tween is curve time 2, value 1,
    // and the end gives 2: the curve's values are not scaled to end at 1.
    const Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 4.0f, 2.0f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Custom, 0.5f, 1.0f, 0.0f, 0.0f, &curve), 1.0f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Custom, 1.0f, 1.0f, 0.0f, 0.0f, &curve), 2.0f);
    // Without a curve the custom ease is straight time.
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Custom, 0.4f), 0.4f);
}

TEST(Easing, NamesRoundTrip) {
    for (int i = static_cast<int>(Ease::Unset); i <= static_cast<int>(Ease::Custom); ++i) {
        const Ease ease = static_cast<Ease>(i);
        // Parse reports success by its return value and writes the ease here. The loop compares
        // the result too, so a success that wrote nothing would be caught.
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(Easing::Parse(Easing::Name(ease), parsed));
        EXPECT_EQ(parsed, ease);
    }
    Ease untouched = Ease::OutBack;
    // Names are matched with their case, and a failed parse leaves the caller's value as it was.
    EXPECT_FALSE(Easing::Parse("outback", untouched));
    EXPECT_EQ(untouched, Ease::OutBack);
}

}  // namespace
