/*
 * Makes a ship from a template and sends it along the current route, which comes from the
 * serialized field, SetPath or CreatePath. Each way out of ShipSailing either runs the end
 * callback or hands it to the ship, so a caller waiting for the arrival is not left hanging by a
 * missing route or a bad template.
 */
#include "meta/islands/path_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/path/path_creator.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/field_visitor.h"
#include "meta/islands/ship.h"

namespace Bowfolk {

void PathController::Visit(Engine::FieldVisitor& v) {
    v.Field("shipPrefab", shipPrefab_);
    v.Field("currentPath", currentPath_);
}

Ship* PathController::ShipSailing(std::function<void()> onPathEnd) {
    Engine::PathCreator* path = currentPath_.Get();
    if (!path || !path->IsValid()) {
        Engine::Log::Error("Path is null");
        // Here the callback runs before ShipSailing returns, so whatever it relies on must be
        // ready before the call.
        if (onPathEnd) onPathEnd();
        return nullptr;
    }
    Engine::GameObject* made =
        world().GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(shipPrefab_);
    Ship* ship = made ? made->GetComponent<Ship>() : nullptr;
    if (!ship) {
        Engine::Log::Error("[PathController] The ship template '{}' makes no ship; the voyage is skipped",
                           shipPrefab_);
        // A template can produce an object that has no Ship; it is removed so that it does not
        // linger on the map.
        if (made) Engine::Destroy(made);
        if (onPathEnd) onPathEnd();
        return nullptr;
    }
    ship->Setup(path, std::move(onPathEnd));
    return ship;
}

Engine::PathCreator* PathController::CreatePath(const std::vector<Engine::Vector3>& waypoints) {
    Engine::GameObject* child = world().CreateGameObject("newPath", &transform());
    auto* creator = child->AddComponent<Engine::PathCreator>();
    creator->CreateFromWaypoints(waypoints, Engine::PathSpace::xyz, 90.0f);
    currentPath_ = creator;
    return creator;
}

}  // namespace Bowfolk
