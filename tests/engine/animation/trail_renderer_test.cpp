/*
 * Checks where a TrailRenderer drops its points, when they fade and what clears them. The fixture
 * flies an object along x at a steady 0.2 units per frame, so a point's x tells in which frame it
 * was dropped: x = 0.2 * frame. With a 0.5 minimum distance and a 1 s trail time, moving trails
 * gain a point every third frame and lose it ten frames later.
 */
#include "engine/animation/trail_renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/serialization/json_reader.h"
#include "engine/serialization/json_writer.h"
#include "engine/tween/transform_tweens.h"
#include "tests/engine/animation/animator_test_data.h"

namespace {

using Engine::TrailRenderer;
using Engine::Vector3;
using Engine::World;

// The members are initialized in declaration order, so the world must stay before the object and
// the object before its trail.
class TrailRendererTest : public ::testing::Test {
protected:
    World world{AnimatorTest::TenthSecondFrames()};
    Engine::GameObject* arrow = world.CreateGameObject("arrow");
    TrailRenderer* trail = arrow->AddComponent<TrailRenderer>();

    void SetUp() override {
        trail->SetTime(1.0f);
        trail->SetMinVertexDistance(0.5f);
        // Flies along x at 2 units a second.
        Engine::Tweens::MoveX(arrow->transform(), 10.0f, 5.0f).SetEase(Engine::Ease::Linear);
    }
    // Oldest point first, the same order that GetPointAge and GetPosition index.
    std::vector<float> Xs() const {
        std::vector<Vector3> points;
        trail->GetPositions(points);
        std::vector<float> xs;
        for (const Vector3& p : points) xs.push_back(p.x);
        return xs;
    }
    // The size check comes first because the loop indexes both lists. A failed ASSERT leaves just
    // this helper, and the calling test goes on.
    static void ExpectXs(const std::vector<float>& actual, const std::vector<float>& expected) {
        std::string seen;
        for (float x : actual) seen += std::to_string(x) + " ";
        ASSERT_EQ(actual.size(), expected.size()) << seen;
        for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << i;
    }
};

TEST_F(TrailRendererTest, PointsFollowTheMovesAndFadeWithTime) {
    world.Step(1);
    ExpectXs(Xs(), {0.2f});
    world.Step(9);
    // A point once the arrow is half a unit on from the last one.
    ExpectXs(Xs(), {0.2f, 0.8f, 1.4f, 2.0f});
    EXPECT_NEAR(trail->GetPointAge(0), 0.9f, 1e-5f);
    EXPECT_NEAR(trail->GetPointAge(3), 0.0f, 1e-5f);
    // At frame 11 the arrow is at 2.2, only 0.2 past the last point, so one point goes and none is
    // added.
    world.Step(1);  // the first point is a second old
    ExpectXs(Xs(), {0.8f, 1.4f, 2.0f});
    EXPECT_EQ(trail->positionCount(), 3);
    EXPECT_NEAR(trail->GetPosition(0).x, 0.8f, 1e-4f);
}

TEST_F(TrailRendererTest, NotEmittingLetsTheTrailRunOut) {
    world.Step(6);
    ExpectXs(Xs(), {0.2f, 0.8f});
    // Emission stops at frame 6, before the next point would fall at frame 7. Existing points keep
    // ageing as usual.
    trail->SetEmitting(false);
    world.Step(7);
    ExpectXs(Xs(), {0.8f});  // dropped at frame 4, gone at frame 14
    world.Step(1);
    ExpectXs(Xs(), {});
    trail->SetEmitting(true);
    // Frame 15, x = 3.0: an empty trail takes its first point at once, with no distance to cover.
    world.Step(1);
    ExpectXs(Xs(), {3.0f});
}

TEST_F(TrailRendererTest, ClearStartsANewTrailWhereTheObjectIs) {
    world.Step(7);
    EXPECT_EQ(trail->positionCount(), 3);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
    // The arrow is just 0.2 past the cleared point at 1.4, so a new one at 1.6 shows that Clear
    // also forgets where the last point was.
    world.Step(1);
    ExpectXs(Xs(), {1.6f});
    trail->AddPosition(Vector3(5, 5, 5));
    EXPECT_EQ(trail->positionCount(), 2);
    trail->SetPosition(0, Vector3(1, 1, 1));
    EXPECT_EQ(trail->GetPosition(0), Vector3(1, 1, 1));
}

TEST_F(TrailRendererTest, HiddenTrailsComeBackFresh) {
    world.Step(5);
    arrow->SetActive(false);
    // The tween keeps moving the hidden arrow: by frame 9 it is at 1.8, where a paused tween would
    // have left it at 1.2.
    world.Step(3);
    arrow->SetActive(true);
    EXPECT_EQ(trail->positionCount(), 0);
    world.Step(1);
    ExpectXs(Xs(), {1.8f});
}

TEST_F(TrailRendererTest, AutodestructOnceTheLastPointFades) {
    Engine::Ref<Engine::GameObject> alive(arrow);
    trail->SetAutodestruct(true);
    world.Step(3);  // one point, dropped at frame 1
    // Turned off at frame 3, before a second point is due at frame 4. The single point is 0.9 s
    // old at frame 10 and fades at frame 11, taking the object with it.
    trail->SetEmitting(false);
    world.Step(7);
    EXPECT_TRUE(alive);
    world.Step(1);
    EXPECT_FALSE(alive);
}

TEST_F(TrailRendererTest, FieldsRoundTrip) {
    trail->SetAutodestruct(true);
    trail->SetEmitting(false);
    trail->widthMultiplier = 0.5f;
    Engine::JsonWriter first;
    trail->Visit(first);
    auto* copy = world.CreateGameObject("copy")->AddComponent<TrailRenderer>();
    Engine::JsonReader reader(first.document());
    copy->Visit(reader);
    Engine::JsonWriter second;
    copy->Visit(second);
    EXPECT_EQ(second.Dump(), first.Dump());
    // SetUp configured only the first trail, so the copy's time has to come through the reader.
    EXPECT_FLOAT_EQ(copy->time(), 1.0f);
    EXPECT_TRUE(copy->autodestruct());
}

}  // namespace
