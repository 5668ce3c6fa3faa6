#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/routines/task.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}

namespace Bowfolk {

class IslandsClouds;
class IslandsMap;

// Drag mode of the map: dragging scrolls the camera rig along the row of islands, snaps it to the
// resting points on release, and steps a whole land back or forward (refilling the three places)
// when the rig passes a step line, so the player can look over every conquered land and the next.
class IslandsTraveler final : public Engine::Component {
    BOWFOLK_COMPONENT(IslandsTraveler)

public:
    // The rig's resting points: the current place and the previous one, one step apart.
    static constexpr float kCurrentRest = 15.0f;
    static constexpr float kPreviousRest = -60.0f;
    static constexpr float kStep = 75.0f;
    static constexpr float kSnapSeconds = 0.4f;

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    // Opens the islands screen in drag mode and starts the dragging.
    void InitializeTravel(Engine::Camera* camera, int pack, int index);
    // One frame of dragging (Update calls it while active).
    void DragCamera();

    int Index() const { return index_; }
    int pack() const { return pack_; }
    bool isActive() const { return isActive_; }
    bool snapping() const { return dragCameraTween_.IsActive(); }
    Engine::GameObject* cameraController() const { return cameraController_.Get(); }

    // For travellers made outside a scene.
    void Use(IslandsMap* map, IslandsClouds* clouds);
    void SetCameraController(Engine::GameObject* rig) { cameraController_ = rig; }
    // The dragging alone, without the screen.
    void StartDragging(Engine::Camera* camera, int pack, int index);

protected:
    void Update() override;

private:
    Engine::Task<void> OpenScreen();
    float RigZ() const;
    void SetRigZ(float z);

    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    Engine::Ref<IslandsMap> map_;
    Engine::Ref<IslandsClouds> clouds_;
    Engine::Ref<Engine::GameObject> cameraController_;
    float cameraSpeed_ = 200.0f;
    float magniteDistance_ = 20.0f;
    Engine::Ref<Engine::Camera> camera_;
    Engine::Tween dragCameraTween_;
    // A snap was started since the last press; the next one waits for a new press and release.
    bool snapped_ = false;
    Engine::Vector3 dragOrigin_;
    int pack_ = 0;
    int index_ = 1;
    bool isActive_ = false;
};

}  // namespace Bowfolk
