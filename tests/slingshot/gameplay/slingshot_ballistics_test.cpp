/*
 * Checks the shot maths on plain data: a drag in pixels, the settings and a maximum speed go into
 * CreateShot, and the resulting shot is read back or passed on to the visual pull; flight times
 * are taken from shots built by hand. The expected rows follow one rule: pull is the drag length
 * over 540, power is that pull but at least 0.3, and speed is power times the maximum, with 8 as
 * the lowest speed.
 */
#include "slingshot/gameplay/slingshot_ballistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "slingshot/gameplay/slingshot_game_settings.h"

namespace {

using SlingshotGame::SlingshotBallistics;
using SlingshotGame::SlingshotGameSettings;
using SlingshotGame::SlingshotShotData;

const Engine::Vector3 kOrigin{2.0f, 1.0f, 0.0f};

// Defaults without a world: a 1080-pixel-wide screen, so a full pull is 540 pixels.
TEST(SlingshotBallistics, ADragMakesTheShotItsPullAndDirectionAskFor) {
    struct Case {
        const char* name;
        Engine::Vector2 drag;
        float maxSpeed;
        float speed, angle, pull01, power01;
    };
    // In the first row the drag is 424.3 pixels long, 424.3 / 540 = 0.786, and 0.786 x 31.56 =
    // 24.80. The 600 pixel row is cut to a pull of 1, and 10 pixels give 0.0185, which the power
    // floor lifts to 0.3.
    const Case cases[] = {
        {"back and down", {-300, -300}, 31.56f, 24.80f, 45, 0.786f, 0.786f},
        {"forward and down aims below the horizon, clamped",
         {300, -300},
         31.56f,
         24.80f,
         -10,
         0.786f,
         0.786f},
        {"a full pull", {-600, 0}, 31.56f, 31.56f, 0, 1, 1},
        {"a short pull launches at the floor", {-10, 0}, 31.56f, 9.468f, 0, 0.0185f, 0.3f},
        {"no drag is a valid shot at the floor", {0, 0}, 31.56f, 9.468f, 0, 0, 0.3f},
        {"no launch speed: the minimum is the whole range", {-300, -300}, 0, 8, 45, 0.786f, 1},
    };
    for (const Case& c : cases) {
        const SlingshotGameSettings settings;
        const SlingshotShotData shot = SlingshotBallistics::CreateShot(kOrigin, c.drag, settings, c.maxSpeed);
        ASSERT_TRUE(shot.IsValid()) << c.name;
        EXPECT_NEAR(shot.Speed(), c.speed, 0.01f) << c.name;
        EXPECT_NEAR(shot.Angle(), c.angle, 0.01f) << c.name;
        EXPECT_NEAR(shot.Pull01(), c.pull01, 0.001f) << c.name;
        EXPECT_NEAR(shot.Power01(), c.power01, 0.001f) << c.name;
        // The velocity has to agree with the reported speed and angle: 24.80 at 45 degrees is
        // 17.54 on both axes.
        const float radians = shot.Angle() * 3.14159265f / 180.0f;
        EXPECT_NEAR(shot.Velocity().x, shot.Speed() * std::cos(radians), 1e-3f) << c.name;
        EXPECT_NEAR(shot.Velocity().y, shot.Speed() * std::sin(radians), 1e-3f) << c.name;
        EXPECT_EQ(shot.Velocity().z, 0.0f) << c.name;
        EXPECT_EQ(shot.Origin().x, kOrigin.x) << c.name;
        // The pull vector is the raw drag: the full pull keeps its -600 though Pull01 stops at 1.
        EXPECT_EQ(shot.PullVector().x, c.drag.x) << c.name;
        EXPECT_FLOAT_EQ(shot.Gravity().y, -9.81f) << c.name;
    }
}

// Whatever is not a number, in the drag or in the asset, makes no shot rather than a wild one.
TEST(SlingshotBallistics, ABelowThresholdOrNonNumericDragOrSettingMakesNoShot) {
    // constexpr lets the lambdas below read these without a capture; with a capture they would not
    // convert to the plain function pointer in Case.
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Engine::Vector2 drag;
        float maxSpeed;
        void (*edit)(SlingshotGameSettings&);
    };
    // A drag of 50 pixels is a pull of 0.093, below the 0.5 of the first row. Elsewhere that drag
    // is long enough, as even 10 pixels launch under the defaults, so the spoiled setting or speed
    // is what turns the shot down.
    const Case cases[] = {
        {"below the preview threshold",
         {-50, 0},
         30,
         [](SlingshotGameSettings& s) { s.minPreviewPullNormalized = 0.5f; }},
        {"no pull distance", {-50, 0}, 30, [](SlingshotGameSettings& s) { s.maxPowerDistanceModifier = 0; }},
        {"a NaN drag", {nan, -20}, 30, [](SlingshotGameSettings&) {}},
        {"an infinite drag", {-inf, 0}, 30, [](SlingshotGameSettings&) {}},
        {"a NaN maximum speed", {-50, 0}, nan, [](SlingshotGameSettings&) {}},
        {"a NaN minimum speed", {-50, 0}, 30, [](SlingshotGameSettings& s) { s.minLaunchSpeed = nan; }},
        {"an infinite pull modifier",
         {-50, 0},
         30,
         [](SlingshotGameSettings& s) { s.maxPowerDistanceModifier = inf; }},
        {"a NaN gravity multiplier",
         {-50, 0},
         30,
         [](SlingshotGameSettings& s) { s.gravityMultiplier = nan; }},
        {"a NaN power floor",
         {-50, 0},
         30,
         [](SlingshotGameSettings& s) { s.minLaunchPowerNormalized = nan; }},
    };
    for (const Case& c : cases) {
        SlingshotGameSettings settings;
        c.edit(settings);
        const SlingshotShotData shot = SlingshotBallistics::CreateShot(kOrigin, c.drag, settings, c.maxSpeed);
        EXPECT_FALSE(shot.IsValid()) << c.name;
        EXPECT_EQ(shot.Origin().x, kOrigin.x) << c.name;
        // Comparing with 0 also catches a NaN left in the velocity, since NaN equals nothing.
        EXPECT_EQ(shot.Velocity().sqrMagnitude(), 0.0f) << c.name;
        EXPECT_EQ(shot.Speed(), 0.0f) << c.name;
    }
}

