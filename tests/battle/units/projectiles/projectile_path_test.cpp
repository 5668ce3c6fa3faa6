/*
 * Checks the arithmetic of a projectile's path, which is built either from a start, a target and
 * an angle or from an angle, a speed, a start and a height drop. The first form derives the launch
 * speed and adds a steady drift in y and z so that the throw ends on its target; the second is
 * given its speed and yields a flight time. Parameterised tables cover ordinary throws, other
 * angles and inputs that would divide by zero. Paths are sampled by time through Evaluate, with
 * gravity at 9.8.
 */
#include "battle/units/projectiles/projectile_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace {

using Bowfolk::ProjectilePath;
using Engine::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

struct ThreePointCase {
    const char* name;
    Vector3 start;
    Vector3 target;
    float direction;
    // Drift is the target's offset divided by the time to target: in the second row -5 / 1.428571
    // = -3.5 in y and 2 / 1.428571 = 1.4 in z.
    float driftY;
    float driftZ;
};

class ThreePointPath : public testing::TestWithParam<ThreePointCase> {};

// The speed and time are fixed numbers, so every row must be 10 apart in x. At 45 degrees the
// speed is sqrt(10 * 9.8) = 9.899, and the time is 2 * 9.899 * 0.7071 / 9.8 = 1.428571. Height and
// depth differences change only the drift.
TEST_P(ThreePointPath, MeetsItsTargetAtTheTimeTheThrowReturnsToItsHeight) {
    const ThreePointCase& c = GetParam();
    const ProjectilePath path(c.start, c.target, 45.0f);
    EXPECT_NEAR(path.Speed(), std::sqrt(98.0f), 1e-4f);
    EXPECT_NEAR(path.TimeToTarget(), 1.428571f, 1e-4f);
    EXPECT_EQ(path.Direction(), c.direction);
    EXPECT_NEAR(path.MovementDiffY(), c.driftY, 1e-4f);
    EXPECT_NEAR(path.MovementDiffZ(), c.driftZ, 1e-4f);
    ExpectNear(path.Evaluate(0.0f), c.start);
    ExpectNear(path.Evaluate(path.TimeToTarget()), c.target);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ThreePointPath,
    testing::Values(ThreePointCase{"Forward", {0, 0, 0}, {10, 0, 0}, 1.0f, 0.0f, 0.0f},
                    ThreePointCase{"BackDownAndAcross", {0, 0, 0}, {-10, -5, 2}, -1.0f, -3.5f, 1.4f},
                    ThreePointCase{"FromARaisedStart", {3, 7, -1}, {13, 7, -1}, 1.0f, 0.0f, 0.0f}),
    [](const testing::TestParamInfo<ThreePointCase>& p) { return p.param.name; });

