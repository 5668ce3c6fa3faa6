// The still trail of the skins look: the line's points from tail to head with a wave that is zero
// at both ends, its fallbacks for too few points and no direction, the particles' fill and steps,
// and a flight's reset ending it.
#include "collection/skins/trails/projectile_trail_static_preview.h"

#include <gtest/gtest.h>

#include <vector>

#include "collection/skins/trails/projectile_trail.h"
#include "engine/animation/particle_system.h"
#include "engine/animation/trail_renderer.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "tests/collection/skins/trails/trails_test_support.h"

namespace {

using Bowfolk::ProjectileTrail;
using Bowfolk::ProjectileTrailStaticPreview;

// A plain trail whose object stands at (10, 2, 0). That point is the head of the line, so a
// preview of length 4 along +x has its tail at x = 6.
struct Preview : TrailsTesting::TrailWorld {
    Preview() {
        root = Make("Trails/Plain");
        root->transform().SetPosition({10, 2, 0});
        trail = ProjectileTrail::FindOrCreateInChildren(root);
    }
    std::vector<Engine::Vector3> Points() const {
        std::vector<Engine::Vector3> points;
        trail->trailRenderer()->GetPositions(points);
        return points;
    }
    // Call it before ShowStaticPreview, which does the initial fill. With no rate over time, only
    // the rate per metre sets the density. The 100 s lifetime keeps particles from expiring during
    // the steps, and room for 1000 leaves the preview's own limit of 256 as the one that applies.
    Engine::ParticleSystem* AddSparks(float ratePerMetre) {
        Engine::GameObject* sparks = world.CreateGameObject("Sparks");
        sparks->transform().SetParent(&root->transform(), false);
        auto* system = sparks->AddComponent<Engine::ParticleSystem>();
        system->main().maxParticles = 1000;
        system->main().startLifetime = 100.0f;
        system->emission().rateOverTime = 0.0f;
        system->emission().rateOverDistance = ratePerMetre;
        system->shape().enabled = false;
        return system;
    }

