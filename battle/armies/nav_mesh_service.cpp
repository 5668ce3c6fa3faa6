/*
 * Gives warriors their navigation proxies and makes the nav mesh these walk on. The first
 * CreateNavMeshWarrior call goes through LoadOrBuildNavMesh, which tries the scene's prepared file
 * and falls back to a build from the plane. Both routes put the mesh into the world's NavMesh
 * system, not into this object. buildTried_ records that a try was made, whatever its result, so
 * the plane has to be set before the first proxy is asked for.
 */
#include "battle/armies/nav_mesh_service.h"

#include <fmt/format.h>

#include "battle/armies/nav_mesh_warrior.h"
#include "battle/units/warrior.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/io/file_system.h"
#include "engine/log/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_file.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

void NavMeshService::Inject(Engine::Injector& injector) {
    instantiator_ = &injector.container();
}

void NavMeshService::Visit(Engine::FieldVisitor& v) {
    v.Field("plane", plane_);
    v.Field("navMeshWarriorPrefab", navMeshWarriorPrefab_);
}

std::string NavMeshService::PreparedMeshFile(std::string_view scene) {
    return std::string(kPreparedFolder) + "/" + std::string(scene) + ".navmesh";
}

// The mesh belongs to the world, so this is also true for one that another object put there.
bool NavMeshService::HasNavMesh() const {
    return world().GetOrCreateSystem<Engine::NavMesh>().hasMesh();
}

std::optional<Engine::NavMeshBuildSource> NavMeshService::Ground() const {
    const Engine::Transform* p = plane_.Get();
    if (!p) return std::nullopt;
    Engine::NavMeshBuildSource ground;
    // Wound so that (b - a) x (c - a) points up: the walkable side.
    ground.vertices = {p->TransformPoint({-0.5f, 0.0f, -0.5f}), p->TransformPoint({-0.5f, 0.0f, 0.5f}),
                       p->TransformPoint({0.5f, 0.0f, 0.5f}), p->TransformPoint({0.5f, 0.0f, -0.5f})};
    // Both triangles share the diagonal from corner 0 to corner 2 and keep the same winding, so
    // both face up.
    ground.indices = {0, 1, 2, 0, 2, 3};
    return ground;
}

bool NavMeshService::BuildNavMesh() {
    // Set before any work, so that a failure counts as a try and is not repeated for every
    // warrior. A direct call still builds again.
    buildTried_ = true;
    const std::optional<Engine::NavMeshBuildSource> ground = Ground();
    if (!ground) {
        Engine::Log::Error("[NavMeshService] '{}' has no plane; fights end at once", gameObject().name());
        return false;
    }
    if (world().GetOrCreateSystem<Engine::NavMesh>().Build(*ground, BuildSettings())) return true;
    // Ground() gave a value, so plane_ is known to be set and can be named here.
    Engine::Log::Error("[NavMeshService] The plane '{}' gives no walkable mesh; fights end at once",
                       plane_.Get()->gameObject().name());
    return false;
}

bool NavMeshService::LoadOrBuildNavMesh() {
    buildTried_ = true;
    const std::optional<Engine::NavMeshBuildSource> ground = Ground();
    if (!ground) return BuildNavMesh();  // which says there is no plane
    std::string problem;
    // LoadPrepared fills `problem` on every path that returns false, so the warning below has a
    // reason to show.
    if (LoadPrepared(*ground, problem)) return true;
    Engine::Log::Warning("[NavMeshService] {}; building the nav mesh on the spot", problem);
    return BuildNavMesh();
}

