// Whether a renderer is in some camera's view now: the same box test the picture culls with,
// over every enabled camera that draws the renderer's layer.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace {

// A world with one camera ten units in front of the origin, looking towards it. The constructor
// body runs after the member initialisers, so the pointer set there is not reset to null.
struct View {
    View() {
        auto* go = world.CreateGameObject("Camera");
        go->transform().SetPosition({0, 0, -10});
        camera = go->AddComponent<Engine::Camera>();
    }
    // Each call adds another cube to the same world; earlier ones stay.
    Engine::MeshRenderer* Box(const Engine::Vector3& at) {
        auto* go = world.CreateGameObject("Box");
        go->transform().SetPosition(at);
        go->AddComponent<Engine::MeshFilter>()->SetMeshName("Cube");
        return go->AddComponent<Engine::MeshRenderer>();
    }
    Engine::World world;
    Engine::Camera* camera = nullptr;
};

TEST(RendererVisibility, InFrontOfTheCameraIsSeenBehindOrAsideIsNot) {
    View v;
    EXPECT_TRUE(v.Box({0, 0, 0})->isVisible());
    // The first box still stands between the camera and this one: being hidden behind another
    // object does not count as being out of view.
    EXPECT_TRUE(v.Box({0, 0, 50})->isVisible());
    EXPECT_FALSE(v.Box({0, 0, -20})->isVisible());
    EXPECT_FALSE(v.Box({500, 0, 0})->isVisible());
    EXPECT_FALSE(v.Box({0, 0, 5000})->isVisible()) << "past the far plane";
}

TEST(RendererVisibility, FollowsMovesAndCountsAnyCameraThatDrawsTheLayer) {
    View v;
    Engine::MeshRenderer* box = v.Box({500, 0, 0});
    EXPECT_FALSE(box->isVisible());
    // No step runs between the move and the question, so the answer must come from the present
    // position.
    box->transform().SetPosition({0, 0, 0});
    EXPECT_TRUE(box->isVisible());
    box->gameObject().SetLayer(5);
    // Layer 5 is bit 5, value 32; the inverted mask keeps the other layers and drops that one.
    v.camera->SetCullingMask(~(1 << 5));
    EXPECT_FALSE(box->isVisible()) << "the only camera does not draw layer 5";
    auto* second = v.world.CreateGameObject("Second");
    second->transform().SetPosition({0, 0, -10});
    Engine::Camera* other = second->AddComponent<Engine::Camera>();
    other->SetCullingMask(1 << 5);
    EXPECT_TRUE(box->isVisible());
    // That leaves the first camera, whose mask omits layer 5.
    other->SetEnabled(false);
    EXPECT_FALSE(box->isVisible());
}

TEST(RendererVisibility, ADisabledRendererOrAWorldWithoutCamerasSeesNothing) {
    View v;
    Engine::MeshRenderer* box = v.Box({0, 0, 0});
    box->SetEnabled(false);
    EXPECT_FALSE(box->isVisible());
    // Each switch is turned back on before the next is tried, so each false answer has a single
    // cause.
    box->SetEnabled(true);
    box->gameObject().SetActive(false);
    EXPECT_FALSE(box->isVisible());
    box->gameObject().SetActive(true);
    v.camera->SetEnabled(false);
    EXPECT_FALSE(box->isVisible());
}

}  // namespace
