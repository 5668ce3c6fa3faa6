/*
 * Takes the main camera once in Start, and each Update turns the object to match its rotation.
 */
#include "framework/ui/look_at_camera.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace Thornvale::Coreward::Camera {

void LookAtCamera::Start() {
    mainCamera_ = Engine::Camera::main(world());
}

void LookAtCamera::Update() {
    const Engine::Camera* camera = mainCamera_.Get();
    if (!camera) return;
    const Engine::Quaternion rotation = camera->transform().rotation();
    Engine::Transform& t = transform();
    // Aims one unit along the camera's own forward, not at the camera, so the object stays
    // parallel to the view.
    t.LookAt(t.position() + rotation * Engine::Vector3::forward(), rotation * Engine::Vector3::up());
}

}  // namespace Thornvale::Coreward::Camera
