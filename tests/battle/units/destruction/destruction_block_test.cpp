/*
 * Drives single breakable blocks through damage, a physical break, a scripted throw, a quick hide
 * and a reset, and checks position, scale, health, body and active state. Most tests use loose
 * blocks in a fresh world, so nothing but the block decides the outcome; the damage test uses a
 * wall, because there a break must also reach the wall's graph. State changes made by a call are
 * checked at once, while flight, shrinking and switching off need the world stepped first. The
 * time run in each test is therefore part of what it checks.
 */
#include "battle/units/destruction/destruction_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/battle/units/destruction/destruction_test_support.h"

using namespace DestructionTestSupport;
using Bowfolk::DestructionPiece;

namespace {

// A block with no castle, at `position`.
DestructionPiece* LooseBrick(Engine::World& world, const Engine::Vector3& position) {
    Engine::GameObject* go = world.CreateGameObject("Loose");
    go->transform().SetPosition(position);
    auto* piece = go->AddComponent<DestructionPiece>();
    // No rigid body is added here: a block gets one only when it breaks physically, and the mass
    // set on the next line is what that body must then carry.
    piece->SetCollider(go->AddComponent<Engine::BoxCollider>());
    piece->SetMass(2.0f);
    return piece;
}

// Throw settings with every range collapsed: a fixed hump, 3 sideways, speed 10, sinking to `fallDepth`.
Bowfolk::ExplosionBricksSettings FixedToss(float height, float fallDepth) {
    Bowfolk::ExplosionBricksSettings s;
    s.ArcHeightMin = s.ArcHeightMax = height;
    s.HorizontalDistMin = s.HorizontalDistMax = 3.0f;
    s.FlightSpeedMin = s.FlightSpeedMax = 10.0f;
    s.FallDepth = fallDepth;
    return s;
}

}  // namespace

TEST(DestructionPiece, DamagePastItsHealthHandsABlockBackToItsCastle) {
    Workshop shop;
    Bowfolk::DestructionBody* wall = shop.Wall(3, 2);
    shop.Settle();
    // Column 1 of row 1 in a wall three wide, so slot 1 × 3 + 1 = 4. Row 0 holds the anchors,
    // which would ignore the hits.
    DestructionPiece* piece = PieceAt(*wall, 3, 1, 1);
    piece->Damage(Hit(4.0f));
    EXPECT_FALSE(piece->broken());
    EXPECT_FLOAT_EQ(piece->Health(), 1.0f);
    piece->Damage(Hit(2.0f));
    EXPECT_TRUE(piece->broken());
    // Health runs 5, 1, -1: the second hit takes 2 from the 1 left, and the result is not clamped
    // at zero.
    EXPECT_FLOAT_EQ(piece->Health(), -1.0f);
    EXPECT_TRUE(wall->Graph().IsRemoved(piece->graphIndex()));
    // Foundations: no damage, and neither kind of break.
    DestructionPiece* anchor = PieceAt(*wall, 3, 0, 0);
    anchor->Damage(Hit(100.0f));
    EXPECT_FLOAT_EQ(anchor->Health(), DestructionPiece::kFullHealth);
    EXPECT_FALSE(anchor->Break(1.0f));
    EXPECT_FALSE(anchor->BreakFake(nullptr, {}, 0.0f, FixedToss(1.0f, 2.5f)));
    EXPECT_FALSE(anchor->broken());
}

TEST(DestructionPiece, AThrownBlockHumpsOverItsStartAndSinksBelowTheField) {
    Workshop shop;
    DestructionPiece* piece = LooseBrick(shop.world, {0, 1, 0});
    shop.world.Step(1);
    ASSERT_TRUE(piece->BreakFake(nullptr, {}, 0.0f, FixedToss(2.0f, 2.5f)));
    EXPECT_FALSE(piece->BreakFake(nullptr, {}, 0.0f, FixedToss(2.0f, 2.5f)));  // only once
    // The throw moves the transform itself, so no body may exist to pull against it.
    EXPECT_EQ(piece->rigidBody(), nullptr);
    float highest = -1e9f;
    // About one second of frames, enough for the throw to end. The height is sampled after each
    // frame, and the peak can fall between two samples, hence the wider tolerance on it.
    for (int frame = 0; frame < 60; ++frame) {
        shop.world.Step(1);
        highest = std::max(highest, piece->transform().position().y);
    }
    // From y = 1 with a hump of 2: highest at y = 3, last at y = -2.5, 3 out from where it began.
    EXPECT_NEAR(highest, 3.0f, 0.01f);
    const Engine::Vector3 end = piece->transform().position();
    EXPECT_NEAR(end.y, -2.5f, 1e-3f);
    // Only the distance is fixed, not the direction, so the test measures the length in the x-z
    // plane.
    EXPECT_NEAR(std::sqrt(end.x * end.x + end.z * end.z), 3.0f, 1e-3f);
    EXPECT_TRUE(piece->gameObject().activeSelf());
    shop.Run(8.0f);  // longer than thrown rubble lives
    EXPECT_FALSE(piece->gameObject().activeSelf());
}

