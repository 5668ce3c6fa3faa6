#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/path/path_creator.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

class Ship;

// Launches the map's ship along the current route.
class PathController final : public Engine::Component {
    BOWFOLK_COMPONENT(PathController)

public:
    void Visit(Engine::FieldVisitor& v) override;

    // A new ship sails the current route and `onPathEnd` runs when it arrives. Without a usable
    // route (none, or fewer than two points) it logs "Path is null" and goes on with the route's
    // end at once, so the map never waits for a ship that does not sail. Returns the ship.
    Ship* ShipSailing(std::function<void()> onPathEnd);
    void SetPath(Engine::PathCreator* path) { currentPath_ = path; }
    // A child "newPath" with an open path through the waypoints, made the current route.
    Engine::PathCreator* CreatePath(const std::vector<Engine::Vector3>& waypoints);

    Engine::PathCreator* currentPath() const { return currentPath_.Get(); }
    void SetShipPrefab(std::string name) { shipPrefab_ = std::move(name); }

private:
    std::string shipPrefab_;
    Engine::Ref<Engine::PathCreator> currentPath_;
};

}  // namespace Bowfolk
