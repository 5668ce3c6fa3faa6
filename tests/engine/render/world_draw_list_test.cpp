/*
 * Checks what a camera is given to draw: which renderers survive culling, in what order they come,
 * and which light shades them. The fixture owns a world with one camera; a test adds objects,
 * calls Build for a fresh list and inspects it. Opaque meshes have a list of their own, while
 * transparent meshes and flat geometry such as sprites are merged through transparentOrder, whose
 * entries point into one of two arrays.
 */
#include "engine/render/world_draw_list.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_registry.h"
#include "engine/render/sprite_renderer.h"

namespace {

using Engine::Color;
using Engine::Vector3;

class WorldDrawListTest : public ::testing::Test {
protected:
    WorldDrawListTest() {
        // The camera sits at z = -10 and looks along +z, so an object on its axis has depth z +
        // 10.
        auto* go = world.CreateGameObject("Camera");
        go->transform().SetPosition({0, 0, -10});
        camera = go->AddComponent<Engine::Camera>();
    }
    // Adds a cube whose alpha decides its list: 1 goes to the opaque draws, less than 1 to the
    // transparent ones. Tests that read Names must also name the material, because a draw is
    // identified by its material and not by its game object.
    Engine::MeshRenderer* Box(const std::string& name, const Vector3& at, float alpha = 1.0f) {
        auto* go = world.CreateGameObject(name);
        go->transform().SetPosition(at);
        go->AddComponent<Engine::MeshFilter>()->SetMeshName("Cube");
        auto* r = go->AddComponent<Engine::MeshRenderer>();
        r->material().SetColor(Color(1, 1, 1, alpha));
        return r;
    }
    Engine::CameraDrawList Build() {
        Engine::CameraDrawList list;
        Engine::WorldDrawList::Build(world, *camera, settings, list);
        return list;
    }
    static std::vector<std::string> Names(const std::vector<Engine::MeshDraw>& draws) {
        std::vector<std::string> out;
        for (const auto& d : draws) out.push_back(d.material->name());
        return out;
    }

