/*
 * Follows renderers from their materials and meshes to the list they are drawn from. Shared
 * materials and built-in meshes must stay unchanged when one object edits its own copy, and names
 * in template data must resolve to assets under the store's root. The registry holds plain
 * pointers to renderers, so the remaining tests end objects in various ways and check that no
 * entry is left. Each test has its own world, which owns the objects and systems used.
 */
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_registry.h"
#include "engine/render/world_draw_list.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_template.h"
#include "engine/scene/scene_manager.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace {

using Engine::Color;

TEST(RendererTest, AnOwnMaterialLeavesTheSharedOneAndOtherRenderersAlone) {
    Engine::World world;
    auto shared = std::make_shared<Engine::Material>("Banner");
    auto* a = world.CreateGameObject("A")->AddComponent<Engine::MeshRenderer>();
    auto* b = world.CreateGameObject("B")->AddComponent<Engine::MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // The first call to material() gives this renderer its own copy and puts it in place of the
    // shared one, so MaterialFor(0) returns the red copy while the other renderer still draws with
    // the white original.
    a->material().SetColor("_Color", Color::red());
    EXPECT_EQ(a->MaterialFor(0)->color(), Color::red());
    EXPECT_EQ(b->MaterialFor(0)->color(), Color::white());
    EXPECT_EQ(shared->color(), Color::white());
    EXPECT_EQ(a->material().name(), "Banner (Instance)");
    // The same copy every time after the first.
    EXPECT_EQ(&a->material(), &a->material());
    // Submeshes past the list draw with the last material.
    EXPECT_EQ(a->MaterialFor(3), a->MaterialFor(0));
}

TEST(RendererTest, EnabledRenderersAreListedForDrawing) {
    Engine::World world;
    auto* go = world.CreateGameObject("Tower");
    auto* r = go->AddComponent<Engine::MeshRenderer>();
    auto& registry = world.GetOrCreateSystem<Engine::RenderRegistry>();
    // The registry is fetched only after the renderer was added, so being listed does not depend
    // on the test asking for it first.
    EXPECT_EQ(registry.renderers(), std::vector<Engine::Renderer*>{r});
    go->SetActive(false);
    EXPECT_TRUE(registry.renderers().empty());
    go->SetActive(true);
    r->SetEnabled(false);
    EXPECT_TRUE(registry.renderers().empty());
    r->SetEnabled(true);
    // The renderer is enabled again beforehand, so it is back in play and the destruction itself
    // has to take it out.
    world.Destroy(go);
    world.Step(1);
    EXPECT_TRUE(registry.renderers().empty());
}

TEST(RendererTest, AFilterCopiesItsMeshBeforeChangingIt) {
    Engine::World world;
    auto* filter = world.CreateGameObject("Rock")->AddComponent<Engine::MeshFilter>();
    filter->SetMeshName("Cube");
    const auto builtIn =
        world.GetOrCreateSystem<Engine::RenderAssets>().BuiltinMesh(Engine::PrimitiveType::Cube);
    EXPECT_EQ(filter->sharedMesh(), builtIn);
    // mesh() swaps in a copy owned by the filter. Emptying the built-in mesh instead would empty
    // it for each filter that names Cube; its 24 vertices are four corners for each of six faces.
    filter->mesh().SetVertices({});
    EXPECT_NE(filter->sharedMesh(), builtIn);
    EXPECT_EQ(builtIn->vertices().size(), 24u);
}

