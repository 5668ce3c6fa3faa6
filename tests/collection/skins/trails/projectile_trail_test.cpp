// One projectile trail over its renderer: how it is found or made, how its opacity fades over a
// flight, and how the pool's resets and a strike leave it.
#include "collection/skins/trails/projectile_trail.h"

#include <gtest/gtest.h>

#include "engine/animation/trail_renderer.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "tests/collection/skins/trails/trails_test_support.h"

namespace {

using Bowfolk::ProjectileTrail;

TEST(ProjectileTrail, ABareTrailRendererGetsATrailMadeOnItsObject) {
    TrailsTesting::TrailWorld w;
    Engine::GameObject* arrow = w.world.CreateGameObject("Arrow");
    Engine::GameObject* streak = w.world.CreateGameObject("Streak");
    // The renderer sits on a child, so the lookup has to search below the object it is given.
    streak->transform().SetParent(&arrow->transform());
    auto* renderer = streak->AddComponent<Engine::TrailRenderer>();

    ProjectileTrail* trail = ProjectileTrail::FindOrCreateInChildren(arrow);
    ASSERT_NE(trail, nullptr);
    // The trail is made beside the renderer it drives, not on the arrow that was asked.
    EXPECT_EQ(&trail->gameObject(), streak);
    EXPECT_EQ(trail->trailRenderer(), renderer);
    // Asked again, the same trail comes back.
    EXPECT_EQ(ProjectileTrail::FindOrCreateInChildren(arrow), trail);
    // The battle's lookup through the contract finds it too.
    EXPECT_EQ(Bowfolk::ProjectileTrails::FindOrCreateInChildren(*arrow), trail);
}

TEST(ProjectileTrail, AnObjectWithoutATrailPartHasNone) {
    TrailsTesting::TrailWorld w;
    Engine::GameObject* rock = w.world.CreateGameObject("Rock");
    EXPECT_EQ(ProjectileTrail::FindOrCreateInChildren(rock), nullptr);
    // A null object is accepted and answered with null, like an object without a trail part.
    EXPECT_EQ(ProjectileTrail::FindOrCreateInChildren(nullptr), nullptr);
    EXPECT_EQ(Bowfolk::ProjectileTrails::FindOrCreateInChildren(*rock), nullptr);
}

// The expected opacity is (1 - elapsed / flightTime) raised to power, with the share of the flight
// kept within 0 and 1. Half way at power 0.5 gives 0.5 ^ 0.5 = 0.7071.
struct FadeCase {
    float elapsed;
    float flightTime;
    float power;
    float alpha;
};

TEST(ProjectileTrail, TheOpacityFadesWithTheShareOfTheFlightDone) {
    const FadeCase cases[] = {
        {0.0f, 1.0f, 0.5f, 1.0f},        // launch: full
        {0.5f, 1.0f, 0.5f, 0.7071068f},  // half way with the default power
        {1.0f, 1.0f, 0.5f, 0.0f},        // arrival: gone
        {3.0f, 0.0f, 0.5f, 0.0f},        // no flight time counts as arrived
        {-1.0f, 2.0f, 0.5f, 1.0f},       // before the start: clamped to full
        {0.5f, 1.0f, 1.0f, 0.5f},        // a linear fade
        {0.5f, 1.0f, 0.0f, 0.9930925f},  // a power below 0.01 is read as 0.01
    };
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.elapsed << " of " << c.flightTime << " at power " << c.power);
        TrailsTesting::TrailWorld w;
        ProjectileTrail* trail = ProjectileTrail::FindOrCreateInChildren(w.Make("Trails/Plain"));
        ASSERT_NE(trail, nullptr);
        // Set before the progress call, which is the one that works out the opacity from the
        // power.
        trail->SetAlphaFadePower(c.power);
        trail->UpdateFlightProgress(c.elapsed, c.flightTime);
        EXPECT_NEAR(trail->Alpha(), c.alpha, 1e-4f);
        // The trail's own value and the material's must agree, since the drawing reads the
        // material.
        EXPECT_NEAR(trail->trailRenderer()->GetMaterialFloat("Alpha"), c.alpha, 1e-4f);
    }
}

TEST(ProjectileTrail, TheDrawnTrailTakesItsOpacityFromTheMaterial) {
    TrailsTesting::TrailWorld w;
    ProjectileTrail* trail = ProjectileTrail::FindOrCreateInChildren(w.Make("Trails/Plain"));
    // No power is set, so the default of 0.5 applies: (1 - 0.75) ^ 0.5 = 0.5.
    trail->UpdateFlightProgress(0.75f, 1.0f);
    // Opaque white goes in, so the alpha that comes out is the material's alone.
    const Engine::Color drawn = trail->trailRenderer()->TintedColor(Engine::Color(1, 1, 1, 1));
    EXPECT_NEAR(drawn.a, 0.5f, 1e-4f);
}

TEST(ProjectileTrail, ThePoolsResetsAndAStrikeShowHideAndWipe) {
    TrailsTesting::TrailWorld w;
    ProjectileTrail* trail = ProjectileTrail::FindOrCreateInChildren(w.Make("Trails/Plain"));
    Engine::TrailRenderer* renderer = trail->trailRenderer();
    // Gives the reset a point to wipe; without it the count of 0 below would prove nothing.
    renderer->AddPosition({0, 0, 0});

    trail->ResetHidden();
    EXPECT_FALSE(trail->IsVisible());
    EXPECT_EQ(renderer->positionCount(), 0);
    // ResetHidden hides the trail but restores full opacity, so a later EnsureVisible doesn't show
    // a trail still faded from its last flight.
    EXPECT_FLOAT_EQ(trail->Alpha(), 1.0f);

    trail->EnsureVisible();
    EXPECT_TRUE(trail->IsVisible());
    trail->UpdateFlightProgress(0.5f, 1.0f);
    // Unlike ResetHidden, Hide also takes the opacity to 0.
    trail->Hide();
    EXPECT_FALSE(trail->IsVisible());
    EXPECT_FLOAT_EQ(trail->Alpha(), 0.0f);

    renderer->AddPosition({1, 0, 0});
    // Starts from a hidden, transparent trail with one point, so visibility, opacity and wiping
    // are each seen to change.
    trail->ResetVisible();
    EXPECT_TRUE(trail->IsVisible());
    EXPECT_EQ(renderer->positionCount(), 0);
    EXPECT_FLOAT_EQ(trail->Alpha(), 1.0f);
}

TEST(ProjectileTrail, WithoutARendererEveryCallIsHarmless) {
    TrailsTesting::TrailWorld w;
    // Added directly, because FindOrCreateInChildren gives null for an object without a renderer
    // and would yield no trail to test.
    auto* trail = w.world.CreateGameObject("Empty")->AddComponent<ProjectileTrail>();
    EXPECT_FALSE(trail->TryInitialize());
    trail->ResetVisible();
    trail->EnsureVisible();
    trail->UpdateFlightProgress(0.5f, 1.0f);
    trail->Hide();
    trail->ResetHidden();
    EXPECT_FALSE(trail->IsVisible());
    // With a renderer, ResetHidden would leave the opacity at 1; without one it reads 0.
    EXPECT_FLOAT_EQ(trail->Alpha(), 0.0f);
}

}  // namespace
