#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/unit_type.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/path/path_creator.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class GameObject;
class Material;
class Renderer;
class Transform;
}  // namespace Engine

namespace Bowfolk {
class IslandChestComponent;
}

namespace Bowfolk {

class LocationUnit;

// One land drawn as an island on the map: its route to the next island (whose children are the
// route's dots), its clouds, enemy figures, flags, moored ship and chest. The map seizes it for
// the player (flags and figures change side) or shows it as the enemy's.
class Island final : public Engine::Component {
    BOWFOLK_COMPONENT(Island)

public:
    using Callback = std::function<void()>;

    void Visit(Engine::FieldVisitor& v) override;

    void Seize(const std::string& unitPrefab, UnitType unitType,
               const std::shared_ptr<Engine::Material>& material, Engine::Transform* cameraTransform,
               Callback callback);
    void FastSeize(const std::string& unitPrefab, UnitType unitType,
                   const std::shared_ptr<Engine::Material>& material, Engine::Transform* cameraTransform,
                   Callback callback);
    void RevertSeize(Callback callback);
    // Pops the route's dots in one after the other, then calls back.
    void ShowTrajectory(Callback callback);
    void ShowPoints();
    void HidePoints();
    void HideClouds();
    // The chest shown (and the object in its place hidden), or the other way round.
    void ChestVisibility(bool isVisible);
    void ShowShip();
    // Its clouds drift away; the callback runs at once.
    void Show(Callback callback);
    // Clouds and dots hidden, the player's flags up.
    void Setup();

    Bowfolk::IslandChestComponent* Chest() const { return chest_.Get(); }
    Engine::PathCreator* Trajectory() const { return trajectory_.Get(); }
    const Engine::Vector3& CamOffset() const { return camOffset_; }
    const std::vector<Engine::Ref<LocationUnit>>& units() const { return units_; }
    const std::vector<Engine::Ref<Engine::Renderer>>& flags() const { return flags_; }
    Engine::GameObject* ship() const { return ship_.Get(); }
    Engine::GameObject* insteadChest() const { return insteadChest_.Get(); }
    const std::shared_ptr<Engine::Material>& flagMaterial() const { return flagMaterial_; }
    const std::shared_ptr<Engine::Material>& flagRedMaterial() const { return flagRedMaterial_; }

protected:
    void Awake() override;

private:
    void PutFlags(const std::shared_ptr<Engine::Material>& material);

    Engine::Vector3 camOffset_{0.0f, 0.0f, -70.0f};
    Engine::Ref<Engine::PathCreator> trajectory_;
    std::vector<Engine::Ref<Engine::GameObject>> clouds_;
    std::vector<Engine::Ref<LocationUnit>> units_;
    std::vector<Engine::Ref<Engine::Renderer>> flags_;
    std::string smokePrefab_;
    std::string flagMaterialName_;
    std::string flagRedMaterialName_;
    std::shared_ptr<Engine::Material> flagMaterial_;
    std::shared_ptr<Engine::Material> flagRedMaterial_;
    Engine::Ref<Engine::GameObject> ship_;
    Engine::Ref<Bowfolk::IslandChestComponent> chest_;
    Engine::Ref<Engine::GameObject> insteadChest_;
};

}  // namespace Bowfolk
