#include "engine/render/animation_stand_ins.h"

#include <algorithm>

#include "engine/animation/particle_system.h"
#include "engine/animation/trail_renderer.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"

namespace Engine {
namespace {

bool Seen(const Camera& camera, const Component& c) {
    const int layer = c.gameObject().layer();
    return layer >= 0 && layer < 32 && (static_cast<uint32_t>(camera.cullingMask()) >> layer & 1u) != 0;
}

void Particles(const ParticleSystem& system, const Camera& camera, DrawSink& sink) {
    if (system.particles().empty()) return;
    const Transform& eye = camera.transform();
    FlatBatch batch;
    for (const Particle& p : system.particles()) {
        Color c = p.startColor;
        const float fadeFrom = p.startLifetime * AnimationStandIns::kFadeShare;
        if (fadeFrom > 0.0f) c.a *= std::clamp(p.remainingLifetime / fadeFrom, 0.0f, 1.0f);
        FlatGeometry::AppendBillboard(batch, p.position, p.startSize, 0.0f, c, eye.right(), eye.up());
    }
    sink.AddFlat(std::move(batch));
}

void Trail(const TrailRenderer& trail, DrawSink& sink) {
    std::vector<Vector3> points;
    trail.GetPositions(points);
    if (points.empty()) return;
    std::vector<float> ages;
    for (int i = 0; i < trail.positionCount(); ++i) ages.push_back(trail.GetPointAge(i));
    // The head follows the object between dropped points.
    const Vector3 head = trail.transform().position();
    if (trail.emitting() && (head - points.back()).sqrMagnitude() > 1e-10f) {
        points.push_back(head);
        ages.push_back(0.0f);
    }
    if (points.size() < 2) return;
    std::vector<float> widths;
    std::vector<Color> colors;
    const float life = std::max(trail.time(), 1e-4f);
    for (const float age : ages) {
        const float t = std::clamp(age / life, 0.0f, 1.0f);
        widths.push_back((trail.startWidth + (trail.endWidth - trail.startWidth) * t) *
                         trail.widthMultiplier);
        colors.push_back(trail.TintedColor(Color::Lerp(trail.startColor, trail.endColor, t)));
    }
    FlatBatch batch;
    FlatGeometry::AppendLine(batch, points, widths, colors, sink.eye(), false);
    sink.AddFlat(std::move(batch));
}

}  // namespace

void AnimationStandIns::Collect(World& world, const Camera& camera, DrawSink& sink) {
    for (const ParticleSystem* system : world.FindObjectsOfType<ParticleSystem>())
        if (system->enabled() && Seen(camera, *system)) Particles(*system, camera, sink);
    for (const TrailRenderer* trail : world.FindObjectsOfType<TrailRenderer>())
        if (trail->enabled() && Seen(camera, *trail)) Trail(*trail, sink);
}

}  // namespace Engine
