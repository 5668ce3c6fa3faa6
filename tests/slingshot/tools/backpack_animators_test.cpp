// The backpacks' propeller and butterfly wings.
#include "slingshot/tools/backpack_animators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "tests/slingshot/world/slingshot_world_rig.h"

namespace {

using Engine::Vector3;
using SlingshotGame::BackpackPropellerAnimator;
using SlingshotGame::ButterflyBackpackWingAnimator;

// The animator picks its target as it is added: a child named PropellerAssembly if there is one,
// otherwise its own transform.
TEST(BackpackPropeller, ItSpinsItsPropellerAssemblyChildOrElseItselfAboutAUsableAxis) {
    SlingshotTestSupport::SlingshotWorldRig rig;
    Engine::GameObject* pack = rig.world.CreateGameObject("Pack");
    Engine::GameObject* propeller = rig.world.CreateGameObject("PropellerAssembly");
    // The child has to be in place before the animator is added, because the target is checked
    // right after with no frame in between.
    propeller->transform().SetParent(&pack->transform(), false);
    auto* animator = pack->AddComponent<BackpackPropellerAnimator>();
    EXPECT_EQ(animator->Target(), &propeller->transform());

    Engine::GameObject* bare = rig.world.CreateGameObject("Bare");
    // Kept inactive while the fields are set, so the animator first becomes active with the test's
    // axis and speed.
    bare->SetActive(false);
    auto* own = bare->AddComponent<BackpackPropellerAnimator>();
    own->rotationAxis = {};  // spins about (0, 0, 1)
    // Slow enough that the 30 frames stay far from a full turn, which would bring the object back
    // to its start and hide the spin. At 60 frames a second they make 0.5 s, an eighth of a turn.
    own->rotationsPerSecond = 0.25f;
    bare->SetActive(true);
    EXPECT_EQ(own->Target(), &bare->transform());
    rig.world.Step(30);
    const Vector3 forward = bare->transform().localRotation() * Vector3::forward();
    EXPECT_NEAR(forward.z, 1.0f, 1e-4f) << "the spin keeps the axis";
    // An eighth of a turn moves the tip of the right vector by about 0.77, well above the 0.1
    // asked for.
    EXPECT_GT((bare->transform().localRotation() * Vector3::right() - Vector3::right()).magnitude(), 0.1f);
}

// A flat strip across x from -1 to 1 in 21 columns, normals towards -z.
std::shared_ptr<Engine::Mesh> Strip(bool readable) {
    auto mesh = std::make_shared<Engine::Mesh>("Wings");
    std::vector<Vector3> vertices;
    // Each column adds a lower and an upper vertex, so column i owns the indices 2i and 2i + 1.
    // Index 0 is the lower left tip at x = -1 and index 40 the lower right tip at x = 1; the wing
    // tests rely on this.
    for (int i = 0; i <= 20; ++i) {
        vertices.push_back({-1.0f + 0.1f * static_cast<float>(i), 0.0f, 0.0f});
        vertices.push_back({-1.0f + 0.1f * static_cast<float>(i), 0.5f, 0.0f});
    }
    mesh->SetVertices(vertices);
    mesh->SetNormals(std::vector<Vector3>(vertices.size(), Vector3(0, 0, -1)));
    mesh->SetReadable(readable);
    return mesh;
}

// Keeps the source mesh beside the filter, so that a test can tell whether the filter shows the
// authored mesh or the animator's copy.
struct WingRig {
    SlingshotTestSupport::SlingshotWorldRig rig;
    std::shared_ptr<Engine::Mesh> source;
    Engine::MeshFilter* filter = nullptr;
    ButterflyBackpackWingAnimator* wings = nullptr;

