// The nav mesh agent's data fields, described here (above both navigation and the field
// visitors) so that templates can carry agents with their steering settings.
#include "engine/app/navigation_components.h"

#include <cstdint>
#include <memory>

#include "engine/app/component_properties.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/component_registry.h"
#include "engine/serialization/field_visitor.h"

namespace Engine {

using ComponentProperties::Property;

// Passes the steering settings through Property, which takes the current value from the getter and
// calls the setter when reading has changed it. A value that comes back equal to the current one
// causes no setter call.
void NavMeshAgent::Visit(FieldVisitor& v) {
    Property<float>(
        v, "speed", [&] { return speed(); }, [&](float x) { SetSpeed(x); });
    Property<float>(
        v, "angularSpeed", [&] { return angularSpeed(); }, [&](float x) { SetAngularSpeed(x); });
    Property<float>(
        v, "acceleration", [&] { return acceleration(); }, [&](float x) { SetAcceleration(x); });
    Property<float>(
        v, "stoppingDistance", [&] { return stoppingDistance(); }, [&](float x) { SetStoppingDistance(x); });
    Property<float>(
        v, "radius", [&] { return radius(); }, [&](float x) { SetRadius(x); });
    Property<float>(
        v, "height", [&] { return height(); }, [&](float x) { SetHeight(x); });
    Property<float>(
        v, "baseOffset", [&] { return baseOffset(); }, [&](float x) { SetBaseOffset(x); });
    // The enum travels as its number, so renumbering ObstacleAvoidanceType would change what
    // existing data means.
    Property<int32_t>(
        v, "obstacleAvoidanceType", [&] { return static_cast<int32_t>(obstacleAvoidanceType()); },
        [&](int32_t x) {
            // A number outside 0 to HighQuality is dropped and the agent keeps its present type,
            // so no value without an enumerator reaches the setter.
            if (x >= 0 && x <= static_cast<int32_t>(ObstacleAvoidanceType::HighQuality))
                SetObstacleAvoidanceType(static_cast<ObstacleAvoidanceType>(x));
        });
    Property<bool>(
        v, "updatePosition", [&] { return updatePosition(); }, [&](bool x) { SetUpdatePosition(x); });
    Property<bool>(
        v, "updateRotation", [&] { return updateRotation(); }, [&](bool x) { SetUpdateRotation(x); });
}

void RegisterNavigationComponents(ComponentRegistry& registry) {
    // The name is the key for this type in the registry, and the factory returns a
    // default-constructed agent that Visit can then fill.
    registry.Register("NavMeshAgent", typeid(NavMeshAgent),
                      []() -> std::unique_ptr<Component> { return std::make_unique<NavMeshAgent>(); });
}

}  // namespace Engine
