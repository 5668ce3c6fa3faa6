/*
 * Checks paths made from waypoints: their length, the point and rotation at a distance, the
 * distance closest to a point, and the signal raised when the points change. Straight routes are
 * used where the answers can be worked out by hand, and a zigzag where the curve can only be
 * compared with itself. The last test puts a path on a turned and moved object, to tell local
 * points from world points.
 */
#include "engine/path/bezier_path.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/path/path_creator.h"

namespace {

using Engine::BezierPath;
using Engine::EndOfPathInstruction;
using Engine::Vector3;

// Compares each axis by itself, so a failure names the axis that is off.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(BezierPath, AStraightRouteIsMeasuredAndWalkedByDistance) {
    const BezierPath path = BezierPath::FromWaypoints({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
    ASSERT_TRUE(path.IsValid());
    EXPECT_EQ(path.NumSegments(), 2);
    EXPECT_NEAR(path.length(), 10.0f, 1e-3f);
    ExpectNear(path.GetPointAtDistance(2.5f), {0, 0, 2.5f});
    ExpectNear(path.GetPointAtDistance(10.0f), {0, 0, 10});
    // Rotating the forward axis must give the direction of travel, and rotating the up axis must
    // leave it upright on level ground.
    ExpectNear(path.GetRotationAtDistance(4.0f) * Vector3::forward(), {0, 0, 1});
    ExpectNear(path.GetRotationAtDistance(4.0f) * Vector3::up(), {0, 1, 0});
}

TEST(BezierPath, DistancesPastTheEndFollowTheInstruction) {
    const BezierPath path = BezierPath::FromWaypoints({{0, 0, 0}, {10, 0, 0}});
    struct Case {
        float distance;
        EndOfPathInstruction end;
        float x;
    };
    // The path is 10 long. Loop wraps, so 13 gives 3 and -2 gives 8. Reverse walks back from the
    // end, so 13 gives 7; at 20 it is at the start again, and 23 gives 3.
    const Case cases[] = {
        {13, EndOfPathInstruction::Stop, 10},  {-2, EndOfPathInstruction::Stop, 0},
        {13, EndOfPathInstruction::Loop, 3},   {-2, EndOfPathInstruction::Loop, 8},
        {13, EndOfPathInstruction::Reverse, 7}, {23, EndOfPathInstruction::Reverse, 3},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(path.GetPointAtDistance(c.distance, c.end).x, c.x, 1e-3f)
            << c.distance << " with instruction " << static_cast<int>(c.end);
}

TEST(BezierPath, ACurvedRoutePassesItsWaypointsAndFindsTheClosestDistance) {
    const std::vector<Vector3> waypoints = {{0, 0, 0}, {10, 0, 10}, {0, 0, 20}, {10, 0, 30}};
    const BezierPath path = BezierPath::FromWaypoints(waypoints);
    // The waypoints span 30 in z alone, so any curve that also swings in x must be longer.
    EXPECT_GT(path.length(), 30.0f);
    for (size_t i = 0; i < waypoints.size(); ++i) {
        // Goes from point to distance and back to a point, so both lookups have to agree at each
        // waypoint.
        const float d = path.GetClosestDistanceAlongPath(waypoints[i]);
        ExpectNear(path.GetPointAtDistance(d, EndOfPathInstruction::Stop), waypoints[i], 0.05f);
    }
    EXPECT_NEAR(path.GetClosestDistanceAlongPath({0, 0, 0}), 0.0f, 1e-3f);
    // The point lies beyond the last waypoint, so the answer is held to the path's full length.
    EXPECT_NEAR(path.GetClosestDistanceAlongPath({20, 5, 40}), path.length(), 1e-3f);
    // A point off the path maps onto the path's own point at that distance, which is closer
    // than any other sample.
    const Vector3 off{8, 3, 12};
    const Vector3 nearest = path.GetPointAtDistance(path.GetClosestDistanceAlongPath(off), EndOfPathInstruction::Stop);
    // Walks the path in half-unit steps as an independent search; the small slack allows for
    // rounding.
    for (float d = 0; d < path.length(); d += 0.5f)
        EXPECT_LE((nearest - off).magnitude(),
                  (path.GetPointAtDistance(d, EndOfPathInstruction::Stop) - off).magnitude() + 1e-3f);
}

TEST(BezierPath, FewerThanTwoWaypointsMakeNoPath) {
    // The element type is spelled out because a bare braced list of these would give the loop no
    // single type to deduce.
    for (const std::vector<Vector3>& points : {std::vector<Vector3>{}, std::vector<Vector3>{{1, 2, 3}}}) {
        const BezierPath path = BezierPath::FromWaypoints(points);
        EXPECT_FALSE(path.IsValid());
        EXPECT_EQ(path.length(), 0.0f);
        // Without a path the answer is a plain 0, so callers that skip IsValid() still get a
        // number.
        EXPECT_EQ(path.GetClosestDistanceAlongPath({5, 5, 5}), 0.0f);
    }
}

TEST(BezierPath, ChangingThePointsRaisesChanged) {
    BezierPath path = BezierPath::FromWaypoints({{0, 0, 0}, {1, 0, 0}});
    int changes = 0;
    // Subscribed after the path was made, so only the SetWaypoints call below is counted.
    const Engine::Connection c = path.Changed().Subscribe([&] { ++changes; });
    path.SetWaypoints({{0, 0, 0}, {4, 0, 0}});
    EXPECT_EQ(changes, 1);
    EXPECT_NEAR(path.length(), 4.0f, 1e-3f);
}

TEST(PathCreator, AnswersInWorldSpaceAndReportsANewPath) {
    Engine::World world;
    Engine::GameObject* route = world.CreateGameObject("Route");
    route->transform().SetPosition({100, 0, 50});
    route->transform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
    auto* creator = route->AddComponent<Engine::PathCreator>();
    int updates = 0;
    const Engine::Connection c = creator->PathUpdated().Subscribe([&] { ++updates; });
    creator->SetBezierPath(BezierPath::FromWaypoints({{0, 0, 0}, {0, 0, 10}}));
    EXPECT_EQ(updates, 1);
    // Local +z turned 90 degrees about y is world +x.
    ExpectNear(creator->GetPointAtDistance(4.0f, EndOfPathInstruction::Stop), {104, 0, 50});
    ExpectNear(creator->GetRotationAtDistance(4.0f) * Vector3::forward(), {1, 0, 0});
    // The path runs along world +x from (100, 0, 50), so the offsets in y and z do not matter and
    // 107 - 100 = 7 remains.
    EXPECT_NEAR(creator->GetClosestDistanceAlongPath({107, 3, 49}), 7.0f, 1e-3f);

    // These points are in world space, unlike those given to SetBezierPath. Taken as local they
    // would be turned and moved, and the end would come out at (156, 0, -50) instead of (100, 0,
    // 56).
    creator->CreateFromWaypoints({{100, 0, 50}, {100, 0, 56}});
    EXPECT_EQ(updates, 2);
    EXPECT_NEAR(creator->length(), 6.0f, 1e-3f);
    ExpectNear(creator->GetPointAtDistance(6.0f, EndOfPathInstruction::Stop), {100, 0, 56});
}

}  // namespace