bool NavMeshService::LoadPrepared(const Engine::NavMeshBuildSource& ground, std::string& problem) {
    const std::string scene = gameObject().scene() ? gameObject().scene()->name() : std::string();
    const std::string file = PreparedMeshFile(scene);
    std::string reason;
    // The scene's name becomes part of a path, so it is checked before being joined to the asset
    // root; a refused name leads to a build instead.
    if (!Engine::AssetStore::IsSafeName(file, &reason)) {
        problem = fmt::format("No prepared nav mesh for scene '{}' ({})", scene, reason);
        return false;
    }
    const std::filesystem::path& root = world().GetOrCreateSystem<Engine::AssetStore>().root();
    // Only a regular file of a sane size is read: the asset folder is no more trusted than a save.
    const Engine::IoValue<Engine::Bytes> bytes =
        Engine::FileSystem::ReadAllBytes(root / file, Engine::NavMeshFile::kMaxFileSize);
    if (!bytes) {
        // A missing file and an unreadable one differ only in the message; the caller builds the
        // mesh in both cases.
        problem = bytes.notFound()
                      ? fmt::format("No prepared nav mesh {}", file)
                      : fmt::format("The prepared nav mesh {} cannot be read ({})", file, bytes.error());
        return false;
    }
    const std::optional<Engine::NavMeshFile::Contents> contents =
        Engine::NavMeshFile::Decode(bytes.value(), reason);
    if (!contents) {
        problem = fmt::format("The prepared nav mesh {} is damaged ({})", file, reason);
        return false;
    }
    const Engine::NavMeshBuildSettings settings = BuildSettings();
    // The digest is taken from the plane's current corners and the build settings. Comparing it
    // before Load keeps a mesh made for other ground out of the world's NavMesh.
    if (contents->source != Engine::NavMeshFile::SourceDigest(ground, settings)) {
        problem = fmt::format(
            "The prepared nav mesh {} is stale (made for another plane or other settings; run "
            "prepare_navmesh)",
            file);
        return false;
    }
    // Contents that decode can still be refused by the nav mesh itself, so this step reports
    // damage as well.
    if (!world().GetOrCreateSystem<Engine::NavMesh>().Load(contents->meshData, settings, reason)) {
        problem = fmt::format("The prepared nav mesh {} is damaged ({})", file, reason);
        return false;
    }
    return true;
}

// The null returns before the template is instantiated leave no proxy object behind, so only a
// failed Setup has something to undo.
NavMeshWarrior* NavMeshService::CreateNavMeshWarrior(Warrior* warrior) {
    if (!warrior) return nullptr;
    // The first army to need the mesh makes it, even over one an earlier battle scene left in the
    // world (its plane may not be this one); after a failed try the build has said why once.
    if (!buildTried_) LoadOrBuildNavMesh();
    if (!HasNavMesh()) return nullptr;
    if (!warrior->capsule()) {
        Engine::Log::Error(
            "[NavMeshService] Warrior '{}' has no capsule to size its proxy; it only follows group moves",
            warrior->gameObject().name());
        return nullptr;
    }
    Engine::GameObject* go =
        Engine::InstantiateTemplate(&world(), instantiator_, navMeshWarriorPrefab_, &transform());
    if (!go) return nullptr;
    const Engine::Vector3 at = warrior->GetPosition();
    // A warrior at (3, 2, 5) over a plane at height 0 gets its proxy at (3, 0, 5). Without a plane
    // the warrior's own height is used.
    const float y = plane_ ? plane_->position().y : at.y;
    go->transform().SetPositionAndRotation({at.x, y, at.z}, warrior->transform().rotation());
    NavMeshWarrior* proxy = go->GetComponent<NavMeshWarrior>();
    // The template may lack the NavMeshWarrior component, which is added here, but not the agent
    // that Setup needs.
    if (!proxy) proxy = go->AddComponent<NavMeshWarrior>();
    if (!proxy->Setup(*warrior)) {
        Engine::Log::Error(
            "[NavMeshService] Proxy template '{}' has no NavMeshAgent; '{}' fights without a proxy",
            navMeshWarriorPrefab_, warrior->gameObject().name());
        // The object already exists in the world under this one, so it would stay there unused if
        // it were not destroyed.
        world().Destroy(go);
        return nullptr;
    }
    return proxy;
}

}  // namespace Bowfolk