TEST(SlingshotBallistics, TheFlightLastsUntilTheShotIsBackAtItsHeight) {
    // The time back to launch height is 2 vy / g, here 2 x 9.81 / 9.81 = 2 s.
    const SlingshotShotData up(kOrigin, {10, 9.81f, 0}, {}, 14, 44, 1, 1, {0, -9.81f, 0});
    EXPECT_FLOAT_EQ(SlingshotBallistics::GetFlightDuration(up), 2.0f);
    // A shot that starts downwards does not come back to its height, so it has no duration.
    const SlingshotShotData down(kOrigin, {10, -1, 0}, {}, 10, -5, 1, 1, {0, -9.81f, 0});
    EXPECT_EQ(SlingshotBallistics::GetFlightDuration(down), 0.0f);
    // Zero gravity would make the formula a division by zero; the result must be 0.
    const SlingshotShotData weightless(kOrigin, {10, 5, 0}, {}, 11, 26, 1, 1, {});
    EXPECT_EQ(SlingshotBallistics::GetFlightDuration(weightless), 0.0f);
}

TEST(SlingshotBallistics, TheCharacterIsDrawnBackByThePull) {
    SlingshotGameSettings settings;
    settings.visualPullMultiplier = 2.0f;
    const SlingshotShotData shot = SlingshotBallistics::CreateShot(kOrigin, {-270, 0}, settings, 30);
    // 270 of 540 pixels is a pull of 0.5; times the multiplier 2 that is 1, towards -x like the
    // drag.
    EXPECT_FLOAT_EQ(SlingshotBallistics::GetVisualPullOffset(shot, settings).x, -1.0f);
    EXPECT_EQ(SlingshotBallistics::GetVisualPullOffset(SlingshotShotData::Invalid(kOrigin), settings).x,
              0.0f);
}

}  // namespace
