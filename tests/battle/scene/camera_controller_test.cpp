/*
 * Runs a camera rig built from a JSON template inside a small world with a fixed time step, and
 * checks which targets its calls set and where the rig and its child camera end up. Calls such as
 * LookAt and SetCameraZoom change the target at once, so the zoom tests read it back without
 * stepping the world. Movement shows only after the world has stepped: the rig takes the position
 * and rotation, while the camera child takes the view's offset and the zoom as a negative local z.
 * The fixture loads the rig through the same asset store and instantiator as other templates, so
 * field parsing is covered too.
 */
#include "battle/scene/camera_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/scene/template_instantiator.h"
#include "engine/tween/tweens.h"
#include "tests/battle/level/level_test_support.h"

namespace {

using Bowfolk::CameraController;
using Bowfolk::CameraView;
using Engine::Bounds;
using Engine::Vector3;

// The rig as a scene carries it: the controller on the rig, the camera on a child, views and
// the ground layer from data.
constexpr const char* kRig = R"({
  "name": "CameraRig",
  "transform": { "position": { "x": 0, "y": 20, "z": -4 } },
  "components": [ { "type": "CameraController", "fields": {
      "camera": "Camera",
      "groundLayer": 256,
      "stateMenu": { "offset": { "x": 0, "y": 3, "z": 0 }, "rotation": { "x": 10, "y": 0, "z": 0 } },
      "stateGameplay": { "offset": { "x": 0, "y": 6, "z": 0 }, "rotation": { "x": 20, "y": 0, "z": 0 } },
      "stateGod": { "offset": { "x": 2, "y": 0, "z": 0 }, "rotation": { "x": 0, "y": 15, "z": 0 } },
      "stateHero": { "offset": { "x": 0, "y": 1, "z": 0 }, "rotation": { "x": 5, "y": 0, "z": 0 } },
      "skins": { "offset": { "x": 0, "y": 0, "z": 4 }, "rotation": { "x": 0, "y": -10, "z": 0 } } } } ],
  "children": [ { "name": "Camera", "components": [ { "type": "Camera", "fields": { "fieldOfView": 60 } } ] } ]
})";

// Leaves rig and camera null when the template fails to load or lacks a part, so the constructor
// cannot crash and the tests report the failure through ASSERT_NE. The world is declared after the
// asset folder and is therefore destroyed before it.
struct CameraFixture : testing::Test {
    TestSupport::TempAssetDir assets;
    Engine::World world{[] {
        Engine::WorldOptions options;
        // RunSeconds and the frame counts in the tests rely on this step: 3 steps are 0.1 s, 30
        // are one second. Change them together.
        options.frameDelta = 1.0 / 30.0;
        options.seed = 11;
        return options;
    }()};
    CameraController* rig = nullptr;
    Engine::Camera* camera = nullptr;

    CameraFixture() {
        Engine::Log::SetConsoleEnabled(false);
        // Types have to be registered, the template written and the store's root set before
        // Instantiate, which looks the rig and its components up by name.
        BattleTestSupport::RegisterTypes(world);
        assets.Write("CameraRig.json", kRig);
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(assets.path());
        Engine::GameObject* root =
            world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("CameraRig");
        rig = root ? root->GetComponent<CameraController>() : nullptr;
        camera = rig ? rig->camera() : nullptr;
        // The expected zoom fits depend on this aspect: 60 * 0.5625 gives a 33.75 degree
        // horizontal view, half of which is 16.875.
        if (camera) camera->SetAspect(0.5625f);
    }
    ~CameraFixture() override { Engine::Log::SetConsoleEnabled(true); }

    // Dereferences camera, so it may be called only once the rig has loaded with its camera.
    Engine::Transform& cameraNode() const { return camera->transform(); }
    // Adding 0.5 before the cast rounds to the nearest whole frame instead of cutting off: 2.0 s
    // gives 60 steps even if the float product lands just below 60.
    void RunSeconds(float seconds) { world.Step(static_cast<int>(seconds * 30.0f + 0.5f)); }
};

TEST_F(CameraFixture, TheRigStartsAtItsOwnPlaceInTheMenuViewAtCloseZoom) {
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(rig->CurrentView(), CameraView::Menu);
    EXPECT_EQ(rig->target(), Vector3(0, 20, -4));
    EXPECT_FLOAT_EQ(rig->startZ(), -4.0f);
    EXPECT_FLOAT_EQ(rig->targetZoom(), 55.0f);
    // This is the offset of stateMenu in the template, which shows that the menu state was taken
    // from data and made current without any view call.
    EXPECT_EQ(rig->currentState().offset, Vector3(0, 3, 0));
}

