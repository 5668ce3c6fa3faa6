/*
 * Keeps a list of time-stamped points that follow the object's position. LateUpdate calls Sample,
 * which first drops the points that are too old, then may add one for the current position, and
 * last decides on autodestruct. Points are appended at the back, so the list runs from oldest to
 * newest.
 */
#include "engine/animation/trail_renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"

namespace Engine {

double TrailRenderer::Now() const {
    return world().time().timeAsDouble();
}

void TrailRenderer::OnEnable() {
    // A trail shown again starts fresh rather than bridging the gap.
    points_.clear();
}

void TrailRenderer::LateUpdate() {
    Sample();
}

void TrailRenderer::Sample() {
    const double now = Now();
    // A hair of slack, so a point a second old at 0.1 s frames goes on the tenth frame.
    std::erase_if(points_, [&](const Point& p) { return now - p.stamp + 1e-6 >= time_; });
    // Expiry has run by now, so an emitting trail that just lost its last point gets a new one
    // here. Autodestruct therefore takes effect once emitting is off.
    if (emitting_) {
        const Vector3 here = transform().position();
        // The distance is taken from the last point and not from the last frame, so slow moves add
        // up: at 0.04 a frame and a spacing of 0.1, the third frame (0.12) drops a point.
        if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance_) {
            points_.push_back({here, now});
            hadPoints_ = true;
        }
    }
    // hadPoints_ spares an object whose trail has not started yet. Clear and OnEnable leave it
    // set, so a cleared trail that no longer emits is destroyed at the next Sample.
    if (autodestruct_ && hadPoints_ && points_.empty() && !IsDestroyPending()) world().Destroy(&gameObject());
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Warning("[TrailRenderer] {} has no point {}", gameObject().name(), index);
        return Vector3::zero();
    }
    return points_[index].position;
}

int TrailRenderer::GetPositions(std::vector<Vector3>& out) const {
    out.clear();
    for (const Point& p : points_) out.push_back(p.position);
    return positionCount();
}

void TrailRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Log::Warning("[TrailRenderer] {} has no point {}", gameObject().name(), index);
        return;
    }
    // The stamp stays as it was, so a moved point still fades at its old time.
    points_[index].position = position;
}

void TrailRenderer::AddPosition(const Vector3& position) {
    // No spacing check applies here, and the next Sample measures its distance from this point.
    points_.push_back({position, Now()});
    hadPoints_ = true;
}

void TrailRenderer::AddPositions(std::span<const Vector3> positions) {
    for (const Vector3& p : positions) AddPosition(p);
}

float TrailRenderer::GetPointAge(int index) const {
    // A bad index gives 0 without the warning the position methods log.
    if (index < 0 || index >= positionCount()) return 0.0f;
    return static_cast<float>(Now() - points_[index].stamp);
}

void TrailRenderer::Clear() {
    points_.clear();
}

void TrailRenderer::Visit(FieldVisitor& v) {
    v.Field("time", time_);
    v.Field("minVertexDistance", minVertexDistance_);
    v.Field("emitting", emitting_);
    v.Field("autodestruct", autodestruct_);
    v.Field("startWidth", startWidth);
    v.Field("endWidth", endWidth);
    v.Field("widthMultiplier", widthMultiplier);
    v.Field("startColor", startColor);
    v.Field("endColor", endColor);
    v.Field("materialFloats", materialFloats_);
}

bool TrailRenderer::HasMaterialFloat(std::string_view property) const {
    return materialFloats_.find(property) != materialFloats_.end();
}

float TrailRenderer::GetMaterialFloat(std::string_view property) const {
    const auto it = materialFloats_.find(property);
    return it == materialFloats_.end() ? 0.0f : it->second;
}

void TrailRenderer::SetMaterialFloat(std::string_view property, float value) {
    const auto it = materialFloats_.find(property);
    if (it == materialFloats_.end())
        materialFloats_.emplace(std::string(property), value);
    else
        it->second = value;
}

Color TrailRenderer::TintedColor(const Color& color) const {
    Color c = color;
    // The check for presence matters: an unset property reads as 0, which would turn the colour
    // fully transparent.
    if (HasMaterialFloat(kOpacityProperty)) c.a *= std::clamp(GetMaterialFloat(kOpacityProperty), 0.0f, 1.0f);
    return c;
}

}  // namespace Engine
