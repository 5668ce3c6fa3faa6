/*
 * Plays movement, scale, rotation, punch and shake tweens on real transforms and compares the pose
 * after given frames with values worked out by hand. The fixture offers a world with frames of 0.1
 * s and one transform in it; a test sets the starting pose, creates the tween and then steps the
 * world, since punches and shakes swing around the pose they start from. Rotations are compared by
 * the angle between them, because one rotation can be written as many sets of Euler angles.
 */
#include "engine/tween/transform_tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "tests/engine/math/math_test_helpers.h"
#include "tests/engine/tween/tween_test_helpers.h"

namespace {

using Engine::Ease;
using Engine::LoopType;
using Engine::Quaternion;
using Engine::RotateMode;
using Engine::Transform;
using Engine::Tween;
using Engine::Vector3;
using Engine::World;
namespace Tweens = Engine::Tweens;

class TransformTweens : public ::testing::Test {
protected:
    World world{TweenTest::TenthSecondFrames()};
    // A reference into an object made by world, so world has to be declared before it.
    Transform& t = world.CreateGameObject("mover")->transform();
};

TEST_F(TransformTweens, MovesInWorldAndLocalSpace) {
    Transform& parent = world.CreateGameObject("parent")->transform();
    parent.SetPosition(Vector3(10, 0, 0));
    // With false the child keeps its local position, which puts it at x = 10 in world space. Half
    // way to 20 is therefore 15.
    t.SetParent(&parent, false);
    Tweens::Move(t, Vector3(20, 4, 0), 1.0f).SetEase(Ease::Linear);
    Tweens::LocalMoveZ(t, 6.0f, 1.0f).SetEase(Ease::Linear);
    world.Step(5);
    EXPECT_NEAR(t.position().x, 15.0f, 1e-4f);
    EXPECT_NEAR(t.position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(t.localPosition().z, 3.0f, 1e-4f);
    world.Step(5);
    EXPECT_NEAR(t.position().x, 20.0f, 1e-4f);
    EXPECT_NEAR(t.localPosition().z, 6.0f, 1e-4f);
}

TEST_F(TransformTweens, ScaleAxesAndYoyo) {
    // Two loops of 0.5 s: up to 3 by frame 5 and back to 1 by frame 10, with x and z left at 1.
    Tweens::ScaleY(t, 3.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    world.Step(5);
    EXPECT_EQ(t.localScale(), Vector3(1, 3, 1));
    world.Step(5);
    EXPECT_EQ(t.localScale(), Vector3(1, 1, 1));
}

// One rotation and the poses expected on the way. End and target may differ in writing: 480 about
// y ends in the same pose as 120.
struct RotateCase {
    RotateMode mode;
    Vector3 euler;
    Vector3 halfway;  // Euler angles half way
    Vector3 end;
};

TEST_F(TransformTweens, RotateModes) {
    // The last case turns 200 about z, more than half a turn. The short way round would pass -80
    // half way, so reaching 100 shows that the angle itself is followed.
    const RotateCase cases[] = {
        // The short way round: 270 about y is -90.
        {RotateMode::Fast, {0, 270, 0}, {0, 315, 0}, {0, 270, 0}},
        // The angles themselves: two thirds of a turn half way through 480.
        {RotateMode::FastBeyond360, {0, 480, 0}, {0, 240, 0}, {0, 120, 0}},
        {RotateMode::LocalAxisAdd, {0, 0, 200}, {0, 0, 100}, {0, 0, 200}},
    };
    for (const RotateCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The cases share one transform, and the last mode adds to the rotation it finds, so each
        // starts from no rotation.
        t.SetRotation(Quaternion::identity());
        Tweens::Rotate(t, c.euler, 1.0f, c.mode).SetEase(Ease::Linear);
        world.Step(5);
        EXPECT_LT(Quaternion::Angle(t.rotation(), Quaternion::Euler(c.halfway)), 0.05f);
        world.Step(5);
        EXPECT_LT(Quaternion::Angle(t.rotation(), Quaternion::Euler(c.end)), 0.05f);
    }
}

TEST_F(TransformTweens, IncrementalSpinAddsAFullTurnEachLoop) {
    // A relative local turn that keeps going: a spinning axe.
    Tweens::LocalRotate(t, Vector3(360, 0, 0), 0.4f, RotateMode::LocalAxisAdd)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    world.Step(5);  // 1.25 turns
    // Whole turns leave no trace in the pose, so 1.25 turns reads as 90 degrees.
    EXPECT_LT(Quaternion::Angle(t.localRotation(), Quaternion::Euler(90, 0, 0)), 0.05f);
}

TEST_F(TransformTweens, ADestroyedTransformIsNeverTouchedAgain) {
    Engine::GameObject* go = world.CreateGameObject("doomed");
    Tween move = Tweens::Move(go->transform(), Vector3(5, 0, 0), 1.0f);
    Tween punch = Tweens::PunchScale(go->transform(), Vector3(1, 1, 1), 1.0f);
    world.Step(2);
    world.DestroyImmediate(go);
    move.Complete();  // must not write to the freed transform
    world.Step(2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(punch.IsActive());
}

TEST_F(TransformTweens, PunchSwingsAroundTheStartAndComesBack) {
    // A start other than 1 shows that the punch is added to the scale it finds.
    t.SetLocalScale(Vector3(2, 2, 2));
    // Vibrato 5 over 1 s: five segments of 1/15, 2/15 ... 5/15 s; swings +1, -0.8, +0.6, -0.4, back to 0.
    Tweens::PunchScale(t, Vector3(1, 0, 0), 1.0f, 5, 1.0f).SetEase(Ease::Linear);
    std::vector<float> xs;
    for (int i = 0; i < 10; ++i) {
        world.Step(1);
        xs.push_back(t.localScale().x);
        EXPECT_FLOAT_EQ(t.localScale().y, 2.0f);
    }
    // Sampled against the segment layout: ends at 1/15, 3/15, 6/15, 10/15, 15/15.
    auto at = [](double time) {
        // Rebuilds the expected curve as straight lines between the segment ends. For 0.1 s the
        // second segment applies: a quarter of the way from +1 to -0.8 is 0.55, so the scale is
        // 2.55.
        const double ends[] = {1.0 / 15, 3.0 / 15, 6.0 / 15, 10.0 / 15, 1.0};
        const double offsets[] = {1.0, -0.8, 0.6, -0.4, 0.0};
        double start = 0.0, from = 0.0;
        for (int i = 0; i < 5; ++i) {
            // The small margin keeps a time that lands on a segment's end, such as 0.2 s on 3/15,
            // inside that segment in spite of rounding.
            if (time <= ends[i] + 1e-9)
                return 2.0 + from + (offsets[i] - from) * (time - start) / (ends[i] - start);
            // The end of the segment just passed is where the next one begins.
            from = offsets[i];
            start = ends[i];
        }
        return 2.0;
    };
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(xs[i], at(0.1 * (i + 1)), 1e-4) << "frame " << i + 1;
    EXPECT_FLOAT_EQ(xs.back(), 2.0f);
}

TEST_F(TransformTweens, PunchPositionEndsExactlyWhereItStarted) {
    t.SetLocalPosition(Vector3(1, 2, 3));
    // Three segments of 1/6, 2/6 and 3/6 s: up 0.5, down a third of that, back.
    Tween p = Tweens::PunchPosition(t, Vector3(0, 0.5f, 0), 1.0f, 3, 0.5f).SetEase(Ease::Linear);
    // Both begin at the starting height, so they move apart only if the punch really goes above
    // and below it.
    float highest = 2.0f, lowest = 2.0f;
    p.OnUpdate([&] {
        highest = std::max(highest, t.localPosition().y);
        lowest = std::min(lowest, t.localPosition().y);
    });
    world.Step(10);
    EXPECT_FALSE(p.IsActive());
    EXPECT_EQ(t.localPosition(), Vector3(1, 2, 3));
    // No frame falls on the peak at 1/6 s, so the checks are bounds. Frame 2, at 0.2 s, is a tenth
    // of the way into the second segment and reads about 2.43.
    EXPECT_GT(highest, 2.25f);
    EXPECT_LE(highest, 2.5f + 1e-5f);
    EXPECT_LT(lowest, 1.9f);
    EXPECT_GE(lowest, 2.0f - 0.5f / 3.0f - 1e-5f);
}

TEST_F(TransformTweens, ShakeIsRepeatableForASeedAndEndsAtTheStart) {
    // Each run builds a new world from the seed and records ten frames, so two runs share nothing
    // but the seed they are given.
    auto run = [](int32_t seed) {
        World w{TweenTest::TenthSecondFrames(seed)};
        Transform& camera = w.CreateGameObject("camera")->transform();
        camera.SetLocalPosition(Vector3(0, 5, -10));
        Tweens::ShakePosition(camera, 1.0f, Vector3(0.5f, 0.5f, 0.5f), 10, 90.0f);
        std::vector<Vector3> path;
        for (int i = 0; i < 10; ++i) {
            w.Step(1);
            path.push_back(camera.localPosition());
        }
        return path;
    };
    const std::vector<Vector3> a = run(11), b = run(11), c = run(12);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(a.back(), Vector3(0, 5, -10));
    for (const Vector3& p : a) {
        const Vector3 d = p - Vector3(0, 5, -10);
        EXPECT_LE(std::fabs(d.x), 0.5f + 1e-5f);
        EXPECT_LE(std::fabs(d.y), 0.5f + 1e-5f);
        EXPECT_LE(std::fabs(d.z), 0.5f + 1e-5f);
    }
    // A shake that did nothing would pass the bounds above; this check rules that out.
    EXPECT_NE(a[2], Vector3(0, 5, -10));
}

TEST_F(TransformTweens, ShakeWithNoStrengthOrOnOneAxis) {
    t.SetLocalPosition(Vector3(3, 3, 3));
    Tweens::ShakePosition(t, 0.0f, 0.0f);
    world.Step(1);
    EXPECT_EQ(t.localPosition(), Vector3(3, 3, 3));
    // The strength is on y alone, so x and z must hold still, and the final true asks for
    // whole-number positions. The loop stops at 0.4 s, while the shake is still running.
    Tweens::ShakePosition(t, 0.5f, Vector3(0, 5, 0), 50, 180.0f, true);
    for (int i = 0; i < 4; ++i) {
        world.Step(1);
        EXPECT_FLOAT_EQ(t.localPosition().x, 3.0f);
        EXPECT_FLOAT_EQ(t.localPosition().z, 3.0f);
        EXPECT_FLOAT_EQ(t.localPosition().y, std::round(t.localPosition().y));  // snapped
    }
}

TEST_F(TransformTweens, RotationPunchTurnsAboutTheLocalAxes) {
    t.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    Tween p = Tweens::PunchRotation(t, Vector3(0, 0, 30), 0.5f, 2);
    // Remembers whether any update was more than 5 degrees off the start, since the final pose,
    // back at the start, cannot show it.
    bool turned = false;
    p.OnUpdate(
        [&] { turned = turned || Quaternion::Angle(t.localRotation(), Quaternion::Euler(0, 90, 0)) > 5.0f; });
    world.Step(5);
    EXPECT_TRUE(turned);
    EXPECT_LT(Quaternion::Angle(t.localRotation(), Quaternion::Euler(0, 90, 0)), 1e-3f);
}

}  // namespace