// Fits for a 60 degree camera at aspect 0.5625: the sine of half the horizontal view angle is
// sin(16.875 degrees) = 0.2902847, the vertical one sin(30 degrees) = 0.5. Expected values are
// worked out by hand from the framing rules, not by the code under test.
TEST_F(CameraFixture, ZoomFitsFrameTheBoxWidthOrBothSidesAtLeastTwentyUnitsWide) {
    ASSERT_NE(rig, nullptr);
    const Bounds narrow({0, 0, 0}, {10, 6, 4});  // narrower than 20: fitted as 20 wide
    const Bounds wide({0, 0, 0}, {60, 6, 4});
    const Bounds tall({0, 0, 0}, {10, 80, 4});
    const Bounds empty({3, 3, 3}, {0, 0, 0});
    struct Case {
        const char* name;
        // Returns the zoom a case leads to. Cases run in list order on one shared rig, so a case
        // that reads targetZoom() must set it first; the CalculateMinZoom cases use the returned
        // value instead.
        std::function<float()> zoom;
        float expected;
    };
    // A fit takes r = (size + margin) / 2 and gives r / sine + r; CalculateMinZoom adds the margin
    // once more. Narrow box, margin 5: r = (20 + 5) / 2 = 12.5, so 43.06118 + 12.5 + 5 = 60.56118.
    // With two axes the larger result wins: the tall box needs 42.5 / 0.5 + 42.5 + 5 = 132.5 for
    // its height.
    const std::vector<Case> cases = {
        {"fit narrow",
         [&] {
             // The expected value uses a margin of 15 without adding it again: r = 17.5, so
             // 60.28565 + 17.5 = 77.78565.
             rig->SetZoomToFit(narrow, 0.2f);
             return rig->targetZoom();
         },
         77.78565f},
        {"fit wide",
         [&] {
             rig->SetZoomToFit(wide, 0.2f);
             return rig->targetZoom();
         },
         166.68353f},
        {"min zoom, margin 5", [&] { return rig->CalculateMinZoom(narrow, 5, 20); }, 60.56118f},
        {"min zoom, margin 15", [&] { return rig->CalculateMinZoom(narrow, 15, 20); }, 92.78565f},
        {"two axes, tall box", [&] { return rig->CalculateMinZoom(tall, 5, 20, 20); }, 132.5f},
        {"two axes, flat box", [&] { return rig->CalculateMinZoom(wide, 15, 20, 20); }, 181.68353f},
        {"factor 0.5 over a box",
         [&] {
             // The factor blends the fits for margins 5 and 15: halfway between 149.45906 and
             // 181.68353 is 165.57130.
             rig->SetCameraZoom(0.5f, wide, 0.5f);
             return rig->targetZoom();
         },
         165.57130f},
        {"factor 0.25 over a tall box with y",
         [&] {
             // The height decides here: margin 5 gives 132.5, margin 15 gives 157.5, and a quarter
             // of the way between them is 138.75.
             rig->SetCameraZoomWithY(0.25f, tall, 0.5f);
             return rig->targetZoom();
         },
         138.75f},
        {"factor over an empty box",
         [&] {
             // With nothing to fit, the factor falls back to the plain range from 55 to 75, whose
             // middle is 65.
             rig->SetCameraZoom(0.5f, empty, 0.5f);
             return rig->targetZoom();
         },
         65.0f},
        {"factor 1.2 extrapolates",
         [&] {
             // The factor is not clamped to 0..1: 55 + 1.2 * 20 = 79, and -0.5 in the next case
             // gives 45.
             rig->SetCameraZoom(1.2f, 0.5f);
             return rig->targetZoom();
         },
         79.0f},
        {"factor -0.5 extrapolates",
         [&] {
             rig->SetCameraZoom(-0.5f, 0.5f);
             return rig->targetZoom();
         },
         45.0f},
        {"own far value",
         [&] {
             // The second argument replaces 75 as the far end: 55 + 1.2 * (105 - 55) = 115.
             rig->SetCameraZoom(1.2f, 105.0f, 1.0f);
             return rig->targetZoom();
         },
         115.0f},
        {"god view factor",
         [&] {
             rig->ShowGodView({}, 0.25f, 0.1f, 0.1f);
             return rig->targetZoom();
         },
         60.0f},
        {"skins view",
         [&] {
             rig->ShowSkinsView({}, 0.1f);
             return rig->targetZoom();
         },
         90.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.zoom(), c.expected, 1e-3f) << c.name;
}

TEST_F(CameraFixture, AnEmptyBoxKeepsTheZoomOnLookAtButMenuAndHeroViewsGoBackToCloseZoom) {
    ASSERT_NE(rig, nullptr);
    const Bounds empty({5, 5, 5}, {0, 0, 0});
    // Moves the zoom to 75, away from the close value of 55, so that keeping it and resetting it
    // give different results.
    rig->SetCameraZoom(1.0f, 0.3f);
    rig->LookAt({10, 0, 0}, 0.15f, empty);
    EXPECT_FLOAT_EQ(rig->targetZoom(), 75.0f);
    // Factor 0 alone would mean 55. Staying at 75 shows that an empty box makes the call ignore
    // its factor as well.
    rig->LookAtWithZoom({10, 0, 0}, 0.0f, 0.15f, empty);
    EXPECT_FLOAT_EQ(rig->targetZoom(), 75.0f);

    rig->ShowHeroView({0, 0, 0}, empty, 0.15f);
    EXPECT_FLOAT_EQ(rig->targetZoom(), 55.0f);
    EXPECT_EQ(rig->CurrentView(), CameraView::Hero);
    // Back to 75, or the menu view's reset to 55 could not be told from the hero view's.
    rig->SetCameraZoom(1.0f, 0.3f);
    rig->ShowMenuView({0, 0, 0}, empty, 0.15f);
    EXPECT_FLOAT_EQ(rig->targetZoom(), 55.0f);
    EXPECT_EQ(rig->CurrentView(), CameraView::Menu);
    // The view's own time has replaced the 0.3 passed to SetCameraZoom.
    EXPECT_FLOAT_EQ(rig->zoomSmoothTime(), 0.15f);
}

TEST_F(CameraFixture, AViewWithoutWidthKeepsTheZoomAndWarnsOnce) {
    ASSERT_NE(rig, nullptr);
    Engine::LogCapture log;
    const Bounds box({0, 0, 0}, {30, 10, 4});
    // Field of view times aspect at 360 degrees: the sine of half of it is 0.
    for (const auto& [fieldOfView, aspect] : {std::pair{60.0f, 6.0f}, std::pair{120.0f, 3.0f}}) {
        camera->SetFieldOfView(fieldOfView);
        camera->SetAspect(aspect);
        // Sets a known 75 without a box, so it needs no view width; the box calls below must leave
        // it alone.
        rig->SetCameraZoom(1.0f, 0.2f);
        rig->SetZoomToFit(box, 0.2f);
        rig->SetCameraZoom(0.5f, box, 0.2f);
        rig->SetCameraZoomWithY(0.5f, box, 0.2f);
        rig->LookAt({}, 0.2f, box);
        EXPECT_FLOAT_EQ(rig->CalculateMinZoom(box, 5, 20), 75.0f);
        EXPECT_FLOAT_EQ(rig->targetZoom(), 75.0f) << "aspect " << aspect;
    }
    // Ten box calls over two camera setups share this single warning, so a bad setup cannot flood
    // the log frame after frame.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Warning, "[CameraController]"));
}

// Moves the camera from its own Update, as the volley and the army do every frame.
class Follower : public Engine::Component {
public:
    CameraController* rig = nullptr;
    Vector3 point;

protected:
    // The empty box leaves the zoom alone, so only the position target changes. The rig pointer
    // must be set before the world steps.
    void Update() override { rig->LookAt(point, 0.1f, Bounds()); }
};

TEST_F(CameraFixture, TheStepRunsAfterEveryUpdateOfTheFrameAndKeepsTheRigsDepth) {
    ASSERT_NE(rig, nullptr);
    // Made after the rig, so its Update runs after the rig's would: only a later step sees the
    // target in the same frame.
    auto* follower = world.CreateGameObject("Follower")->AddComponent<Follower>();
    follower->rig = rig;
    follower->point = {30, 12, 99};
    world.Step(1);
    // The z of 99 is dropped: LookAt takes x and y, and the rig keeps its start depth of -4.
    EXPECT_EQ(rig->target(), Vector3(30, 12, -4));
    EXPECT_GT(rig->transform().position().x, 0.05f) << "the rig moved in the frame its target was set";
    RunSeconds(2.0f);
    const Vector3 at = rig->transform().position();
    EXPECT_NEAR(at.x, 30.0f, 1e-2f);
    EXPECT_NEAR(at.y, 12.0f, 1e-2f);
    EXPECT_FLOAT_EQ(at.z, -4.0f);
}

TEST_F(CameraFixture, TheRigGlidesTurnsAndZoomsToItsTargets) {
    ASSERT_NE(rig, nullptr);
    world.Step(1);  // the first frame snaps to the start state
    rig->ToGameplayView();
    rig->LookAt({40, 10, 0}, 0.5f, Bounds());
    rig->SetCameraZoom(1.0f, 0.5f);
    world.Step(3);
    const Vector3 early = rig->transform().position();
    EXPECT_GT(early.x, 0.5f);
    EXPECT_LT(early.x, 30.0f) << "a 0.5 s glide does not arrive in 0.1 s";
    // The zoom glides from 55 to 75, and the camera's local z is its negative, so partway through
    // it lies between -55 and -75.
    EXPECT_LT(cameraNode().localPosition().z, -55.0f);
    EXPECT_GT(cameraNode().localPosition().z, -75.0f);
    RunSeconds(4.0f);
    EXPECT_NEAR(rig->transform().position().x, 40.0f, 1e-2f);
    EXPECT_NEAR(rig->transform().position().y, 10.0f, 1e-2f);
    const Vector3 local = cameraNode().localPosition();
    // Offset y 6 and the 20 degree pitch below come from stateGameplay in the template.
    EXPECT_NEAR(local.y, 6.0f, 1e-2f);
    EXPECT_NEAR(local.z, -75.0f, 1e-2f);
    EXPECT_LT(Engine::Quaternion::Angle(rig->transform().rotation(), Engine::Quaternion::Euler(20, 0, 0)),
              0.01f);
}

TEST_F(CameraFixture, TheGroundClampLiftsTheRigAboveGroundOnlyAndLeavesItsTarget) {
    ASSERT_NE(rig, nullptr);
    // A hill on the ground layer between x 20 and 40, top at y 10, and a roof on another layer.
    Engine::GameObject* hill = world.CreateGameObject("Hill");
    // The template's groundLayer is a bit mask: 256 is 1 << 8, so layer 8 is the one that counts
    // as ground.
    hill->SetLayer(8);
    hill->transform().SetPosition({30, 5, 0});
    hill->AddComponent<Engine::BoxCollider>()->SetSize({20, 10, 20});
    // Spans x from -200 to 200 and so covers both look-at points. It keeps its default layer, so a
    // clamp that ignored the mask could pick it up.
    Engine::GameObject* roof = world.CreateGameObject("Roof");
    roof->transform().SetPosition({0, 50, 0});
    roof->AddComponent<Engine::BoxCollider>()->SetSize({400, 1, 400});

    rig->LookAt({30, 0, 0}, 0.15f, Bounds());
    RunSeconds(2.0f);
    EXPECT_NEAR(rig->transform().position().x, 30.0f, 1e-2f);
    // Ground top at 10 plus a clearance of 5. Only the rig is lifted; the target keeps y 0.
    EXPECT_NEAR(rig->transform().position().y, 15.0f, 1e-3f);
    EXPECT_EQ(rig->target(), Vector3(30, 0, -4));

    rig->LookAt({-30, 0, 0}, 0.15f, Bounds());
    RunSeconds(2.0f);
    EXPECT_NEAR(rig->transform().position().y, 0.0f, 1e-2f) << "no ground under the ray: no clamp";
}

TEST_F(CameraFixture, AShakeJoltsTheCameraForPowerTimesTheShakeTime) {
    ASSERT_NE(rig, nullptr);
    world.Step(1);  // snaps the camera to its zoom
    const Vector3 rest = cameraNode().localPosition();
    rig->SetCameraZoom(0.0f, 20.0f);  // a slow zoom glide lets the jolts show after the step

    // Zero power gives a shake of no length, so no tween may start and the camera stays at rest.
    rig->Shake(0.0f);
    world.Step(3);
    EXPECT_LT((cameraNode().localPosition() - rest).magnitude(), 1e-3f);
    EXPECT_FALSE(Engine::Tweens::IsTweening(world, &cameraNode()));

    rig->Shake(2.0f);  // 0.4 s with the default tuning
    float largest = 0.0f;
    for (int frame = 0; frame < 10; ++frame) {
        world.Step(1);
        // A jolt can pass close to the rest position on a given frame, so the largest distance
        // over all ten frames is kept.
        largest = std::max(largest, (cameraNode().localPosition() - rest).magnitude());
    }
    EXPECT_GT(largest, 0.1f);
    EXPECT_TRUE(Engine::Tweens::IsTweening(world, &cameraNode())) << "still shaking at 0.33 s";
    // 10 + 3 frames make 0.43 s, just past the 0.4 s shake; after 10 frames only 0.33 s had gone.
    world.Step(3);
    EXPECT_FALSE(Engine::Tweens::IsTweening(world, &cameraNode())) << "done after 0.4 s";
}

}  // namespace