// Settings that make no usable hump leave the block shrinking on the spot.
TEST(DestructionPiece, UnusableThrowSettingsShrinkTheBlockInPlace) {
    struct Case {
        const char* name;
        float startY;
        float height;
    };
    const Case cases[] = {
        {"flat toss", 1.0f, 0.0f},
        {"downward toss", 1.0f, -2.0f},
        {"starting at the landing depth", -2.5f, 1.0f},
        {"starting under the landing depth", -4.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workshop shop;
        DestructionPiece* piece = LooseBrick(shop.world, {1, c.startY, 0});
        shop.world.Step(1);
        // The call still succeeds: the block counts as broken even though it cannot fly.
        ASSERT_TRUE(piece->BreakFake(nullptr, {}, 0.0f, FixedToss(c.height, 2.5f)));
        EXPECT_TRUE(piece->broken());
        shop.Run(0.35f);  // the hide duration of 0.3 and a frame
        const Engine::Vector3 p = piece->transform().position();
        // A NaN or infinity from the arc's arithmetic would show up here.
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_FLOAT_EQ(p.y, c.startY);
        EXPECT_FALSE(piece->gameObject().activeSelf());
    }
}

TEST(DestructionPiece, AQuickHideOverridesTheSlowFade) {
    Workshop shop;
    DestructionPiece* fading = LooseBrick(shop.world, {0, 5, 0});
    DestructionPiece* hidden = LooseBrick(shop.world, {5, 5, 0});
    shop.world.Step(1);
    ASSERT_TRUE(fading->Break(2.0f));
    ASSERT_TRUE(hidden->Break(2.0f));
    ASSERT_NE(hidden->rigidBody(), nullptr);
    // The mass given to the piece before it had a body.
    EXPECT_FLOAT_EQ(hidden->rigidBody()->mass(), 2.0f);
    hidden->HideQuick(0.25f);
    shop.Run(0.35f);
    EXPECT_FALSE(hidden->gameObject().activeSelf());
    EXPECT_TRUE(fading->gameObject().activeSelf());
    // At 0.35 s the slow fade is still in its 2 s wait, so the scale is untouched.
    EXPECT_FLOAT_EQ(fading->transform().localScale().x, 1.0f);
    shop.Run(3.1f);  // 2 s before the shrink starts, then 1 s of shrinking
    EXPECT_FALSE(fading->gameObject().activeSelf());
}

TEST(DestructionPiece, ResetPutsTheBlockBackWholeAndBreakableAgain) {
    Workshop shop;
    Engine::GameObject* parent = shop.world.CreateGameObject("Parent");
    parent->transform().SetPosition({0, 4, 0});
    Engine::GameObject* go = shop.world.CreateGameObject("Brick", &parent->transform());
    // The parent's offset and the uneven scale tell a restored local pose from a world one: local
    // y is 0 while world y is 4, and a scale reset to 1 would fail.
    go->transform().SetLocalPosition({-1.5f, 0, 0});
    go->transform().SetLocalScale({1, 3, 1});
    auto* piece = go->AddComponent<DestructionPiece>();
    piece->SetCollider(go->AddComponent<Engine::BoxCollider>());
    shop.world.Step(1);
    // Leaves health below zero, so the reset has to refill it and not merely keep it.
    piece->SetHealth(-2.0f);
    ASSERT_TRUE(piece->Break(0.0f));
    shop.Run(1.5f);  // fallen, shrunk and switched off
    ASSERT_FALSE(go->activeSelf());
    piece->ResetPiece();
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(go->transform().parent(), &parent->transform());
    EXPECT_FLOAT_EQ(go->transform().localPosition().x, -1.5f);
    EXPECT_FLOAT_EQ(go->transform().localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(go->transform().localScale().y, 3.0f);
    EXPECT_FLOAT_EQ(piece->Health(), DestructionPiece::kFullHealth);
    EXPECT_FALSE(piece->broken());
    EXPECT_EQ(piece->rigidBody(), nullptr);
    // Looks on the object itself, since clearing the piece's own pointer would satisfy the check
    // above while the body stayed behind.
    EXPECT_EQ(go->GetComponent<Engine::Rigidbody>(), nullptr);
    // A block that is still broken refuses another break, so success here shows the reset is
    // complete.
    EXPECT_TRUE(piece->Break(1.0f));
}
