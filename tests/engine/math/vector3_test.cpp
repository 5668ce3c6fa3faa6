/*
 * Covers the vector operations with small cases that can be checked by hand, including the signs
 * of angles and the conversions between float and int vectors. Exact equality is used where a
 * function should return an input or a plain constant unchanged, and Near where square roots or
 * trigonometry are involved. Zero vectors are given defined results instead of NaN. The damping
 * test reuses numbers from the scalar test, because motion along a single axis must give the same
 * answer as the scalar function.
 */
#include "engine/math/vector3.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/math/vector2.h"
#include "engine/math/vector2_int.h"
#include "engine/math/vector3_int.h"
#include "tests/engine/math/math_test_helpers.h"

using Engine::Vector2;
using Engine::Vector3;
using MathTest::Near;

namespace {

TEST(Vector3, AnglesAreInDegreesWithTheLeftHandedSign) {
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3(1, 0, 1)), 45.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::up(), Vector3::down()), 180.0f, 1e-4f);
    // A zero vector has no direction, and its angle is defined as 0.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
    // A turn from forward to right about up is clockwise seen from above: positive.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f, 1e-4f);
    // In the plane the positive sense is counterclockwise, from x towards y.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
}

TEST(Vector3, ProjectionsAndReflection) {
    const Vector3 v{3, 4, 5};
    // The second vector has length 2, so Project must divide by its squared length: 4 * 2 / 4 = 2,
    // times (0, 2, 0) gives 4 on y.
    EXPECT_TRUE(Near(Vector3::Project(v, Vector3(0, 2, 0)), {0, 4, 0}));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3::up()), {3, 0, 5}));
    EXPECT_EQ(Vector3::Project(v, Vector3::zero()), Vector3::zero());
    EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0}));
    // The order matters: swapping the two arguments would give left.
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
}

TEST(Vector3, SteppingAndClamping) {
    EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0}));
    // The target is only about 1.41 away, so a step of 5 returns it exactly.
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 1, 0}, 5), Vector3(1, 1, 0));
    // The length of 5 is cut to 2.5, which halves each component and keeps the direction.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0}));
    EXPECT_EQ(Vector3::ClampMagnitude({3, 4, 0}, 6), Vector3(3, 4, 0));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 2.0f), Vector3(2, 4, 6));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, -0.5f), Vector3(-1, -2, -3));
    EXPECT_EQ(Vector3::Min({1, 5, 3}, {4, 2, 6}), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3::Max({1, 5, 3}, {4, 2, 6}), Vector3(4, 5, 6));
    // A vector this short counts as zero, so its direction is not blown up from rounding noise.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
    // Turning forward towards right by 45 degrees (in radians) while growing by at most 1.
    const Vector3 r =
        Vector3::RotateTowards(Vector3::forward() * 2, Vector3::right() * 5, Engine::Mathf::PI / 4, 1);
    // The length may grow from 2 towards 5 by at most 1, so it ends at 3.
    EXPECT_TRUE(Near(r, Vector3(1, 0, 1).normalized() * 3));
    // A limit of 10 radians is more than the half turn needed, and the turn stops at the target.
    // Opposite directions also leave the turning axis open.
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::forward(), Vector3::back(), 10, 0), Vector3::back()));
    // Slerp turns the direction and blends the length separately: halfway between 1 and 3 is 2.
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward(), Vector3::right() * 3, 0.5f),
                     Vector3(1, 0, 1).normalized() * 2));
}

TEST(Vector3, SmoothDampLimitsTheTotalSpeedAndNeverOvershoots) {
    // Damping reads and then updates this velocity, so it has to start at a known value.
    Vector3 velocity;
    // Far target, max speed 2, smooth time 1: the change is cut to length 2 as in the scalar case.
    const Vector3 out = Vector3::SmoothDamp({0, 0, 0}, {0, 0, 10}, velocity, 1.0f, 2.0f, 0.1f);
    EXPECT_NEAR(out.z, 0.03452681f, 1e-6f);
    EXPECT_NEAR(velocity.z, 0.6551577f, 1e-5f);
    EXPECT_EQ(out.x, 0.0f);
    Vector3 fast{0, 0, 50};
    // At speed 50 the step would pass the target, so the result is the target itself and the
    // velocity is cleared. Keeping the velocity would push the value past it on the next call.
    EXPECT_EQ(Vector3::SmoothDamp({0, 0, 9.99f}, {0, 0, 10}, fast, 0.3f, Engine::Mathf::Infinity, 0.1f),
              Vector3(0, 0, 10));
    EXPECT_EQ(fast, Vector3::zero());
    // Converges.
    Vector3 pos{5, -3, 2}, v;
    // 600 steps of 1/60 make 10 seconds, or 50 smooth times, which leaves nothing visible of the
    // starting distance.
    for (int i = 0; i < 600; ++i)
        pos = Vector3::SmoothDamp(pos, {1, 1, 1}, v, 0.2f, Engine::Mathf::Infinity, 1.0f / 60);
    EXPECT_TRUE(Near(pos, {1, 1, 1}, 1e-4f));
}

TEST(Vector3, ConversionsBetweenVectorKinds) {
    const Vector3 v3{1.5f, -2.5f, 7};
    EXPECT_EQ(static_cast<Vector2>(v3), Vector2(1.5f, -2.5f));
    EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
    // The plain initialization compiles only while the int vector converts to Vector3 implicitly.
    const Vector3 widened = Engine::Vector3Int(1, 2, 3);
    EXPECT_EQ(widened, Vector3(1, 2, 3));
    // Halves go to the even neighbor, as in Mathf: 1.5 gives 2 and -2.5 gives -2.
    EXPECT_EQ(Engine::Vector3Int::RoundToInt(v3), Engine::Vector3Int(2, -2, 7));
    // Flooring moves -0.5 down to -1, and a NaN component becomes 0.
    EXPECT_EQ(Engine::Vector2Int::FloorToInt({-0.5f, std::numeric_limits<float>::quiet_NaN()}),
              Engine::Vector2Int(-1, 0));
}

}  // namespace
