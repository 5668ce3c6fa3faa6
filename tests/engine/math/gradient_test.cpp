/*
 * Checks that Gradient evaluates colour and alpha from two separate key lists, blending between
 * keys or, in Fixed mode, stepping from one to the next. Times outside the keys take the nearest
 * end key.
 */
#include "engine/math/gradient.h"

#include <gtest/gtest.h>

#include "tests/engine/math/math_test_helpers.h"

using Engine::Color;
using Engine::Gradient;
using Engine::GradientMode;
using MathTest::Near;

namespace {

TEST(Gradient, BlendsColourAndAlphaKeysSeparately) {
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::white());
    const Gradient g({{Color::red(), 0}, {Color::blue(), 1}}, {{1, 0}, {0, 1}});
    // At 0.25 a quarter of the way is done in both lists, giving red 0.75, blue 0.25 and alpha
    // 0.75.
    const std::pair<float, Color> samples[] = {{0.5f, {0.5f, 0, 0.5f, 0.5f}},
                                               {0.25f, {0.75f, 0, 0.25f, 0.75f}},
                                               {-1, {1, 0, 0, 1}},
                                               {2, {0, 0, 1, 0}}};
    for (const auto& [t, c] : samples) EXPECT_TRUE(Near(g.Evaluate(t), c)) << t;
}

TEST(Gradient, KeysInsideTheRangeHoldTowardsTheEnds) {
    // Given out of order: kept sorted.
    const Gradient g({{Color::green(), 0.6f}, {Color::red(), 0.2f}}, {{0.5f, 0.5f}});
    EXPECT_EQ(g.colorKeys().front().time, 0.2f);
    EXPECT_TRUE(Near(g.Evaluate(0.1f), {1, 0, 0, 0.5f}));
    // 0.4 lies midway between the keys at 0.2 and 0.6, so red and green are equal. The single
    // alpha key holds at all times.
    EXPECT_TRUE(Near(g.Evaluate(0.4f), {0.5f, 0.5f, 0, 0.5f}));
    EXPECT_TRUE(Near(g.Evaluate(0.9f), {0, 1, 0, 0.5f}));
    EXPECT_EQ(Gradient({}, {}).Evaluate(0.5f), Color::white());
}

TEST(Gradient, FixedModeTakesTheNextKey) {
    Gradient g({{Color::red(), 0.5f}, {Color::blue(), 1}}, {{1, 0}, {0.2f, 0.7f}});
    g.SetMode(GradientMode::Fixed);
    // A key's value covers the time up to and including its own, so 0.5 is still red and 0.51 is
    // blue. Alpha is already 0.2 here, taken from the key at 0.7, and past that key it stays.
    EXPECT_TRUE(Near(g.Evaluate(0.3f), {1, 0, 0, 0.2f}));
    EXPECT_TRUE(Near(g.Evaluate(0.5f), {1, 0, 0, 0.2f}));
    EXPECT_TRUE(Near(g.Evaluate(0.51f), {0, 0, 1, 0.2f}));
    EXPECT_TRUE(Near(g.Evaluate(0.9f), {0, 0, 1, 0.2f}));
}

}  // namespace
