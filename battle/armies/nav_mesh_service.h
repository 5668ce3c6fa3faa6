#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/navigation/nav_mesh_types.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class DiContainer;
class Transform;
}  // namespace Engine
namespace Bowfolk {
class Warrior;
}

namespace Bowfolk {

class NavMeshWarrior;

// The battlefield's navigation for melee: one nav mesh over its flat plane, made when the first
// army asks for a proxy (a level without an army makes none), and the fight's proxies on it.
// The mesh is the scene's prepared one (tools/prepare_navmesh writes it beside the level data)
// while it matches the plane and the settings; otherwise it is built on the spot. The plane is a
// unit square in its transform's x and z (its scale is the size), at the height where proxies walk.
class NavMeshService : public Engine::Component {
    BOWFOLK_COMPONENT(NavMeshService)

public:
    void Inject(Engine::Injector& injector) override;
    // Outside a container: proxies come from the world's templates.
    void UseInstantiator(Engine::DiContainer* instantiator) { instantiator_ = instantiator; }

    // The folder below the asset directory that holds the prepared meshes, and the file of a
    // scene's: "Navigation/Main.navmesh".
    static constexpr std::string_view kPreparedFolder = "Navigation";
    static std::string PreparedMeshFile(std::string_view scene);
    // What the battlefield's mesh is cut with.
    static Engine::NavMeshBuildSettings BuildSettings() { return {}; }

    // The plane as walkable ground in world space; none without a plane.
    std::optional<Engine::NavMeshBuildSource> Ground() const;
    // Builds (or rebuilds) the nav mesh from the plane; false, after one error, without a plane
    // or when nothing walkable comes of it.
    bool BuildNavMesh();
    // The mesh the fight plays on: the prepared mesh of this object's scene when it is current
    // (loading takes microseconds), else, after one warning saying what is wrong with it
    // (missing, unreadable, damaged or stale), built as BuildNavMesh builds it.
    bool LoadOrBuildNavMesh();
    bool HasNavMesh() const;
    // A proxy for the warrior at (warrior x, plane y, warrior z) with its heading, under this
    // object. None without a nav mesh (the build reported why, once), and, after one error naming
    // the warrior or the template, without a capsule on the warrior or an agent on the template.
    NavMeshWarrior* CreateNavMeshWarrior(Warrior* warrior);

    Engine::Transform* plane() const { return plane_.Get(); }
    void SetPlane(Engine::Transform* plane) { plane_ = plane; }
    const std::string& navMeshWarriorPrefab() const { return navMeshWarriorPrefab_; }
    void SetNavMeshWarriorPrefab(std::string name) { navMeshWarriorPrefab_ = std::move(name); }

    void Visit(Engine::FieldVisitor& v) override;

private:
    // Loads the prepared mesh of `ground`; false with what kept it from loading.
    bool LoadPrepared(const Engine::NavMeshBuildSource& ground, std::string& problem);

    Engine::Ref<Engine::Transform> plane_;
    std::string navMeshWarriorPrefab_;
    Engine::DiContainer* instantiator_ = nullptr;
    bool buildTried_ = false;
};

}  // namespace Bowfolk