TEST(RendererTest, TemplatesNameMeshesAndMaterialsFromData) {
    TestSupport::TempAssetDir assets;
    assets.Write("Meshes/Wedge.json",
                 R"({"vertices": [{"x":0,"y":0,"z":0},{"x":0,"y":1,"z":0},{"x":1,"y":0,"z":0}],
                                         "triangles": [0, 1, 2]})");
    assets.Write("Materials/Stone.json", R"({"color": {"r": 0.5, "g": 0.5, "b": 0.5, "a": 1}})");
    Engine::World world;
    // The root is set before the template is built, so the names in its fields can be found under
    // the temporary folder.
    world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(assets.path());
    std::string error;
    // The parser is handed this registry to turn type names such as MeshFilter into components, so
    // the engine's types are registered first.
    Engine::RegisterEngineComponents(Engine::ComponentRegistry::Of(world));
    const auto tpl = Engine::ObjectTemplate::ParseText(Engine::ComponentRegistry::Of(world),
                                                       R"({"name": "Wall", "children": [
        {"name": "Wedge", "components": [
            {"type": "MeshFilter", "fields": {"mesh": "Meshes/Wedge"}},
            {"type": "MeshRenderer", "fields": {"materialNames": ["Materials/Stone"], "sortingOrder": 2}}]},
        {"name": "Ball", "components": [
            {"type": "MeshFilter", "fields": {"mesh": "Sphere"}},
            {"type": "MeshRenderer", "fields": {"materials": [{"color": {"r": 1, "g": 0, "b": 0, "a": 1},
                                                              "emission": {"r": 0, "g": 0, "b": 1, "a": 1}}]}}]}]})",
                                                       Engine::ObjectTemplate::Kind::Template, "test", error);
    ASSERT_TRUE(tpl) << error;
    const auto roots = tpl->Build(world, {}, error);
    // One root comes back for the whole tree; Wedge and Ball are its children, which is why they
    // are looked up by path below.
    ASSERT_EQ(roots.size(), 1u) << error;
    world.ReleaseLifecycle(*roots[0]);
    auto* wedge = world.Find("Wall/Wedge");
    auto* ball = world.Find("Wall/Ball");
    ASSERT_TRUE(wedge && ball);
    EXPECT_EQ(wedge->GetComponent<Engine::MeshFilter>()->sharedMesh()->triangleCount(), 1u);
    const auto* stone = wedge->GetComponent<Engine::MeshRenderer>()->MaterialFor(0);
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->color(), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(wedge->GetComponent<Engine::MeshRenderer>()->sortingOrder(), 2);
    const auto* red = ball->GetComponent<Engine::MeshRenderer>()->MaterialFor(0);
    EXPECT_EQ(red->color(), Color::red());
    // An inline material's "emission" field ends up as the _EmissionColor property, beside the
    // main colour.
    EXPECT_EQ(red->GetColor("_EmissionColor"), Color::blue());
    // A second filter naming the same data mesh shares it.
    EXPECT_EQ(world.GetOrCreateSystem<Engine::RenderAssets>().LoadMesh("Meshes/Wedge"),
              wedge->GetComponent<Engine::MeshFilter>()->sharedMesh());
}

