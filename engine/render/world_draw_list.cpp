#include "engine/render/world_draw_list.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/animation_stand_ins.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_math.h"
#include "engine/render/render_registry.h"
#include "engine/render/renderer.h"

namespace Engine {
namespace {

// View space looks down negative z, so the sign is flipped: larger means farther in front of the
// camera.
float ViewDepth(const Matrix4x4& view, const Vector3& p) {
    return -view.MultiplyPoint3x4(p).z;
}

// The range test comes first because shifting a 32-bit value by a negative count or by 32 and more
// is undefined. A mask of 5 (binary 101) admits layers 0 and 2.
bool OnLayer(const Camera& camera, int layer) {
    return layer >= 0 && layer < 32 && (static_cast<uint32_t>(camera.cullingMask()) >> layer & 1u) != 0;
}

}  // namespace

// Depth is taken at the centre of the mesh's bounds, so draw.mesh must be set. A draw without a
// material counts as opaque.
void DrawSink::AddMesh(MeshDraw draw) {
    const Vector3 centre = draw.model.MultiplyPoint3x4(draw.mesh->bounds().center());
    draw.depth = ViewDepth(list_.view, centre);
    const bool transparent = draw.material && draw.material->transparent();
    if (!transparent) {
        list_.opaque.push_back(std::move(draw));
        return;
    }
    list_.transparentMeshes.push_back(std::move(draw));
    list_.transparentOrder.push_back({false, list_.transparentMeshes.size() - 1});
}

void DrawSink::AddFlat(FlatBatch batch) {
    if (batch.empty()) return;
    Vector3 sum;
    for (const auto& v : batch.vertices) sum += v.position;
    // One depth stands for the whole batch: that of the average of its vertices.
    batch.depth = ViewDepth(list_.view, sum * (1.0f / static_cast<float>(batch.vertices.size())));
    list_.flats.push_back(std::move(batch));
    list_.transparentOrder.push_back({true, list_.flats.size() - 1});
}

std::vector<Camera*> WorldDrawList::CamerasInDrawOrder(World& world) {
    auto cameras = Camera::allCameras(world);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return cameras;
}

LightSetup WorldDrawList::Light(World& world, const RenderSettings& settings) {
    LightSetup setup;
    setup.ambient = settings.ambientLight;
    // The first active directional light in the registry wins. With no registry or no such light,
    // control falls through to the defaults below.
    if (const auto* registry = world.TryGetSystem<RenderRegistry>())
        for (const Engine::Light* light : registry->lights()) {
            if (light->type() != LightType::Directional || !light->isActiveAndEnabled()) continue;
            setup.direction = light->transform().forward();
            setup.color = light->color();
            setup.intensity = light->intensity();
            return setup;
        }
    if (settings.defaultLightWhenNone) {
        setup.direction = settings.defaultLightDirection.normalized();
        setup.color = settings.defaultLightColor;
        setup.intensity = settings.defaultLightIntensity;
    } else {
        // Ambient light, set above, still applies.
        setup.intensity = 0.0f;
    }
    return setup;
}

void WorldDrawList::Build(World& world, const Camera& camera, const RenderSettings& settings,
                          CameraDrawList& out) {
    out.camera = &camera;
    out.view = camera.worldToCameraMatrix();
    out.projection = camera.projectionMatrix();
    out.eye = camera.transform().position();
    out.light = Light(world, settings);
    // These are emptied together, since transparentOrder refers to the mesh and flat lists by
    // index.
    out.opaque.clear();
    out.transparentMeshes.clear();
    out.flats.clear();
    out.transparentOrder.clear();
    out.culled = 0;

    // Projection times view takes world points to clip space, so the frustum is tested against
    // bounds in world space.
    const Frustum frustum = RenderMath::FrustumOf(out.projection * out.view);
    DrawSink sink(out);
    if (const auto* registry = world.TryGetSystem<RenderRegistry>()) {
        for (const Renderer* r : registry->renderers()) {
            if (!r->isActiveAndEnabled() || !OnLayer(camera, r->gameObject().layer())) continue;
            // Renderers that are not cullable skip the frustum test. The culled count leaves out
            // those rejected for their layer or for being inactive.
            if (r->cullable() && !frustum.Intersects(r->bounds())) {
                ++out.culled;
                continue;
            }
            r->CollectDraws(sink);
        }
        for (const IFlatGeometrySource* source : registry->flatSources()) {
            if (!OnLayer(camera, source->flatGeometryLayer())) continue;
            std::vector<FlatBatch> batches;
            source->AppendFlatGeometry(camera, batches);
            for (auto& b : batches) sink.AddFlat(std::move(b));
        }
    }
    if (settings.drawAnimationStandIns) AnimationStandIns::Collect(world, camera, sink);

    // Nearest first, which lets a depth test reject hidden surfaces early.
    std::stable_sort(out.opaque.begin(), out.opaque.end(),
                     [](const MeshDraw& a, const MeshDraw& b) { return a.depth < b.depth; });
    auto orderOf = [&](const CameraDrawList::TransparentItem& item) {
        return item.flat ? out.flats[item.index].sortingOrder
                         : out.transparentMeshes[item.index].sortingOrder;
    };
    auto depthOf = [&](const CameraDrawList::TransparentItem& item) {
        return item.flat ? out.flats[item.index].depth : out.transparentMeshes[item.index].depth;
    };
    // Sorting order decides first, then the farthest goes first so that nearer items blend over
    // it. Order and depth pairs (0, 2), (0, 9), (1, 20) are drawn as (0, 9), (0, 2), (1, 20); full
    // ties keep the order they were added in.
    std::stable_sort(out.transparentOrder.begin(), out.transparentOrder.end(),
                     [&](const CameraDrawList::TransparentItem& a, const CameraDrawList::TransparentItem& b) {
                         const int oa = orderOf(a), ob = orderOf(b);
                         if (oa != ob) return oa < ob;
                         return depthOf(a) > depthOf(b);
                     });
}

}  // namespace Engine
