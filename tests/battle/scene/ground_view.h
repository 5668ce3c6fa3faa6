#pragma once
// Whether the battlefield's ground fills the camera's view where ground belongs: every ray through
// the screen that comes down onto the field's lowest level short of the field's far edge (and
// within the camera's far plane) must meet a ground piece on its way. A ray that meets none shows
// the sky under the ground, or past an end of the strip; rays that pass over the far edge show
// the sky above it, as they should.
#include <algorithm>
#include <limits>
#include <vector>

#include "battle/scene/ground.h"
#include "battle/scene/ground_segment.h"
#include "engine/core/game_object.h"
#include "engine/math/bounds.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

namespace BattleTestSupport {

// The drawn boxes of every laid ground piece.
inline std::vector<Engine::Bounds> GroundBoxes(const Bowfolk::Ground& ground) {
    std::vector<Engine::Bounds> boxes;
    for (const Engine::Ref<Bowfolk::GroundSegment>& ref : ground.segments())
        if (const Bowfolk::GroundSegment* segment = ref.Get())
            for (Engine::MeshRenderer* renderer :
                 segment->gameObject().GetComponentsInChildren<Engine::MeshRenderer>())
                if (renderer->enabled()) boxes.push_back(renderer->bounds());
    return boxes;
}

// The tallest run of screen pixels, in any column, that shows sky where the ground belongs (0 when
// the ground fills the view). Columns are probed `columns` times across, rows every `rowStep` pixels.
inline int SkyPixelsBelowGround(const Engine::Camera& camera, const std::vector<Engine::Bounds>& ground,
                                int columns = 27, int rowStep = 8) {
    if (ground.empty()) return camera.pixelHeight();
    // The field's lowest surface and its far edge.
    float level = std::numeric_limits<float>::max(), farEdge = std::numeric_limits<float>::lowest();
    for (const Engine::Bounds& box : ground) {
        level = std::min(level, box.max().y);
        farEdge = std::max(farEdge, box.max().z);
    }
    const int width = camera.pixelWidth(), height = camera.pixelHeight();
    const float far = camera.farClipPlane();
    int worst = 0;
    for (int c = 0; c < columns; ++c) {
        const float x =
            (static_cast<float>(c) + 0.5f) * static_cast<float>(width) / static_cast<float>(columns);
        int run = 0;
        for (int y = 0; y < height; y += rowStep) {
            const Engine::Ray ray = camera.ScreenPointToRay(Engine::Vector3(x, static_cast<float>(y), 0.0f));
            const Engine::Vector3 o = ray.origin(), d = ray.direction();
            // Where the ray comes down to the lowest level; rays that never do, or only past the far
            // edge or the far plane, look at the sky.
            bool belongs = false;
            if (d.y < 0.0f) {
                const float t = (level - o.y) / d.y;
                belongs = t >= 0.0f && t <= far && o.z + t * d.z <= farEdge;
            }
            bool hit = false;
            for (const Engine::Bounds& box : ground) {
                float distance = 0.0f;
                if (box.IntersectRay(ray, distance) && distance <= far) {
                    hit = true;
                    break;
                }
            }
            run = belongs && !hit ? run + rowStep : 0;
            worst = std::max(worst, run);
        }
    }
    return worst;
}

}  // namespace BattleTestSupport
