/*
 * Runs the trajectory prediction without launching anything and checks its landing, its simulated
 * time and the list of points it fills. The rig supplies the settings and the stuntman that a
 * prediction needs, and the collision mask decides whether there is ground to land on. The
 * caller's list is an output: it is emptied or refilled on each call, and the returned count has
 * to agree with it.
 */
#include "slingshot/gameplay/slingshot_trajectory_prediction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "slingshot/gameplay/slingshot_shot_data.h"
#include "tests/slingshot/gameplay/slingshot_shot_rig.h"

namespace {

using Engine::Vector3;
using SlingshotGame::SlingshotShotData;
using SlingshotGame::SlingshotTrajectoryPrediction;
using SlingshotTestSupport::ShotRig;

SlingshotShotData Shot(float angle, float speed, Vector3 origin = {}) {
    // The radians serve the direction alone, and the shot keeps its angle in degrees. For -10
    // degrees at 10 m/s the velocity is about (9.85, -1.74, 0).
    const float r = angle * 3.14159265f / 180.0f;
    return SlingshotShotData(origin, Vector3(std::cos(r), std::sin(r), 0.0f) * speed, {}, speed, angle, 1.0f,
                             1.0f, Vector3(0.0f, -9.81f, 0.0f));
}

TEST(SlingshotTrajectoryPrediction, AnInvalidShotClearsTheListAndReportsItsOrigin) {
    ShotRig shot;
    // The list starts with a stale point, so that an empty list afterwards proves it was cleared
    // and not merely left alone.
    std::vector<Vector3> points{Vector3(1, 2, 3)};
    const auto result = SlingshotTrajectoryPrediction::Predict(
        SlingshotShotData::Invalid(Vector3(5, 0, 0)), shot.settings.get(), shot.stuntman(), &points, 0, 30);
    EXPECT_TRUE(points.empty());
    EXPECT_FALSE(result.HasLanding());
    EXPECT_EQ(result.LandingPoint(), Vector3(5, 0, 0));
    EXPECT_EQ(result.PointsCount(), 0);
    const auto noStuntman =
        SlingshotTrajectoryPrediction::Predict(Shot(45, 20), shot.settings.get(), nullptr, &points, 0, 30);
    // Without a stuntman there is no body to sweep, so even a valid shot yields no points.
    EXPECT_EQ(noStuntman.PointsCount(), 0);
}

TEST(SlingshotTrajectoryPrediction, FewPointsSampleOnceAtTheHorizonOrEndWithTheLanding) {
    ShotRig shot;
    shot.settings->collisionMask = Engine::LayerMask(1 << 20);  // nothing to land on
    // Zero and one are too few for a line, so they give the same two points as a request for two.
    for (const int maxPoints : {0, 1, 2}) {
        std::vector<Vector3> points;
        const auto result = SlingshotTrajectoryPrediction::Predict(Shot(45, 20), shot.settings.get(),
                                                                   shot.stuntman(), &points, 0, maxPoints);
        EXPECT_FALSE(result.HasLanding());
        EXPECT_EQ(points.size(), 2u) << "the origin and the end, for " << maxPoints;
        // The ballistic 2.9 s plus the margin is shorter than the 15 s limit, so with nothing to
        // hit the simulation runs to 15 s.
        EXPECT_NEAR(result.SimulatedTime(), 15.0f, 1e-3f);
        EXPECT_EQ(result.PointsCount(), 2);
    }
    // The mask now takes in the layer of the rig's ground, and the same shot can land.
    shot.settings->collisionMask = Engine::LayerMask(1 << 8);
    std::vector<Vector3> points;
    const auto landed = SlingshotTrajectoryPrediction::Predict(Shot(45, 20), shot.settings.get(),
                                                               shot.stuntman(), &points, 0, 2);
    ASSERT_TRUE(landed.HasLanding());
    ASSERT_EQ(points.size(), 2u) << "a hit before any sample: the origin and the hit";
    EXPECT_EQ(points.back(), landed.LandingPoint());
    EXPECT_NEAR(landed.LandingPoint().y, 0.0f, 0.05f) << "on the ground's top";
    // At 45 degrees the flat range is v² / g, here 400 / 9.81 = 40.8 m. The tolerance leaves room
    // for the body's size, which makes it touch the ground at a slightly different place than a
    // bare point would.
    EXPECT_NEAR(landed.Distance(), 20.0f * 20.0f / 9.81f, 1.5f) << "about the flat-ground range";
}

TEST(SlingshotTrajectoryPrediction, ManyPointsFollowTheBallisticPathUpToTheLanding) {
    ShotRig shot;
    std::vector<Vector3> points;
    const SlingshotShotData launch = Shot(40, 24);
    const auto result =
        SlingshotTrajectoryPrediction::Predict(launch, shot.settings.get(), shot.stuntman(), &points, 0, 120);
    ASSERT_TRUE(result.HasLanding());
    EXPECT_EQ(result.PointsCount(), static_cast<int>(points.size()));
    EXPECT_LE(points.size(), 120u);
    // The origin and the landing take two places, so at least three points are needed for the loop
    // to check one sample.
    ASSERT_GE(points.size(), 3u);
    // Every sample but the landing lies on the parabola of the shot.
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        // Nothing changes the horizontal speed, so x gives the time of a sample. With 18.4 m/s
        // across and 15.4 m/s up, a sample at x = 18.4 belongs to t = 1 and has to lie at 15.4 -
        // 4.9 = 10.5 m.
        const float t = points[i].x / launch.Velocity().x;
        EXPECT_NEAR(points[i].y, launch.Velocity().y * t - 4.905f * t * t, 1e-2f) << "sample " << i;
    }
}

TEST(SlingshotTrajectoryPrediction, TheGroundAtTheLaunchIsIgnoredForTheFirstTenth) {
    // A flat shot skims the ground it starts on: the first tenth is not swept.
    ShotRig shot;
    std::vector<Vector3> points;
    const auto skim = SlingshotTrajectoryPrediction::Predict(Shot(-10, 10), shot.settings.get(),
                                                             shot.stuntman(), &points, 0.02f, 30);
    ASSERT_TRUE(skim.HasLanding());
    // Found by the first sub-step that ends at or past the ignore time (the float sum of five
    // 0.02 s steps may fall a sliver short of it).
    EXPECT_GE(skim.SimulatedTime(), 0.1f - 1e-5f);
    // If the summed time reaches 0.1 s after five sub-steps, the hit is reported there; if it
    // falls a sliver short, the sixth sub-step finds it at 0.12 s.
    EXPECT_LE(skim.SimulatedTime(), 0.12f + 1e-5f);
}

}  // namespace
