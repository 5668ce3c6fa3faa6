// Setters of the concrete colliders: each change rebuilds the shape before the next step or query.
#include <algorithm>
#include <cmath>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/serialization/field_visitor.h"

namespace Engine {
namespace {
// NaN, infinity and negative values all become 0, so dimensions stored through it are finite and
// not negative.
float NonNegative(float v) {
    return std::isfinite(v) && v > 0.0f ? v : 0.0f;
}
}  // namespace

void BoxCollider::SetCenter(const Vector3& value) {
    center_ = value;
    MarkShapeChanged();
}
// The sign is removed first, so a negative extent keeps its length: (-2, 3, NaN) is stored as (2,
// 3, 0).
void BoxCollider::SetSize(const Vector3& value) {
    size_ = {NonNegative(std::fabs(value.x)), NonNegative(std::fabs(value.y)),
             NonNegative(std::fabs(value.z))};
    MarkShapeChanged();
}

// Works on copies so that values read in pass through the setters, which clean them and mark the
// shape changed. Writing leaves the collider untouched.
void BoxCollider::Visit(FieldVisitor& v) {
    Collider::Visit(v);
    Vector3 center = center_;
    Vector3 size = size_;
    v.Field("center", center);
    v.Field("size", size);
    if (v.IsReading()) {
        SetCenter(center);
        SetSize(size);
    }
}

void SphereCollider::SetCenter(const Vector3& value) {
    center_ = value;
    MarkShapeChanged();
}
void SphereCollider::SetRadius(float value) {
    radius_ = NonNegative(value);
    MarkShapeChanged();
}

void CapsuleCollider::SetCenter(const Vector3& value) {
    center_ = value;
    MarkShapeChanged();
}
void CapsuleCollider::SetRadius(float value) {
    radius_ = NonNegative(value);
    MarkShapeChanged();
}
void CapsuleCollider::SetHeight(float value) {
    height_ = NonNegative(value);
    MarkShapeChanged();
}
// Out-of-range axes go to the nearest valid one: -1 becomes 0 and 5 becomes 2.
void CapsuleCollider::SetDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    MarkShapeChanged();
}

// Shares ownership of the mesh, so it lives at least as long as this collider refers to it. Null
// is stored as given.
void MeshCollider::SetSharedMesh(std::shared_ptr<const CollisionMesh> mesh) {
    mesh_ = std::move(mesh);
    MarkShapeChanged();
}
void MeshCollider::SetConvex(bool value) {
    convex_ = value;
    MarkShapeChanged();
}

}  // namespace Engine
