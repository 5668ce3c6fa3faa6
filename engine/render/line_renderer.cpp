/*
 * Stores a line's points and turns them into one flat batch for the draw sink. Both bounds and
 * CollectDraws start from WorldPositions, so culling and drawing see the same points. The strip is
 * built towards the sink's eye, so its geometry depends on the viewer and is made anew on each
 * call.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/render/draw_list.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/ui_fields.h"

namespace Engine {

void LineRenderer::SetPositionCount(int count) {
    positions_.resize(static_cast<size_t>(std::max(count, 0)), Vector3::zero());
}

// An index out of range reads as the origin, and SetPosition ignores one.
Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero();
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& p) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = p;
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace_) return positions_;
    std::vector<Vector3> out;
    out.reserve(positions_.size());
    for (const auto& p : positions_) out.push_back(transform().TransformPoint(p));
    return out;
}

Bounds LineRenderer::bounds() const {
    const auto points = WorldPositions();
    // Without points there is no front() to start from, so the box is an empty one at the object's
    // position.
    if (points.empty()) return Bounds(transform().position(), Vector3::zero());
    Bounds b(points.front(), Vector3::zero());
    for (const auto& p : points) b.Encapsulate(p);
    // The points have no thickness, so the wider end sets the margin: widths 0.1 and 0.3 with
    // multiplier 2 expand by 0.6.
    b.Expand(std::max(startWidth_, endWidth_) * widthMultiplier_);
    return b;
}

void LineRenderer::CollectDraws(DrawSink& sink) const {
    const auto points = WorldPositions();
    // A single point has no direction, and would make the division for t below 0 / 0.
    if (points.size() < 2) return;
    std::vector<float> widths;
    std::vector<Color> colors;
    // Width and colour blend along the points' index, end to end.
    for (size_t i = 0; i < points.size(); ++i) {
        // With five points, index 1 gives t = 0.25, so widths from 0.1 to 0.3 yield 0.15 there.
        const float t = static_cast<float>(i) / static_cast<float>(points.size() - 1);
        widths.push_back((startWidth_ + (endWidth_ - startWidth_) * t) * widthMultiplier_);
        colors.push_back(Color::Lerp(startColor_, endColor_, t));
    }
    FlatBatch batch;
    batch.material = MaterialFor(0);
    if (batch.material) batch.texture = batch.material->mainTexture();
    batch.sortingOrder = sortingOrder();
    FlatGeometry::AppendLine(batch, points, widths, colors, sink.eye(), loop_);
    sink.AddFlat(std::move(batch));
}

void LineRenderer::Visit(FieldVisitor& v) {
    Renderer::Visit(v);
    v.Field("positions", positions_);
    v.Field("useWorldSpace", useWorldSpace_);
    v.Field("loop", loop_);
    v.Field("startWidth", startWidth_);
    v.Field("endWidth", endWidth_);
    v.Field("widthMultiplier", widthMultiplier_);
    v.Field("startColor", startColor_);
    v.Field("endColor", endColor_);
}

}  // namespace Engine
