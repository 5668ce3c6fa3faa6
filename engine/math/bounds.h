#pragma once
#include "engine/math/ray.h"
#include "engine/math/vector3.h"

namespace Engine {

// An axis-aligned box by centre and extents (half size): collider and renderer bounds,
// aim targets, camera framing.
class Bounds {
public:
    constexpr Bounds() = default;
    // Note: the second argument is the full size, not the extents (data gives boxes by size).
    constexpr Bounds(const Vector3& center, const Vector3& size) : center_(center), extents_(size * 0.5f) {}

    constexpr bool operator==(const Bounds& o) const = default;

    constexpr const Vector3& center() const { return center_; }
    constexpr const Vector3& extents() const { return extents_; }
    constexpr Vector3 size() const { return extents_ * 2.0f; }
    constexpr Vector3 min() const { return center_ - extents_; }
    constexpr Vector3 max() const { return center_ + extents_; }
    constexpr void SetCenter(const Vector3& c) { center_ = c; }
    constexpr void SetExtents(const Vector3& e) { extents_ = e; }
    constexpr void SetSize(const Vector3& s) { extents_ = s * 0.5f; }
    constexpr void SetMin(const Vector3& v) { SetMinMax(v, max()); }
    constexpr void SetMax(const Vector3& v) { SetMinMax(min(), v); }
    constexpr void SetMinMax(const Vector3& mn, const Vector3& mx) {
        extents_ = (mx - mn) * 0.5f;
        center_ = mn + extents_;
    }

    // Grows to include the point (or the other box).
    constexpr void Encapsulate(const Vector3& p) {
        SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p));
    }
    constexpr void Encapsulate(const Bounds& b) {
        Encapsulate(b.center_ - b.extents_);
        Encapsulate(b.center_ + b.extents_);
    }
    // Grows the size by amount on every axis (the extents by half of it).
    constexpr void Expand(float amount) { extents_ += Vector3(amount, amount, amount) * 0.5f; }
    constexpr void Expand(const Vector3& amount) { extents_ += amount * 0.5f; }

    // Faces count as inside.
    constexpr bool Contains(const Vector3& p) const {
        const Vector3 mn = min(), mx = max();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
    }
    // Touching boxes intersect.
    constexpr bool Intersects(const Bounds& b) const {
        const Vector3 mn = min(), mx = max(), bmn = b.min(), bmx = b.max();
        return mn.x <= bmx.x && mx.x >= bmn.x && mn.y <= bmx.y && mx.y >= bmn.y && mn.z <= bmx.z &&
               mx.z >= bmn.z;
    }
    // The point of the box nearest p (p itself when inside).
    constexpr Vector3 ClosestPoint(const Vector3& p) const {
        return Vector3::Min(Vector3::Max(p, min()), max());
    }
    constexpr float SqrDistance(const Vector3& p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

    // Whether the ray meets the box. distance is the ray parameter of the entry point; it is
    // negative when the ray starts inside (the entry point lies behind the origin).
    bool IntersectRay(const Ray& ray, float& distance) const;
    bool IntersectRay(const Ray& ray) const {
        float d = 0.0f;
        return IntersectRay(ray, d);
    }

private:
    Vector3 center_;
    Vector3 extents_;
};

}  // namespace Engine
