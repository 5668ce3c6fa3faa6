// The nav mesh preparation: what it writes is what the scene's service loads when the scene is
// played, and a plane changed after it reads as stale.
#include "tools/prepare_navmesh/navmesh_preparation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "battle/armies/nav_mesh_service.h"
#include "battle/battle_registration.h"
#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_manager.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace {

using Bowfolk::NavMeshPreparation;
using State = NavMeshPreparation::State;

// A scene whose service sits two objects deep under moved and turned parents, with a plane of
// x-scale `width`; with `strangers`, beside components of types the tool does not know.
std::string FieldScene(int width, bool strangers = true) {
    // The unknown type is put on a sibling and on World, an ancestor of the service, so the tool
    // must get past it to reach the service and work out its place.
    const std::string stranger = strangers ? R"("components": [{"type": "NoSuchTypeHere"}],)" : "";
    // The rotation is 45 degrees about y (sine and cosine of 22.5). Holder's local x of -3 turns
    // into about (-2.12, 0, 2.12), so the service and its plane stand near (7.88, 2, -1.88). A
    // mesh built without the parents' transforms would lie elsewhere.
    return R"({"objects": [
        {"name": "Stranger", )" +
           stranger + R"( "children": []},
        {"name": "World", "transform": {"position": {"x": 10, "y": 2, "z": -4},
                                        "rotation": {"x": 0, "y": 0.3826834, "z": 0, "w": 0.9238795}},)" +
           stranger + R"(
         "children": [
          {"name": "Other"},
          {"name": "Holder", "transform": {"position": {"x": -3, "y": 0, "z": 0}}, "children": [
            {"name": "Nav", "components": [{"type": "NavMeshService", "fields": {"plane": "World/Holder/Nav/Plane"}}],
             "children": [{"name": "Plane", "transform": {"scale": {"x": )" +
           std::to_string(width) + R"(, "y": 1, "z": 30}}}]}]}]}]})";
}

// A small data folder with two scenes in the build list: Boot has no nav mesh service, Field has
// one.
struct Data {
    TestSupport::TempAssetDir dir;
    Data() {
        dir.Write("Scenes/BuildSettings.json", R"({"scenes": ["Boot", "Field"]})");
        dir.Write("Scenes/Boot.json", R"({"objects": [{"name": "Nothing"}]})");
        dir.Write("Scenes/Field.json", FieldScene(80));
    }
    // Puts a prepared mesh where the result says it belongs, so that a later Prepare or a played
    // scene finds it.
    void Store(const NavMeshPreparation::Result& result) const {
        // Opening a file for writing does not create its folders, and the fresh directory has none
        // for meshes yet.
        std::filesystem::create_directories((dir.path() / result.file).parent_path());
        // The stream is a temporary, so the file is flushed and closed when the statement ends and
        // the next read sees all of it.
        std::ofstream(dir.path() / result.file, std::ios::binary)
            .write(reinterpret_cast<const char*>(result.bytes.data()),
                   static_cast<std::streamsize>(result.bytes.size()));
    }
};

}  // namespace

TEST(NavMeshPreparation, TheWrittenMeshIsTheOneTheSceneLoadsWhenPlayed) {
    Data data;
    EXPECT_EQ(NavMeshPreparation::BuildScenes(data.dir.path()), (std::vector<std::string>{"Boot", "Field"}));
    // A scene without a service has a state of its own and is not a failure.
    EXPECT_EQ(NavMeshPreparation::Prepare(data.dir.path(), "Boot").state, State::NoService);
    const NavMeshPreparation::Result first = NavMeshPreparation::Prepare(data.dir.path(), "Field");
    // Missing means that no mesh is stored yet. The result still carries the bytes to write, which
    // Store uses next.
    ASSERT_EQ(first.state, State::Missing) << first.detail;
    EXPECT_EQ(first.file, "Navigation/Field.navmesh");
    data.Store(first);
    // Nothing but the stored file has changed since the first call, so that file alone turns
    // Missing into UpToDate.
    const NavMeshPreparation::Result again = NavMeshPreparation::Prepare(data.dir.path(), "Field");
    EXPECT_EQ(again.state, State::UpToDate);
    EXPECT_EQ(again.bytes, first.bytes) << "the same scene gives the same bytes";

    // The scene played: its service, where the scene puts it, loads the file without a word.
    data.dir.Write("Scenes/Field.json", FieldScene(80, false));
    // The scene now has no unknown components, but the stored mesh was made from the one that had
    // them. It must still fit, so such components may not affect the mesh.
    Engine::World world;
    // Both sets of types must be known before the scene is loaded, since the scene names its
    // components by type.
    Engine::RegisterEngineComponents(Engine::ComponentRegistry::Of(world));
    Bowfolk::RegisterBattleComponents(Engine::ComponentRegistry::Of(world));
    world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(data.dir.path());
    (void)world.GetOrCreateSystem<Engine::SceneManager>().LoadSceneAsync("Field");
    // Loading is asynchronous, so the service exists only after some frames.
    world.Step(3);
    const auto services = world.FindObjectsOfType<Bowfolk::NavMeshService>();
    ASSERT_EQ(services.size(), 1u);
    // Capturing begins after the scene has loaded, so only what LoadOrBuildNavMesh itself logs can
    // fail the check.
    Engine::LogCapture log;
    ASSERT_TRUE(services[0]->LoadOrBuildNavMesh());
    EXPECT_TRUE(log.Entries().empty()) << "loaded as prepared";
    EXPECT_GT(world.GetOrCreateSystem<Engine::NavMesh>().polygonCount(), 0);
}

TEST(NavMeshPreparation, APlaneChangedSinceThePreparationReadsAsStale) {
    Data data;
    data.Store(NavMeshPreparation::Prepare(data.dir.path(), "Field"));
    // The stored mesh was made for an x-scale of 80. Changing it to 90 leaves the file in place
    // but no longer matching the scene.
    data.dir.Write("Scenes/Field.json", FieldScene(90));
    const NavMeshPreparation::Result result = NavMeshPreparation::Prepare(data.dir.path(), "Field");
    EXPECT_EQ(result.state, State::Stale);
    EXPECT_EQ(NavMeshPreparation::Describe(result.state), "stale");
    // A stale result carries the newly made mesh, so storing it is enough to be up to date again.
    data.Store(result);
    EXPECT_EQ(NavMeshPreparation::Prepare(data.dir.path(), "Field").state, State::UpToDate);
}

TEST(NavMeshPreparation, ASceneThatCannotBePreparedFailsWithItsReason) {
    Data data;
    // NoPlane is not in the build list, yet Prepare can be asked for it by name.
    data.dir.Write("Scenes/NoPlane.json",
                   R"({"objects": [{"name": "Nav", "components": [{"type": "NavMeshService"}]}]})");
    // The first scene has no file at all; the second has a service whose plane is not set. Both
    // end in the same state, so the reason text is what tells them apart.
    const struct {
        const char* scene;
        const char* reason;
    } cases[] = {{"Missing", "Scenes/Missing.json"}, {"NoPlane", "has no plane"}};
    for (const auto& c : cases) {
        const NavMeshPreparation::Result result = NavMeshPreparation::Prepare(data.dir.path(), c.scene);
        EXPECT_EQ(result.state, State::Failed) << c.scene;
        EXPECT_NE(result.detail.find(c.reason), std::string::npos) << c.scene << ": " << result.detail;
        // With no bytes in a failed result, there is no partial mesh that could be stored by
        // mistake.
        EXPECT_TRUE(result.bytes.empty());
    }
}