struct AngleCase {
    float angle;
    Vector3 start;
    Vector3 target;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AngleCase; without it a failure would show the parameter as raw bytes.
void PrintTo(const AngleCase& c, std::ostream* os) {
    *os << c.angle << " degrees from (" << c.start.x << ", " << c.start.y << ", " << c.start.z << ") to ("
        << c.target.x << ", " << c.target.y << ", " << c.target.z << ")";
}

class AngledPath : public testing::TestWithParam<AngleCase> {};

// Away from 45 degrees the launch's horizontal and vertical speeds differ; the path still meets
// its target, whatever the angle and on either side.
TEST_P(AngledPath, MeetsItsTargetAtAnyAngle) {
    const AngleCase& c = GetParam();
    const ProjectilePath path(c.start, c.target, c.angle);
    // Stops here on a broken path, before the checks below repeat the same failure for each axis.
    ASSERT_TRUE(path.IsFinite());
    EXPECT_GT(path.TimeToTarget(), 0.0f);
    ExpectNear(path.Evaluate(0.0f), c.start);
    ExpectNear(path.Evaluate(path.TimeToTarget()), c.target, 2e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AngledPath,
    testing::Values(AngleCase{30.0f, {0, 0, 0}, {10, 0, 0}}, AngleCase{60.0f, {0, 0, 0}, {10, 0, 0}},
                    AngleCase{30.0f, {3, 7, -1}, {-9, 2, 4}}, AngleCase{60.0f, {-4, 1, 2}, {8, 6, -3}},
                    AngleCase{15.0f, {0, 2, 0}, {20, -3, 1}}, AngleCase{75.0f, {5, 0, 0}, {-3, 4, 0}}),
    [](const testing::TestParamInfo<AngleCase>& p) {
        // The index keeps names unique where an angle occurs twice: the two 30 degree rows become
        // Angle30_0 and Angle30_2.
        return "Angle" + std::to_string(static_cast<int>(p.param.angle)) + "_" + std::to_string(p.index);
    });

TEST(ProjectilePath, LaunchFormFlightTimeOnLevelGroundIsTheFullArcAndFallsFurtherForAHeightDrop) {
    const ProjectilePath level(30.0f, 20.0f, {1, 2, 3}, 0.0f);
    // The 0.5 is the sine of 30 degrees, giving about 2.041 s. The raised start plays no part, as
    // only the height drop counts.
    EXPECT_NEAR(level.FlightTime(), 2.0f * 20.0f * 0.5f / 9.8f, 1e-4f);
    // At the flight time of a drop of 4 the undrifted throw is 4 below its start.
    const ProjectilePath drop(30.0f, 20.0f, {0, 0, 0}, 4.0f);
    EXPECT_NEAR(drop.Evaluate(drop.FlightTime()).y, -4.0f, 1e-3f);
    // The drop solves 10t - 4.9t² = -4, so t is about 2.383 against 2.041 on level ground.
    EXPECT_GT(drop.FlightTime(), level.FlightTime());
    // With no speed at all it is the plain fall time, not 0 / 0.
    EXPECT_NEAR(ProjectilePath(45.0f, 0.0f, {}, 4.9f).FlightTime(), 1.0f, 1e-4f);
}

struct DegenerateCase {
    const char* name;
    Vector3 target;
    float angle;
};

class DegeneratePath : public testing::TestWithParam<DegenerateCase> {};

// The start is (2, 1, 0), so a target at x = 2 leaves no horizontal distance, and the other rows
// use angles at or outside the ends of the 0 to 90 range.
TEST_P(DegeneratePath, StaysFiniteWhereTheFormulaDividesByZero) {
    const DegenerateCase& c = GetParam();
    const ProjectilePath path({2, 1, 0}, c.target, c.angle);
    EXPECT_TRUE(path.IsFinite());
    EXPECT_TRUE(std::isfinite(path.FlightTime()));
    for (float t : {0.0f, 0.5f, 3.0f}) {
        const Vector3 p = path.Evaluate(t);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << t;
    }
    // The stored angle must lie strictly between 0 and 90 even when 0, 90, 135 or NaN was passed
    // in. A NaN left in place would fail too, since it compares false with everything.
    EXPECT_GT(path.Angle(), 0.0f);
    EXPECT_LT(path.Angle(), 90.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DegeneratePath,
    testing::Values(DegenerateCase{"TargetAtTheStartsX", {2, 5, 3}, 45.0f},
                    DegenerateCase{"TargetOnTheStart", {2, 1, 0}, 45.0f},
                    DegenerateCase{"FlatAngle", {12, 1, 0}, 0.0f},
                    DegenerateCase{"UprightAngle", {12, 1, 0}, 90.0f},
                    DegenerateCase{"BeyondUpright", {12, 1, 0}, 135.0f},
                    DegenerateCase{"NaNAngle", {12, 1, 0}, std::numeric_limits<float>::quiet_NaN()}),
    [](const testing::TestParamInfo<DegenerateCase>& p) { return p.param.name; });

// The offset survives rounding, as floats just below 5 are about 4.8e-7 apart. However small the
// distance, the side must come from its sign, or the throw would go forward.
TEST(ProjectilePath, ATargetJustBehindTheStartKeepsItsSide) {
    const ProjectilePath path({5, 0, 0}, {5.0f - 1e-6f, 0, 0}, 45.0f);
    EXPECT_EQ(path.Direction(), -1.0f);
    EXPECT_LT(path.Evaluate(0.1f).x, 5.0f);
}

// Unlike a NaN angle, a NaN target is not replaced by something usable; IsFinite is how a caller
// finds out.
TEST(ProjectilePath, ANonFiniteTargetGivesAPathThatSaysSo) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(ProjectilePath({0, 0, 0}, {nan, 0, 0}, 45.0f).IsFinite());
}

}  // namespace
