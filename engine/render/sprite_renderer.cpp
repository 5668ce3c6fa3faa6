/*
 * Places the sprite's rectangle in the world and hands it to the sink as a one-quad batch. The box
 * from bounds() and the drawn quad both start from WorldCorners, so a change of size or transform
 * moves them together.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/transform.h"
#include "engine/render/draw_list.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/ui_fields.h"

namespace Engine {

// Goes round the rectangle from its low x, low y corner; a size of 2 by 1 starts at local (-1,
// -0.5).
std::array<Vector3, 4> SpriteRenderer::WorldCorners() const {
    const Transform& t = transform();
    const float hx = size_.x * 0.5f, hy = size_.y * 0.5f;
    return {t.TransformPoint({-hx, -hy, 0.0f}), t.TransformPoint({-hx, hy, 0.0f}),
            t.TransformPoint({hx, hy, 0.0f}), t.TransformPoint({hx, -hy, 0.0f})};
}

Bounds SpriteRenderer::bounds() const {
    const auto corners = WorldCorners();
    // Starts as a point on the first corner, since a box begun at the origin would stretch to
    // include it.
    Bounds b(corners[0], Vector3::zero());
    for (const auto& c : corners) b.Encapsulate(c);
    return b;
}

void SpriteRenderer::CollectDraws(DrawSink& sink) const {
    FlatBatch batch;
    batch.texture = spriteName_;
    batch.material = MaterialFor(0);
    batch.sortingOrder = sortingOrder();
    FlatGeometry::AppendQuad(batch, WorldCorners(), color_, flipX_, flipY_);
    sink.AddFlat(std::move(batch));
}

void SpriteRenderer::Visit(FieldVisitor& v) {
    Renderer::Visit(v);
    v.Field("sprite", spriteName_);
    v.Field("color", color_);
    v.Field("flipX", flipX_);
    v.Field("flipY", flipY_);
    v.Field("size", size_);
}

}  // namespace Engine
