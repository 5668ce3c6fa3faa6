#include "battle/armies/nav_mesh_service.h"

#include "battle/armies/nav_mesh_warrior.h"
#include "battle/units/warrior.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk::Armies {

void NavMeshService::Inject(Engine::Injector& injector) {
    instantiator_ = &injector.container();
}

void NavMeshService::Visit(Engine::FieldVisitor& v) {
    v.Field("plane", plane_);
    v.Field("navMeshWarriorPrefab", navMeshWarriorPrefab_);
}

void NavMeshService::Start() {
    // A mesh built (or refused) before the first frame is not built, or reported, twice.
    if (!buildTried_) BuildNavMesh();
}

bool NavMeshService::HasNavMesh() const {
    return world().GetOrCreateSystem<Engine::NavMesh>().hasMesh();
}

bool NavMeshService::BuildNavMesh() {
    buildTried_ = true;
    Engine::Transform* p = plane_.Get();
    if (!p) {
        Engine::Log::Error("[NavMeshService] '{}' has no plane; fights end at once", gameObject().name());
        return false;
    }
    Engine::NavMeshBuildSource ground;
    // Wound so that (b - a) x (c - a) points up: the walkable side.
    ground.vertices = {p->TransformPoint({-0.5f, 0.0f, -0.5f}), p->TransformPoint({-0.5f, 0.0f, 0.5f}),
                       p->TransformPoint({0.5f, 0.0f, 0.5f}), p->TransformPoint({0.5f, 0.0f, -0.5f})};
    ground.indices = {0, 1, 2, 0, 2, 3};
    if (world().GetOrCreateSystem<Engine::NavMesh>().Build(ground)) return true;
    Engine::Log::Error("[NavMeshService] The plane '{}' gives no walkable mesh; fights end at once",
                       p->gameObject().name());
    return false;
}

NavMeshWarrior* NavMeshService::CreateNavMeshWarrior(Warrior* warrior) {
    if (!warrior) return nullptr;
    // The build has said why there is no mesh; asked before the first frame, build it now.
    if (!HasNavMesh() && !buildTried_) BuildNavMesh();
    if (!HasNavMesh()) return nullptr;
    if (!warrior->capsule()) {
        Engine::Log::Error(
            "[NavMeshService] Warrior '{}' has no capsule to size its proxy; it only follows group moves",
            warrior->gameObject().name());
        return nullptr;
    }
    Engine::GameObject* go = nullptr;
    if (instantiator_) {
        go = instantiator_->InstantiateTemplate(navMeshWarriorPrefab_, &transform());
    } else {
        Engine::InstantiateOptions options;
        options.parent = &transform();
        go = world().GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(navMeshWarriorPrefab_,
                                                                                   options);
    }
    if (!go) return nullptr;
    const Engine::Vector3 at = warrior->GetPosition();
    const float y = plane_ ? plane_->position().y : at.y;
    go->transform().SetPositionAndRotation({at.x, y, at.z}, warrior->transform().rotation());
    NavMeshWarrior* proxy = go->GetComponent<NavMeshWarrior>();
    if (!proxy) proxy = go->AddComponent<NavMeshWarrior>();
    if (!proxy->Setup(*warrior)) {
        Engine::Log::Error(
            "[NavMeshService] Proxy template '{}' has no NavMeshAgent; '{}' fights without a proxy",
            navMeshWarriorPrefab_, warrior->gameObject().name());
        world().Destroy(go);
        return nullptr;
    }
    return proxy;
}

}  // namespace Bowfolk::Armies
