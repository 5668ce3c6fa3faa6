/*
 * Fixes the rotation conventions of the engine and checks that conversions to and from Euler
 * angles, axis and angle, and look directions agree with them. Known turns of the basis axes come
 * first, and later tests use Quaternion::Euler to state their expected rotations, so a failure in
 * the first Euler test explains many others. Results are mostly compared as rotations, since q and
 * -q, or different Euler triples, can mean the same turn. Degenerate inputs such as zero vectors,
 * opposite directions and gimbal lock have their own rows.
 */
#include "engine/math/quaternion.h"

#include <gtest/gtest.h>

#include "engine/random/random.h"
#include "tests/engine/math/math_test_helpers.h"

using Engine::Quaternion;
using Engine::Vector3;
using MathTest::Near;
using MathTest::SameRotation;

namespace {

// Turning input by the Euler angles, in degrees, must give expected.
struct EulerCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

// Left-handed, y up: positive turns are clockwise looking along the axis, and Euler applies
// z, then x, then y. The mixed rows fail for any other order.
TEST(Quaternion, EulerTurnsAxesAsTheLeftHandedFrameDoes) {
    // A mixed row traced: for (90, 90, 0) the x turn leaves right where it is, and the y turn then
    // takes it to back.
    const EulerCase cases[] = {
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},   {{-90, 0, 0}, Vector3::forward(), Vector3::up()},
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},  {{0, 90, 0}, Vector3::right(), Vector3::back()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},       {{0, 0, 90}, Vector3::up(), Vector3::left()},
        {{90, 90, 0}, Vector3::right(), Vector3::back()},     // x then y (y-then-x would give up)
        {{0, 90, 90}, Vector3::right(), Vector3::up()},       // z then y (y-then-z would give back)
        {{90, 0, 90}, Vector3::right(), Vector3::forward()},  // z then x (x-then-z would give up)
        {{0, 180, 0}, Vector3::forward(), Vector3::back()},
    };
    for (const EulerCase& c : cases) {
        const Quaternion q = Quaternion::Euler(c.euler);
        EXPECT_TRUE(Near(q * c.input, c.expected)) << "Euler" << MathTest::Str(c.euler);
        // Dot(q, q) is the squared length, so this requires a unit quaternion.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
    }
}

TEST(Quaternion, EulerIsYTimesXTimesZ) {
    const Quaternion q = Quaternion::Euler(30, 50, 70);
    // The rightmost factor acts first, so this product turns about z, then x, then y. Three
    // different angles keep a swapped order from matching by chance.
    const Quaternion composed = Quaternion::AngleAxis(50, Vector3::up()) *
                                Quaternion::AngleAxis(30, Vector3::right()) *
                                Quaternion::AngleAxis(70, Vector3::forward());
    EXPECT_TRUE(SameRotation(q, composed, 1e-4f));
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    struct Case {
        Vector3 in;
        Vector3 canonical;  // what eulerAngles gives back
    };
    // Each angle comes back within 0 to 360, so -30 returns as 330 and 720.5 as 0.5. An x of 120
    // cannot be kept, because x is only reported up to 90 or from 270: it becomes 180 - 120 = 60
    // with both other axes turned by 180.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{45, 135, 270}, {45, 135, 270}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{89, 10, 5}, {89, 10, 5}},
        {{300, 359, 1}, {300, 359, 1}},
        {{0, 720.5f, 0}, {0, 0.5f, 0}},
        {{120, 0, 0}, {60, 180, 180}},  // x past 90 folds back with y and z half a turn
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::Euler(c.in);
        const Vector3 e = q.eulerAngles();
        EXPECT_TRUE(Near(e, c.canonical, 2e-3f))
            << "in " << MathTest::Str(c.in) << " out " << MathTest::Str(e);
        // Comparing rotations confirms that the changed triple still means the same turn.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 1e-3f));
    }
}

