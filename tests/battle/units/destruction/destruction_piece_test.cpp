/*
 * Breaks single pieces and follows them through the world's steps until they disappear or are
 * reset. The damage test takes its piece from an anchored wall, since it needs a graph and
 * anchors; the others use pieces that belong to no structure. Break() gives a piece a rigid body,
 * while BreakFake() moves it along an arc without one, and both end with the object inactive. Each
 * outcome is read after a run long enough to cover it.
 */
#include "battle/units/destruction/destruction_piece.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/battle/units/destruction/destruction_test_support.h"

using namespace DestructionTestSupport;
using Bowfolk::DestructionPiece;

namespace {

// A lone piece (no structure) at `position`.
DestructionPiece* LonePiece(Engine::World& world, const Engine::Vector3& position) {
    Engine::GameObject* go = world.CreateGameObject("Lone");
    go->transform().SetPosition(position);
    auto* piece = go->AddComponent<DestructionPiece>();
    piece->SetCollider(go->AddComponent<Engine::BoxCollider>());
    piece->SetMass(2.0f);
    return piece;
}

// Equal minimum and maximum leave nothing to chance in height, distance and speed, so exact
// results can be expected. The direction is not fixed here, which is why the landing is checked by
// its distance.
Bowfolk::ExplosionBricksSettings FixedArc(float height, float fallDepth) {
    Bowfolk::ExplosionBricksSettings s;
    s.ArcHeightMin = s.ArcHeightMax = height;
    s.HorizontalDistMin = s.HorizontalDistMax = 3.0f;
    s.FlightSpeedMin = s.FlightSpeedMax = 10.0f;
    s.FallDepth = fallDepth;
    return s;
}

}  // namespace

TEST(DestructionPiece, DamageTakesThePieceOutOnceItsHealthRunsOut) {
    Workshop shop;
    Bowfolk::DestructionBody* wall = shop.Wall(3, 2);
    shop.Settle();
    DestructionPiece* piece = PieceAt(*wall, 3, 1, 1);
    // Health goes 5, 2, -1: the first hit leaves the piece standing, the second breaks it, and the
    // result is not clamped at zero.
    piece->Damage(Hit(3.0f));
    EXPECT_FALSE(piece->broken());
    EXPECT_FLOAT_EQ(piece->Health(), 2.0f);
    piece->Damage(Hit(3.0f));
    EXPECT_TRUE(piece->broken());
    EXPECT_FLOAT_EQ(piece->Health(), -1.0f);
    EXPECT_TRUE(wall->Graph().IsRemoved(piece->graphIndex()));
    // An anchor takes no damage and cannot be broken either way.
    DestructionPiece* anchor = PieceAt(*wall, 3, 0, 0);
    anchor->Damage(Hit(100.0f));
    EXPECT_FLOAT_EQ(anchor->Health(), DestructionPiece::kFullHealth);
    EXPECT_FALSE(anchor->Break(1.0f));
    EXPECT_FALSE(anchor->BreakFake(nullptr, {}, 0.0f, FixedArc(1.0f, 3.0f)));
    EXPECT_FALSE(anchor->broken());
}

TEST(DestructionPiece, AFakeArcRisesItsHeightAndEndsAtTheFallDepth) {
    Workshop shop;
    DestructionPiece* piece = LonePiece(shop.world, {0, 2, 0});
    shop.world.Step(1);
    ASSERT_TRUE(piece->BreakFake(nullptr, {}, 0.0f, FixedArc(1.25f, 3.0f)));
    EXPECT_FALSE(piece->BreakFake(nullptr, {}, 0.0f, FixedArc(1.25f, 3.0f)));  // broken once only
    EXPECT_EQ(piece->rigidBody(), nullptr);
    float highest = -1e9f;
    // The height is sampled once a frame, so the peak may fall between two samples; hence the
    // wider tolerance on it than on the landing.
    for (int frame = 0; frame < 60; ++frame) {
        shop.world.Step(1);
        highest = std::max(highest, piece->transform().position().y);
    }
    // Thrown from y = 2 with a 1.25 rise, landing at −3: the top of the flight is at 3.25.
    EXPECT_NEAR(highest, 3.25f, 0.01f);
    const Engine::Vector3 end = piece->transform().position();
    EXPECT_NEAR(end.y, -3.0f, 1e-3f);
    // The start is at x = z = 0, so this length is the distance thrown, which FixedArc() sets to
    // 3.
    EXPECT_NEAR(std::sqrt(end.x * end.x + end.z * end.z), 3.0f, 1e-3f);
    EXPECT_TRUE(piece->gameObject().activeSelf());
    shop.Run(8.0f);  // longer than the settings let thrown debris live
    EXPECT_FALSE(piece->gameObject().activeSelf());
}

