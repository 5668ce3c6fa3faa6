/*
 * Adds the depth flag to the camera's current depth texture mode at Awake, keeping modes already
 * set; an object without a camera only logs a warning.
 */
#include "battle/scene/camera_render_depth.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"

namespace Bowfolk {

void CameraRenderDepth::Awake() {
    auto* camera = gameObject().GetComponent<Engine::Camera>();
    if (!camera) {
        Engine::Log::Warning("[CameraRenderDepth] '{}' has no camera to render depth", gameObject().name());
        return;
    }
    camera->SetDepthTextureMode(camera->depthTextureMode() | Engine::DepthTextureMode::Depth);
}

}  // namespace Bowfolk