TEST(Quaternion, EulerAnglesAtGimbalLockGiveTheWholeVerticalTurnToY) {
    struct Case {
        Quaternion q;
        Vector3 canonical;
    };
    // With x at 90 the y and z turns share one axis and only y - z counts: 30 - 40 = -10, reported
    // as 350. With x at 270 they add up: 10 + 20 = 30. In both cases z is reported as 0.
    const Case cases[] = {
        {Quaternion::Euler(90, 30, 0), {90, 30, 0}},
        {Quaternion::Euler(90, 30, 40), {90, 350, 0}},  // looking straight down, z folds into y
        {Quaternion::Euler(270, 10, 20), {270, 30, 0}},
        {Quaternion::Euler(-90, 45, 45), {270, 90, 0}},
        {Quaternion(0.5f, 0.5f, -0.5f, 0.5f), {90, 90, 0}},  // exactly locked
    };
    for (const Case& c : cases) {
        const Vector3 e = c.q.eulerAngles();
        EXPECT_TRUE(Near(e, c.canonical, 1e-3f)) << MathTest::Str(e);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), c.q, 1e-3f)) << MathTest::Str(e);
    }
}

// Close to the lock, y and z are poorly determined one by one, so only the rebuilt rotation is
// checked and not the angles.
TEST(Quaternion, EulerAnglesNearGimbalLockRebuildTheRotation) {
    for (int i = 0; i <= 2000; ++i) {
        // x runs from exactly 90 down to 89 in steps of 0.0005, crossing the point where the
        // conversion switches between its locked and its normal form.
        const float x = 90.0f - static_cast<float>(i) * 0.0005f;
        const Quaternion q = Quaternion::Euler(x, 37, 55);
        ASSERT_TRUE(SameRotation(Quaternion::Euler(q.eulerAngles()), q, 1e-3f)) << x;
    }
}

TEST(Quaternion, EulerAnglesOfAnyRotationLieInZeroTo360AndRebuildIt) {
    // The fixed seed lets a failing rotation be reproduced.
    Engine::Random rng(7);
    for (int i = 0; i < 2000; ++i) {
        const Quaternion q = rng.rotation();
        const Vector3 e = q.eulerAngles();
        for (float a : {e.x, e.y, e.z}) {
            EXPECT_GE(a, 0.0f);
            // The upper end is excluded. A tiny negative angle plus 360 can round to exactly 360
            // in float, so wrapping alone is not enough to pass.
            EXPECT_LT(a, 360.0f);
        }
        ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q, 1e-3f)) << MathTest::Str(q);
    }
}

TEST(Quaternion, LookRotationOfKnownDirections) {
    struct Case {
        Vector3 forward;
        Vector3 up;
        Quaternion expected;
    };
    // Forward alone leaves the roll open, and up settles it: forward with right as up is a roll of
    // -90 about z. When up is parallel to forward it settles nothing, and the plain pitch is
    // expected. A zero forward gives the identity.
    const Case cases[] = {
        {Vector3::forward(), Vector3::up(), Quaternion::identity()},
        {Vector3::right(), Vector3::up(), Quaternion::Euler(0, 90, 0)},
        {Vector3::back(), Vector3::up(), Quaternion::Euler(0, 180, 0)},
        {{1, 0, 1}, Vector3::up(), Quaternion::Euler(0, 45, 0)},
        {Vector3::down(), Vector3::up(), Quaternion::Euler(90, 0, 0)},  // up parallel to forward
        {Vector3::up(), Vector3::back(), Quaternion::Euler(-90, 0, 0)},
        {Vector3::forward(), Vector3::right(), Quaternion::Euler(0, 0, -90)},
        {Vector3::zero(), Vector3::up(), Quaternion::identity()},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(SameRotation(Quaternion::LookRotation(c.forward, c.up), c.expected, 1e-3f))
            << MathTest::Str(c.forward);
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUpInItsPlane) {
    // Neither vector has unit length and they are not perpendicular, so LookRotation has to put
    // both right itself.
    const Vector3 dir{0.3f, -0.8f, 2.0f};
    const Vector3 up{0.1f, 1.0f, 0.2f};
    const Quaternion q = Quaternion::LookRotation(dir, up);
    EXPECT_TRUE(Near(q * Vector3::forward(), dir.normalized()));
    // The rotated up is perpendicular to forward and on up's side; right is perpendicular to up.
    EXPECT_NEAR(Vector3::Dot(q * Vector3::up(), dir.normalized()), 0.0f, 1e-6f);
    EXPECT_GT(Vector3::Dot(q * Vector3::up(), up), 0.0f);
    // A right axis perpendicular to the given up means that up lies in the plane of the rotated
    // forward and up, so no roll was added.
    EXPECT_NEAR(Vector3::Dot(q * Vector3::right(), up), 0.0f, 1e-6f);
}

TEST(Quaternion, SlerpTakesTheShorterArcAtConstantSpeed) {
    const Quaternion a = Quaternion::identity();
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp(a, Quaternion::Euler(0, 90, 0), 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, Quaternion::Euler(0, 90, 0), 0.25f),
                             Quaternion::Euler(0, 22.5f, 0)));
    // A turn of 270 is the same as -90, so halfway along the shorter arc is -45 and not 135.
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp(a, Quaternion::Euler(0, 270, 0), 0.5f), Quaternion::Euler(0, -45, 0)));
    // Slerp limits t to 1, while SlerpUnclamped carries on at the same rate, so t = 2 doubles the
    // turn.
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp(a, Quaternion::Euler(0, 90, 0), 3.0f), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, Quaternion::Euler(0, 90, 0), 2.0f),
                             Quaternion::Euler(0, 180, 0)));
    // Lerp reaches the same midpoint for a symmetric pair.
    EXPECT_TRUE(
        SameRotation(Quaternion::Lerp(Quaternion::Euler(0, -30, 0), Quaternion::Euler(0, 30, 0), 0.5f), a));
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    // This is the same rotation as q with every sign flipped. Blending the two directly would
    // cancel to zero at the midpoint, so one sign has to be flipped back first.
    const Quaternion negated{-q.x, -q.y, -q.z, -q.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(q, negated, 0.5f), q));
}