TEST(RendererTest, AMissingMeshOrMaterialIsOneErrorAndDrawsNothing) {
    TestSupport::TempAssetDir assets;
    Engine::World world;
    world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(assets.path());
    Engine::LogCapture capture;
    auto* go = world.CreateGameObject("Ghost");
    auto* filter = go->AddComponent<Engine::MeshFilter>();
    filter->SetMeshName("Meshes/Nowhere");
    // The same missing name is set twice, yet the mesh accounts for one of the two errors counted
    // below: the second attempt logs nothing.
    filter->SetMeshName("Meshes/Nowhere");
    EXPECT_EQ(filter->sharedMesh(), nullptr);
    EXPECT_EQ(world.GetOrCreateSystem<Engine::RenderAssets>().LoadMaterial("Materials/Nowhere"), nullptr);
    const auto errors = capture.Lines(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    // rfind with position 0 can match only at the start, so this is a prefix test; the reason
    // after the colon is left open.
    EXPECT_EQ(errors[0].rfind("[RenderAssets] Mesh Meshes/Nowhere cannot be read: ", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("[RenderAssets] Material Materials/Nowhere cannot be read: ", 0), 0u)
        << errors[1];
}

// However a renderer's object ends, it leaves the drawing list, and the next picture is sound: the
// player's aim dots were once destroyed, hidden in the same frame, and freed with their scene while
// still listed.
TEST(RendererTest, ARendererLeavesTheDrawingListHoweverItsObjectEnds) {
    // One way for an object to end. The function may free the dot or its whole scene, so neither
    // is touched again after it returns.
    struct Case {
        const char* name;
        std::function<void(Engine::World&, Engine::GameObject& dot, Engine::Scene& scene)> end;
    };
    const Case cases[] = {
        {"destroyed, then hidden in the same frame",
         [](Engine::World& w, Engine::GameObject& dot, Engine::Scene&) {
             // The object is used again after Destroy, so Destroy has to leave it alive until the
             // step. Being hidden in between must neither keep it listed nor put it back.
             w.Destroy(&dot);
             dot.SetActive(false);
             w.Step(1);
         }},
        {"destroyed, then its parent hidden",
         [](Engine::World& w, Engine::GameObject& dot, Engine::Scene&) {
             w.Destroy(&dot);
             // Here the dot turns inactive through its parent, without a SetActive call of its
             // own.
             dot.Parent()->SetActive(false);
             w.Step(1);
         }},
        {"destroyed, then moved under a hidden object",
         [](Engine::World& w, Engine::GameObject& dot, Engine::Scene& scene) {
             // The new parent is created inactive and in the same scene, so the move alone hides
             // the dot.
             Engine::GameObjectOptions hiddenRoot;
             hiddenRoot.scene = &scene;
             hiddenRoot.active = false;
             auto* hidden = w.CreateGameObject("Hidden", std::move(hiddenRoot));
             w.Destroy(&dot);
             dot.transform().SetParent(&hidden->transform());
             w.Step(1);
         }},
        {"destroyed and hidden, then its scene unloaded before the frame ends",
         [](Engine::World& w, Engine::GameObject& dot, Engine::Scene& scene) {
             // The scene came from CreateScene, so its loaded flag is set by hand before the scene
             // manager is asked to unload it.
             scene.SetLoaded(true);
             w.Destroy(&dot);
             dot.SetActive(false);
             (void)w.GetOrCreateSystem<Engine::SceneManager>().UnloadSceneAsync(scene);
             w.Step(1);
         }},
        {"hidden, then its scene unloaded",
         [](Engine::World& w, Engine::GameObject& dot, Engine::Scene& scene) {
             dot.SetActive(false);
             // No step follows: the list has to be empty as soon as the unload returns.
             w.UnloadScene(scene);
         }},
        {"its scene unloaded with it shown",
         [](Engine::World& w, Engine::GameObject&, Engine::Scene& scene) { w.UnloadScene(scene); }},
        {"destroyed at once while hidden",
         [](Engine::World& w, Engine::GameObject& dot, Engine::Scene&) {
             w.Destroy(&dot);
             dot.SetActive(false);
             // The earlier Destroy is still pending when the object goes at once, and no step
             // follows to tidy up.
             w.DestroyImmediate(&dot);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::World world;
        auto* cameraObject = world.CreateGameObject("Camera");
        // The camera stands outside the Battle scene, so it outlives the cases that unload that
        // scene. It faces the origin, where the dot sits, so a dot still being drawn would be in
        // view.
        cameraObject->transform().SetPosition({0, 0, -10});
        const auto* camera = cameraObject->AddComponent<Engine::Camera>();
        Engine::Scene& scene = world.CreateScene("Battle", 1);
        Engine::GameObjectOptions inBattle;
        inBattle.scene = &scene;
        auto* line = world.CreateGameObject("AimLine", std::move(inBattle));
        // Only the line is given the scene; the dot belongs to it through its parent.
        auto* dot = world.CreateGameObject("AimDot", &line->transform());
        dot->AddComponent<Engine::MeshFilter>()->SetMeshName("Cube");
        dot->AddComponent<Engine::MeshRenderer>();
        auto& registry = world.GetOrCreateSystem<Engine::RenderRegistry>();
        // Without this the empty list checked later would prove nothing, as the dot might never
        // have been listed.
        ASSERT_EQ(registry.renderers().size(), 1u);

        c.end(world, *dot, scene);

        EXPECT_TRUE(registry.renderers().empty());
        Engine::CameraDrawList list;
        // A failed EXPECT does not stop the test, so the list is built even if the check above
        // found a renderer left over.
        Engine::WorldDrawList::Build(world, *camera, Engine::RenderSettings{}, list);
        EXPECT_TRUE(list.opaque.empty());
    }
}

}  // namespace
