#pragma once
#include <vector>

#include "engine/core/fwd.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_settings.h"

namespace Engine {

class Camera;

// Gathers what each camera sees, without drawing: the backend-neutral half of rendering, so
// headless tests can check what a frame would show.
class WorldDrawList {
public:
    // Enabled cameras in drawing order: by depth, then in the order they were enabled.
    static std::vector<Camera*> CamerasInDrawOrder(World& world);
    // The light the world is shaded with now.
    static LightSetup Light(World& world, const RenderSettings& settings);
    // Fills `out` (its storage is reused) with the camera's draws in drawing order: renderers on a
    // layer of the camera's culling mask, inside its view, each with its material's queue.
    static void Build(World& world, const Camera& camera, const RenderSettings& settings,
                      CameraDrawList& out);
};

}  // namespace Engine
