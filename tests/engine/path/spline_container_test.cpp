// The spline container's smooth curve through its knots.
#include "engine/path/spline_container.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace {

using Engine::Spline;
using Engine::Vector3;

TEST(Spline, TheCurvePassesThroughEveryKnotAtItsEvenParameterWithSmoothTangents) {
    Spline s;
    s.Knots = {Vector3(0, 0, 0), Vector3(1, 1, 0), Vector3(3, 1, 0), Vector3(4, 0, 0)};
    for (int k = 0; k < 4; ++k) {
        Vector3 p;
        Vector3 d;
        ASSERT_TRUE(s.Evaluate(static_cast<float>(k) / 3.0f, p, d));
        EXPECT_NEAR((p - s.Knots[static_cast<size_t>(k)]).magnitude(), 0.0f, 1e-5f) << "knot " << k;
    }
    // An inner knot's tangent is half the chord of its neighbours, per unit of t over 3 spans.
    Vector3 p;
    Vector3 d;
    Vector3 up;
    ASSERT_TRUE(s.Evaluate(1.0f / 3.0f, p, d, up));
    EXPECT_NEAR((d - Vector3(1.5f, 0.5f, 0) * 3.0f).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(up, d.normalized()), 0.0f, 1e-5f);
    EXPECT_GT(up.y, 0.0f);
    // Out of range and not-a-number parameters are held to the ends.
    ASSERT_TRUE(s.Evaluate(7.0f, p, d));
    EXPECT_NEAR((p - s.Knots.back()).magnitude(), 0.0f, 1e-5f);
    ASSERT_TRUE(s.Evaluate(std::nanf(""), p, d));
    EXPECT_NEAR((p - s.Knots.front()).magnitude(), 0.0f, 1e-5f);
    Spline empty;
    EXPECT_FALSE(empty.Evaluate(0.5f, p, d));
}

TEST(SplineContainer, ItAnswersInWorldSpaceAndRaisesChangedOncePerEdit) {
    Engine::World world;
    Engine::GameObject* go = world.CreateGameObject("Rope");
    go->transform().SetPosition(Vector3(10, 0, 0));
    auto* container = go->AddComponent<Engine::SplineContainer>();
    int changed = 0;
    Engine::Connection heard = container->Changed().Subscribe([&] { ++changed; });
    Spline s;
    s.Knots = {Vector3(0, 0, 0), Vector3(2, 0, 0)};
    container->SetSplines({s});
    container->SetKnot(0, 1, Vector3(4, 0, 0));
    container->SetKnot(3, 0, Vector3(4, 0, 0));  // no such spline: nothing
    EXPECT_EQ(changed, 2);
    Vector3 p;
    ASSERT_TRUE(container->EvaluatePosition(0, 0.5f, p));
    EXPECT_NEAR((p - Vector3(12, 0, 0)).magnitude(), 0.0f, 1e-5f);
    EXPECT_FALSE(container->EvaluatePosition(1, 0.5f, p));
}

}  // namespace
