#pragma once
#include <memory>
#include <string>

#include "battle/units/unit_type.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class DiContainer;
class GameObject;
class Material;
class MeshRenderer;
class Transform;
}  // namespace Engine

namespace Bowfolk {
class RagdollContoller;
}

namespace Bowfolk {

// An enemy figure standing on an island of the map: when the island is seized a player figure
// drops onto it and knocks it over, or stands in its place at once; reverting shows the enemy again.
class LocationUnit final : public Engine::Component {
    BOWFOLK_COMPONENT(LocationUnit)

public:
    // Height above the figure the player figure drops from.
    static constexpr float kDropHeight = 20.0f;

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    // The animated seizure: a player figure falls onto this one in `duration` seconds, which is
    // thrown aside as a ragdoll, fades and shrinks away. Returns the new figure (not kept in player).
    Engine::GameObject* Replace(const std::string& unitPrefab, UnitType unitType,
                                const std::shared_ptr<Engine::Material>& playerMaterial,
                                Engine::Transform* center, Engine::Transform* cameraTransform,
                                float duration);
    // The seizure without animation: this figure hidden, a player figure in its place (the one made
    // before destroyed).
    Engine::GameObject* FastReplace(const std::string& unitPrefab, UnitType unitType,
                                    const std::shared_ptr<Engine::Material>& playerMaterial,
                                    Engine::Transform* cameraTransform);
    // The enemy look again: the player figure hidden, this figure shown.
    void RevertReplace();

    Engine::GameObject* unit() const { return unit_.Get(); }
    Engine::GameObject* player() const { return player_.Get(); }

    // A player figure made from the template and set up as a still, frozen look-alike (also used
    // by tests): no gameplay, its weapon in hand, its physics kinematic.
    static Engine::GameObject* MakeFigure(Engine::World& world, Engine::DiContainer* container,
                                          const std::string& unitPrefab, UnitType unitType,
                                          const std::shared_ptr<Engine::Material>& material);
    // Turns a figure towards the camera about the vertical axis.
    static void TurnToCamera(Engine::Transform& figure, const Engine::Transform* cameraTransform);

private:
    Engine::Ref<RagdollContoller> ragdollController_;
    Engine::Ref<Engine::MeshRenderer> meshRenderer_;
    std::string materialName_;
    std::shared_ptr<Engine::Material> material_;
    Engine::Ref<Engine::GameObject> unit_;
    Engine::Ref<Engine::GameObject> player_;
    Engine::DiContainer* container_ = nullptr;
};

}  // namespace Bowfolk
