#pragma once
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/scene/component_registry.h"

namespace Thornvale::Coreward::Camera {

// Keeps its object turned the way the main camera looks, so world-space UI such as health bars
// always faces the player.
class LookAtCamera final : public Engine::Component {
    BOWFOLK_COMPONENT(LookAtCamera)

public:
    Engine::Camera* mainCamera() const { return mainCamera_.Get(); }
    void SetMainCamera(Engine::Camera* camera) { mainCamera_ = camera; }

protected:
    // Takes the scene's main camera.
    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::Camera> mainCamera_;
};

}  // namespace Thornvale::Coreward::Camera
