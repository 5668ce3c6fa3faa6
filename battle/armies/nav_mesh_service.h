#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class DiContainer;
class Transform;
}  // namespace Engine
namespace Bowfolk {
class Warrior;
}

namespace Bowfolk::Armies {

class NavMeshWarrior;

// The battlefield's navigation for melee: builds one nav mesh over its flat plane when the battle
// scene starts and makes the fight's proxies on it. The plane is a unit square in its transform's
// x and z (its scale is the size), at the height where proxies walk.
class NavMeshService : public Engine::Component {
    BOWFOLK_COMPONENT(NavMeshService)

public:
    void Inject(Engine::Injector& injector) override;
    // Outside a container: proxies come from the world's templates.
    void UseInstantiator(Engine::DiContainer* instantiator) { instantiator_ = instantiator; }

    // Builds (or rebuilds) the nav mesh from the plane; false, after one error, without a plane
    // or when nothing walkable comes of it.
    bool BuildNavMesh();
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

protected:
    void Start() override;

private:
    Engine::Ref<Engine::Transform> plane_;
    std::string navMeshWarriorPrefab_;
    Engine::DiContainer* instantiator_ = nullptr;
    bool buildTried_ = false;
};

}  // namespace Bowfolk::Armies