TEST(Quaternion, FromToRotationTurnsFromOntoTo) {
    // For opposite directions the cross product is zero and gives no axis. Any perpendicular axis
    // will do, so the checks look at where from ends up and at the angle, not at the quaternion
    // itself.
    const std::pair<Vector3, Vector3> cases[] = {
        {Vector3::forward(), Vector3::right()},
        {Vector3::up(), Vector3::down()},  // opposite
        {Vector3::forward(), Vector3::forward()},
        {{1, 2, 3}, {-2, 0.5f, 1}},
        {{0, 0, 5}, {0, 0, -0.1f}},
    };
    for (const auto& [from, to] : cases) {
        const Quaternion q = Quaternion::FromToRotation(from, to);
        EXPECT_TRUE(Near(q * from.normalized(), to.normalized()))
            << MathTest::Str(from) << " -> " << MathTest::Str(to);
        // A turn no larger than the angle between the vectors means the shortest one, without
        // extra twist about the target.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(from, to), 1e-3f);
    }
}

TEST(Quaternion, AngleAxisRoundTripsAndMeasuresAngles) {
    // The axis is not of unit length. AngleAxis normalizes it, so the way back returns the unit
    // axis.
    const Quaternion q = Quaternion::AngleAxis(70.0f, Vector3(1, 1, 0));
    float angle = 0.0f;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3(1, 1, 0).normalized()));
    // The identity has no axis of its own; the reported one is right, with angle 0, so callers
    // still get a usable unit vector.
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis, Vector3::right());
    // A zero axis gives no direction to turn about, and the result is no turn.
    EXPECT_EQ(Quaternion::AngleAxis(30.0f, Vector3::zero()), Quaternion::identity());

    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 100, 0)), 90.0f, 1e-3f);
    // Angle measures the shorter way round, so 270 counts as 90.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 270, 0)), 90.0f, 1e-3f);
    EXPECT_EQ(Quaternion::Angle(q, q), 0.0f);
}

TEST(Quaternion, RotateTowardsStepsByAtMostTheDelta) {
    const Quaternion from = Quaternion::identity();
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 30.0f), Quaternion::Euler(0, 30, 0)));
    // A step of 120 is more than the 90 left, so the target comes back exactly, with no overshoot
    // or rounding.
    EXPECT_EQ(Quaternion::RotateTowards(from, to, 120.0f), to);
    // The angle between equal rotations is 0, and the step must not divide by it.
    EXPECT_EQ(Quaternion::RotateTowards(to, to, 5.0f), to);
}

TEST(Quaternion, InverseAndNormalized) {
    const Quaternion q = Quaternion::Euler(25, -40, 75);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity(), 1e-4f));
    const Vector3 v{1, 2, 3};
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v, 1e-5f));
    // Three times the length is still the same rotation once normalized.
    const Quaternion scaled{q.x * 3, q.y * 3, q.z * 3, q.w * 3};
    EXPECT_TRUE(SameRotation(scaled.normalized(), q, 1e-4f));
    EXPECT_NEAR(Quaternion::Dot(scaled.normalized(), scaled.normalized()), 1.0f, 1e-6f);
    // Zero length cannot be divided out, so the identity stands in for it.
    EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity());
}

}  // namespace