    // The world owns the camera object; the pointer below only refers to it.
    Engine::World world;
    Engine::Camera* camera = nullptr;
    Engine::RenderSettings settings;
};

TEST_F(WorldDrawListTest, OpaqueMeshesGoNearToFarAndWhatTheCameraCannotSeeIsLeftOut) {
    // Far is made before Near, so the expected order cannot come from creation order.
    Box("Far", {0, 0, 20})->material().SetName("Far");
    Box("Near", {0, 0, 0})->material().SetName("Near");
    Box("Behind", {0, 0, -20})->material().SetName("Behind");
    Box("Aside", {500, 0, 0})->material().SetName("Aside");
    auto* hidden = Box("Hidden", {0, 0, 5});
    hidden->gameObject().SetLayer(5);
    // Clears bit 5 alone, so layer 5 disappears and the other layers stay visible.
    camera->SetCullingMask(~(1 << 5));
    auto* off = Box("Off", {0, 0, 6});
    off->SetEnabled(false);
    const auto list = Build();
    EXPECT_EQ(Names(list.opaque), (std::vector<std::string>{"Near", "Far"}));
    // Only Behind and Aside count as culled. Hidden, masked out by its layer, and Off, which is
    // disabled, are left out without being counted.
    EXPECT_EQ(list.culled, 2);
    EXPECT_TRUE(list.transparentOrder.empty());
}

TEST_F(WorldDrawListTest, TransparentThingsGoBySortingOrderThenFarToNear) {
    auto* nearGlass = Box("NearGlass", {0, 0, 0}, 0.5f);
    auto* farGlass = Box("FarGlass", {0, 0, 10}, 0.5f);
    auto* spriteGo = world.CreateGameObject("Sprite");
    spriteGo->transform().SetPosition({0, 0, 5});
    auto* sprite = spriteGo->AddComponent<Engine::SpriteRenderer>();
    sprite->SetSpriteName("Arrow");
    auto* topGo = world.CreateGameObject("Top");
    topGo->transform().SetPosition({0, 0, 30});
    auto* top = topGo->AddComponent<Engine::SpriteRenderer>();
    // Top is the farthest thing in the scene and would be drawn first by distance alone; its
    // sorting order outranks that and puts it last.
    top->SetSortingOrder(1);
    (void)nearGlass;
    (void)farGlass;
    const auto list = Build();
    ASSERT_EQ(list.transparentOrder.size(), 4u);
    // Far glass (z 10), the sprite (z 5), near glass (z 0), then the higher sorting order.
    EXPECT_FALSE(list.transparentOrder[0].flat);
    // Depth is measured from the camera: 10 - (-10) = 20.
    EXPECT_NEAR(list.transparentMeshes[list.transparentOrder[0].index].depth, 20.0f, 1e-3f);
    EXPECT_TRUE(list.transparentOrder[1].flat);
    EXPECT_EQ(list.flats[list.transparentOrder[1].index].texture, "Arrow");
    EXPECT_FALSE(list.transparentOrder[2].flat);
    EXPECT_TRUE(list.transparentOrder[3].flat);
    EXPECT_EQ(list.flats[list.transparentOrder[3].index].sortingOrder, 1);
}

TEST_F(WorldDrawListTest, EverySubmeshIsADrawWithItsMaterial) {
    auto mesh = std::make_shared<Engine::Mesh>("Two");
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    mesh->SetTriangles({0, 1, 2}, 0);
    mesh->SetTriangles({0, 2, 3}, 1);
    auto* go = world.CreateGameObject("Banner");
    go->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
    auto* r = go->AddComponent<Engine::MeshRenderer>();
    r->SetSharedMaterials(
        {std::make_shared<Engine::Material>("Cloth"), std::make_shared<Engine::Material>("Pole")});
    const auto list = Build();
    ASSERT_EQ(list.opaque.size(), 2u);
    // Both submeshes lie at the same distance, so their order is left open; with two draws a sum
    // of 1 means one is submesh 0 and the other submesh 1.
    EXPECT_EQ(list.opaque[0].subMesh + list.opaque[1].subMesh, 1);
    for (const auto& d : list.opaque) EXPECT_EQ(d.material->name(), d.subMesh == 0 ? "Cloth" : "Pole");
}

TEST_F(WorldDrawListTest, TheFirstDirectionalLightShadesElseTheDefaultSun) {
    const auto sun = Build().light;
    EXPECT_NEAR(sun.direction.magnitude(), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(sun.intensity, settings.defaultLightIntensity);

    // The torch exists before the moon, so taking the first light of whatever type would wrongly
    // pick it.
    auto* point = world.CreateGameObject("Torch")->AddComponent<Engine::Light>();
    point->SetType(Engine::LightType::Point);
    auto* go = world.CreateGameObject("Moon");
    // Turning +z by 90 degrees about x gives (0, -1, 0), the direction expected below.
    go->transform().SetEulerAngles({90, 0, 0});  // pointing down
    auto* moon = go->AddComponent<Engine::Light>();
    moon->SetIntensity(0.5f);
    moon->SetColor(Color::blue());
    const auto lit = Build().light;
    EXPECT_NEAR(lit.direction.y, -1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(lit.intensity, 0.5f);
    EXPECT_EQ(lit.color, Color::blue());

    moon->SetEnabled(false);
    settings.defaultLightWhenNone = false;
    // The torch is still enabled here, yet the intensity is 0: a point light does not stand in for
    // the missing directional one.
    EXPECT_FLOAT_EQ(Build().light.intensity, 0.0f);
}

TEST_F(WorldDrawListTest, CamerasDrawByDepthThenInTheOrderTheyWereEnabled) {
    // Overlay is made before Second but has the higher depth, so it goes last. The other two keep
    // the same untouched depth and fall back on the order they were enabled in.
    auto* overlay = world.CreateGameObject("Overlay")->AddComponent<Engine::Camera>();
    overlay->SetDepth(5);
    auto* second = world.CreateGameObject("Second")->AddComponent<Engine::Camera>();
    EXPECT_EQ(Engine::WorldDrawList::CamerasInDrawOrder(world),
              (std::vector<Engine::Camera*>{camera, second, overlay}));
}

// A stand-in for a particle system: one billboard per particle.
class Sparks : public Engine::IFlatGeometrySource {
public:
    int flatGeometryLayer() const override { return 0; }
    // Puts all three quads into one batch. The camera's right and up axes span each quad, which
    // turns it to face that camera, so the geometry has to be made anew per camera.
    void AppendFlatGeometry(const Engine::Camera& cam, std::vector<Engine::FlatBatch>& out) const override {
        Engine::FlatBatch batch;
        const auto& t = cam.transform();
        for (int i = 0; i < 3; ++i)
            Engine::FlatGeometry::AppendBillboard(batch, {static_cast<float>(i), 0, 0}, 0.2f, 0.0f,
                                                  Color::yellow(), t.right(), t.up());
        out.push_back(std::move(batch));
    }
};

TEST_F(WorldDrawListTest, ExtraSourcesAddFlatGeometry) {
    Sparks sparks;
    auto& registry = world.GetOrCreateSystem<Engine::RenderRegistry>();
    registry.Add(&sparks);
    const auto list = Build();
    ASSERT_EQ(list.flats.size(), 1u);
    // Three quads of two triangles each: 3 * 6 = 18 indices.
    EXPECT_EQ(list.flats[0].indices.size(), 18u);
    // The registry was given the address of a local, and the fixture's world outlives this
    // function, so the source must be taken out before it is destroyed.
    registry.Remove(&sparks);
}

}  // namespace
