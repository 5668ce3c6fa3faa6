#include "engine/render/animation_stand_ins.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/animation/particle_system.h"
#include "engine/animation/trail_renderer.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"

namespace Engine {
namespace {

// Enabled on an object active in the hierarchy, and not itself being destroyed.
bool Drawn(const Component& c) {
    return c.enabled() && !c.IsDestroyPending() && c.gameObject().activeInHierarchy();
}

bool Seen(const Camera& camera, const Component& c) {
    const int layer = c.gameObject().layer();
    return layer >= 0 && layer < 32 && (static_cast<uint32_t>(camera.cullingMask()) >> layer & 1u) != 0;
}

// Where a component comes in a walk over the scenes: loaded scenes in order and the keep-alive
// scene last, then depth first, parents before children, siblings in order.
std::vector<int> WalkPlace(const Component& c, const std::vector<Scene*>& scenes) {
    std::vector<int> place;
    const Transform* t = &c.transform();
    for (; t->parent(); t = t->parent()) place.push_back(t->GetSiblingIndex());
    place.push_back(t->GetSiblingIndex());
    const auto scene = std::find(scenes.begin(), scenes.end(), t->gameObject().scene());
    place.push_back(static_cast<int>(scene - scenes.begin()));
    std::reverse(place.begin(), place.end());
    return place;
}

// The drawn ones in the order a walk over the scenes finds them, so stand-ins at one sorting order
// and depth go into the draw list in the same order as ever; components of one object go in the
// order they were attached, which is the order of the list.
template <typename T>
std::vector<const T*> InWalkOrder(const std::vector<T*>& all, const Camera& camera,
                                  const std::vector<Scene*>& scenes) {
    std::vector<std::pair<std::vector<int>, const T*>> drawn;
    for (const T* c : all)
        if (Drawn(*c) && Seen(camera, *c)) drawn.emplace_back(std::vector<int>{}, c);
    if (drawn.size() > 1) {
        for (auto& [place, c] : drawn) place = WalkPlace(*c, scenes);
        std::stable_sort(drawn.begin(), drawn.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    std::vector<const T*> out;
    out.reserve(drawn.size());
    for (const auto& entry : drawn) out.push_back(entry.second);
    return out;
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
    // The world keeps these lists as components come and go; walking the scenes for them every
    // drawn frame cost more than drawing them.
    const std::vector<Scene*> scenes = world.scenes();
    for (const ParticleSystem* system : InWalkOrder(world.ComponentsOfType<ParticleSystem>(), camera, scenes))
        Particles(*system, camera, sink);
    for (const TrailRenderer* trail : InWalkOrder(world.ComponentsOfType<TrailRenderer>(), camera, scenes))
        Trail(*trail, sink);
}

}  // namespace Engine