// Flights that cannot be thrown (no rise, or a start at or under the landing depth) shrink the piece.
TEST(DestructionPiece, AnArcWithoutASolutionHidesThePieceQuickly) {
    struct Case {
        const char* name;
        float startY;
        float height;
    };
    const Case cases[] = {
        {"no height", 2.0f, 0.0f},
        {"negative height", 2.0f, -1.0f},
        {"start at the fall depth", -3.0f, 1.0f},
        {"start below the fall depth", -5.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workshop shop;
        DestructionPiece* piece = LonePiece(shop.world, {1, c.startY, 0});
        shop.world.Step(1);
        // The call still succeeds and counts as a break; it is the flight that gives way to
        // shrinking on the spot.
        ASSERT_TRUE(piece->BreakFake(nullptr, {}, 0.0f, FixedArc(c.height, 3.0f)));
        EXPECT_TRUE(piece->broken());
        shop.Run(0.35f);  // the hide duration of 0.3 and a frame
        const Engine::Vector3 p = piece->transform().position();
        // A flight without a solution must not reach the transform as NaN or infinity.
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_FLOAT_EQ(p.y, c.startY);
        EXPECT_FALSE(piece->gameObject().activeSelf());
    }
}

TEST(DestructionPiece, AQuickHideReplacesTheDelayedFade) {
    Workshop shop;
    DestructionPiece* fading = LonePiece(shop.world, {0, 5, 0});
    DestructionPiece* hidden = LonePiece(shop.world, {5, 5, 0});
    shop.world.Step(1);
    // Both get the same delay, so what differs later comes from HideQuick() alone.
    ASSERT_TRUE(fading->Break(3.0f));
    ASSERT_TRUE(hidden->Break(3.0f));
    ASSERT_NE(hidden->rigidBody(), nullptr);
    EXPECT_FLOAT_EQ(hidden->rigidBody()->mass(), 2.0f);
    hidden->HideQuick(0.3f);
    shop.Run(0.4f);
    EXPECT_FALSE(hidden->gameObject().activeSelf());
    EXPECT_TRUE(fading->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(fading->transform().localScale().x, 1.0f);
    // With the 0.4 s above, about 4.5 s have passed, beyond the 4 s the fade takes.
    shop.Run(4.1f);  // the fade: 3 s of delay and 1 s of shrinking
    EXPECT_FALSE(fading->gameObject().activeSelf());
}

TEST(DestructionPiece, AResetPieceIsWholeAtItsBuiltPoseAndBreaksAgain) {
    Workshop shop;
    Engine::GameObject* parent = shop.world.CreateGameObject("Parent");
    // A raised parent and a scale of 2 make a reset to world coordinates or to unit scale show up
    // in the checks.
    parent->transform().SetPosition({0, 3, 0});
    Engine::GameObject* go = shop.world.CreateGameObject("Brick", &parent->transform());
    go->transform().SetLocalPosition({1, 0, 0});
    go->transform().SetLocalScale({2, 1, 1});
    auto* piece = go->AddComponent<DestructionPiece>();
    piece->SetCollider(go->AddComponent<Engine::BoxCollider>());
    shop.world.Step(1);
    // Left below zero so that the refill to kFullHealth is visible after the reset.
    piece->SetHealth(-2.0f);
    ASSERT_TRUE(piece->Break(0.0f));
    shop.Run(1.5f);  // fallen and faded out
    ASSERT_FALSE(go->activeSelf());
    piece->ResetPiece();
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(go->transform().parent(), &parent->transform());
    EXPECT_FLOAT_EQ(go->transform().localPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(go->transform().localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(piece->Health(), DestructionPiece::kFullHealth);
    EXPECT_FALSE(piece->broken());
    EXPECT_EQ(piece->rigidBody(), nullptr);
    // Asked of the object as well, since a cleared pointer alone would not prove that the
    // component is gone.
    EXPECT_EQ(go->GetComponent<Engine::Rigidbody>(), nullptr);
    EXPECT_TRUE(piece->Break(1.0f));
}