    Engine::GameObject* root = nullptr;
    ProjectileTrail* trail = nullptr;
};

void ExpectNear(const Engine::Vector3& a, const Engine::Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(ProjectileTrailStaticPreview, TheLineRunsFromTheTailToTheHeadAndWavesOnlyInBetween) {
    Preview p;
    p.trail->ShowStaticPreview({1, 0, 0}, 4.0f, 12);
    const std::vector<Engine::Vector3> points = p.Points();
    ASSERT_EQ(points.size(), 12u);
    ExpectNear(points.front(), {6, 2, 0});
    ExpectNear(points.back(), {10, 2, 0});
    bool waved = false;
    for (size_t i = 0; i < points.size(); ++i) {
        // Twelve points have eleven gaps, so u runs from exactly 0 at the tail to 1 at the head,
        // and x from 6 to 10.
        const float u = static_cast<float>(i) / 11.0f;
        EXPECT_NEAR(points[i].x, 6.0f + 4.0f * u, 1e-4f);
        // The wave is across the flight, at most 0.08 off the line.
        EXPECT_LE(std::abs(points[i].z), 0.08f + 1e-5f);
        EXPECT_FLOAT_EQ(points[i].y, 2.0f);
        // The threshold is well above float noise, so a flat line would leave waved false and fail
        // the test.
        if (std::abs(points[i].z) > 1e-3f) waved = true;
    }
    EXPECT_TRUE(waved);
    EXPECT_TRUE(p.trail->IsVisible());
    EXPECT_GE(p.trail->trailRenderer()->time(), ProjectileTrailStaticPreview::StaticPreviewTime);
    EXPECT_TRUE(p.trail->trailRenderer()->emitting());
    // The opacity pulse starts at its low end, 0.75.
    EXPECT_FLOAT_EQ(p.trail->Alpha(), 0.75f);
}

TEST(ProjectileTrailStaticPreview, OnePointDrawsTwoAndNoDirectionFollowsTheObjectsForward) {
    Preview p;
    // Forward turned to +x.
    p.root->transform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
    // A zero direction and a count of 1 trigger both fallbacks at once. With forward along +x and
    // length 2 the tail lands at x = 10 - 2 = 8.
    p.trail->ShowStaticPreview({0, 0, 0}, 2.0f, 1);
    const std::vector<Engine::Vector3> points = p.Points();
    ASSERT_EQ(points.size(), 2u);
    ExpectNear(points.front(), {8, 2, 0});
    ExpectNear(points.back(), {10, 2, 0});
    ProjectileTrailStaticPreview* preview = p.trail->staticPreview();
    ASSERT_NE(preview, nullptr);
    // The raised count is what the preview stores, not just what it draws.
    EXPECT_EQ(preview->pointCount(), 2);
    ExpectNear(preview->direction(), {1, 0, 0});
}

TEST(ProjectileTrailStaticPreview, ThePreviewKeepsItsTrailOpaqueUntilAFlightResetEndsIt) {
    Preview p;
    p.trail->ShowStaticPreview({1, 0, 0}, 4.0f, 12);
    // Progress 1 of 1 means arrival and would fade a flying trail to 0; while the preview plays,
    // the same call leaves it opaque.
    p.trail->UpdateFlightProgress(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(p.trail->Alpha(), 1.0f);
    EXPECT_TRUE(p.trail->IsVisible());

    p.trail->ResetHidden();
    EXPECT_FALSE(p.trail->staticPreview()->IsPlaying());
    // The same call as above now fades to 0, which shows that the preview has let go of the
    // opacity.
    p.trail->UpdateFlightProgress(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(p.trail->Alpha(), 0.0f);
}

TEST(ProjectileTrailStaticPreview, TheOpacityPulsesAndTheLineIsRedrawnEveryStep) {
    Preview p;
    p.trail->ShowStaticPreview({1, 0, 0}, 4.0f, 12);
    ProjectileTrailStaticPreview* preview = p.trail->staticPreview();
    preview->Step(1.0f / 3.0f);  // PingPong(0.5, 1) = 0.5
    // Halfway between 0.75 and 1: 0.75 + 0.25 x 0.5 = 0.875.
    EXPECT_NEAR(p.trail->Alpha(), 0.875f, 1e-4f);
    EXPECT_EQ(p.Points().size(), 12u);
    // The texture slides by -0.7 per second, so a third of a second gives about -0.233.
    EXPECT_NEAR(preview->textureOffsetX(), -0.7f / 3.0f, 1e-4f);
}

struct FillCase {
    float rate;
    int pointCount;
    int expected;
};

TEST(ProjectileTrailStaticPreview, TheInitialFillLinesTheTrailWithParticlesWithinItsBounds) {
    // Count = ceil(rate x length 4 x multiplier 3), at least the point count, at most 256.
    const FillCase cases[] = {{6.0f, 12, 72}, {0.5f, 12, 12}, {100.0f, 12, 256}};
    // Traced: 6 x 4 x 3 = 72 is used as it is; 0.5 x 4 x 3 = 6 is raised to the 12 points; 100 x 4
    // x 3 = 1200 is cut to 256.
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.rate);
        Preview p;
        Engine::ParticleSystem* sparks = p.AddSparks(c.rate);
        p.trail->ShowStaticPreview({1, 0, 0}, 4.0f, c.pointCount);
        // An ASSERT, because front and back below need a filled list.
        ASSERT_EQ(sparks->particleCount(), c.expected);
        // The first at the tail, the last at the head, streaming back along the line.
        const auto& particles = sparks->particles();
        EXPECT_NEAR(particles.front().position.x, 6.0f, 0.2f);
        EXPECT_NEAR(particles.back().position.x, 10.0f, 0.2f);
        // Negative x is against the flight direction, so the particles stream from head to tail.
        EXPECT_NEAR(particles.front().velocity.x, -7.5f, 1e-3f);
    }
}

TEST(ProjectileTrailStaticPreview, EachEmitStepAddsAFewParticlesAtTheHead) {
    Preview p;
    Engine::ParticleSystem* sparks = p.AddSparks(6.0f);
    p.trail->ShowStaticPreview({1, 0, 0}, 4.0f, 12);
    const int filled = sparks->particleCount();
    ProjectileTrailStaticPreview* preview = p.trail->staticPreview();
    preview->Step(0.1f);
    EXPECT_EQ(sparks->particleCount(), filled) << "not yet 0.16 s";
    // Time adds up over steps: 0.1 + 0.1 = 0.2 s passes the 0.16 s interval once, so one batch is
    // due.
    preview->Step(0.1f);
    // ceil(6 x 0.16 x 3) = 3.
    EXPECT_EQ(sparks->particleCount(), filled + 3);
    // New particles are appended, so the last one belongs to the batch just emitted.
    EXPECT_NEAR(sparks->particles().back().position.x, 10.0f, 0.2f);

    // Stopping wipes the particles at once, although their lifetime is far from over.
    preview->StopPreview();
    EXPECT_EQ(sparks->particleCount(), 0);
}

}  // namespace