    explicit WingRig(bool readable = true) : source(Strip(readable)) {
        Engine::GameObject* go = rig.world.CreateGameObject("Backpack");
        filter = go->AddComponent<Engine::MeshFilter>();
        // The filter needs its mesh before the animator is added, as the animator makes its copy
        // at that moment.
        filter->SetSharedMesh(source);
        wings = go->AddComponent<ButterflyBackpackWingAnimator>();
    }
};

TEST(ButterflyWings, TheDeadZoneStaysTheTipsFollowAtMostTheOuterWeightAndPhaseZeroIsFlat) {
    WingRig rig;
    ASSERT_TRUE(rig.wings->RuntimeMesh());
    EXPECT_EQ(rig.filter->sharedMesh(), rig.wings->RuntimeMesh());
    EXPECT_NEAR(rig.wings->CenterX(), 0.0f, 1e-6f);
    // The span is measured from the centre to one tip, so a strip from -1 to 1 has a span of 1 and
    // not 2.
    EXPECT_NEAR(rig.wings->WingSpan(), 1.0f, 1e-6f);
    rig.wings->Bend(0.0f);
    // Compared exactly: at phase zero the vertices must equal the source with no rounding left
    // over.
    EXPECT_EQ(rig.wings->RuntimeMesh()->vertices(), rig.source->vertices());
    rig.wings->Bend(1.0f);
    const std::vector<Vector3>& bent = rig.wings->RuntimeMesh()->vertices();
    // With a span of 1 the dead zone reaches 0.18 to each side, so the columns at -0.1, 0 and 0.1
    // stay still and those at 0.2 and beyond may move.
    const float dead = 0.18f;
    for (size_t i = 0; i < bent.size(); ++i) {
        const Vector3& v = rig.source->vertices()[i];
        if (std::abs(v.x) <= dead) {
            EXPECT_EQ(bent[i], v) << "vertex " << i << " in the dead zone";
        }
    }
    // The tip at x = 1: rotated about y by 34 degrees from its hinge, weighted 0.85.
    const float angle = 34.0f * 3.14159265f / 180.0f;
    const Vector3 tip = bent[40];
    const float lever = 1.0f - dead;
    // The hinge is the edge of the dead zone, not the centre, so the lever is 0.82. The full turn
    // takes the tip to about (0.860, 0, 0.459).
    const Vector3 full(dead + lever * std::cos(angle), 0.0f, lever * std::sin(angle));
    // The weight blends from the rest position towards the full turn: 0.85 of the way gives about
    // (0.881, 0, 0.390).
    const Vector3 expected = Vector3(1, 0, 0) + (full - Vector3(1, 0, 0)) * 0.85f;
    EXPECT_NEAR((tip - expected).magnitude(), 0.0f, 1e-4f);
    // The wings mirror each other.
    EXPECT_NEAR(bent[0].z, tip.z, 1e-5f);
    // Both wings swing to the same side in z, while x is mirrored about the centre.
    EXPECT_NEAR(bent[0].x, -tip.x, 1e-5f);
    // The authored mesh is never bent.
    EXPECT_EQ(rig.source->vertices()[40], Vector3(1, 0, 0));
}

TEST(ButterflyWings, TurnedOffTheSourceIsShownAgainAndTheCopyIsGone) {
    WingRig rig;
    rig.rig.world.Step(10);
    // A weak pointer, because a shared one would itself keep the copy alive and the check for its
    // end could not pass.
    std::weak_ptr<Engine::Mesh> copy = rig.wings->RuntimeMesh();
    rig.wings->SetEnabled(false);
    EXPECT_EQ(rig.filter->sharedMesh(), rig.source);
    // The copy is looked for only after one more frame, while the filter must show the source at
    // once.
    rig.rig.world.Step(1);
    EXPECT_TRUE(copy.expired());
    // The preview outside play bends once and restores when switched off.
    SlingshotGame::BackpackAnimatorMode::SetPlaying(false);
    // Outside play, enabling alone makes no copy; the preview has to be asked for.
    rig.wings->SetEnabled(true);
    EXPECT_FALSE(rig.wings->RuntimeMesh());
    rig.wings->SetPreviewInEditMode(true);
    EXPECT_EQ(rig.filter->sharedMesh(), rig.wings->RuntimeMesh());
    rig.wings->SetPreviewInEditMode(false);
    EXPECT_EQ(rig.filter->sharedMesh(), rig.source);
    // The mode is static and outlives this test, so it is set back for the tests that run after
    // it.
    SlingshotGame::BackpackAnimatorMode::SetPlaying(true);
}

TEST(ButterflyWings, AMeshThatCannotBeReadDisablesTheAnimatorAndStaysAsItWas) {
    // The capture starts before the rig is built, because the warning is logged while the animator
    // is being added.
    Engine::LogCapture log;
    WingRig rig(false);
    EXPECT_FALSE(rig.wings->enabled());
    EXPECT_EQ(rig.filter->sharedMesh(), rig.source);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "ButterflyBackpackWingAnimator needs Read/Write enabled on Wings."));
}

}  // namespace
