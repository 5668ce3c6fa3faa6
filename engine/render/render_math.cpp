/*
 * Computes object placement, world boxes, view planes and normal matrices for drawing and culling.
 * FrustumOf produces the planes that Intersects tests boxes against.
 */
#include "engine/render/render_math.h"

#include <cmath>

#include "engine/core/transform.h"

namespace Engine {

bool Frustum::Intersects(const Bounds& box) const {
    const Vector3 c = box.center(), e = box.extents();
    for (const Vector4& p : planes) {
        // The box's corner furthest along the plane's normal.
        const float reach = e.x * std::fabs(p.x) + e.y * std::fabs(p.y) + e.z * std::fabs(p.z);
        if (p.x * c.x + p.y * c.y + p.z * c.z + p.w + reach < 0.0f) return false;
    }
    // A box beyond a corner of the view can still get here, as no single plane excludes it; the
    // test may keep too much.
    return true;
}

Matrix4x4 RenderMath::LocalToWorld(const Transform& t) {
    return Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale());
}

Bounds RenderMath::TransformBounds(const Matrix4x4& m, const Bounds& local) {
    const Vector3 c = m.MultiplyPoint3x4(local.center());
    const Vector3 e = local.extents();
    Vector3 reach;
    for (int row = 0; row < 3; ++row) {
        // Absolute values add up the farthest corner. Half-sizes of 1 turned 45 degrees about z
        // reach 0.707 + 0.707 = 1.414 along x.
        const float r = std::fabs(m(row, 0)) * e.x + std::fabs(m(row, 1)) * e.y + std::fabs(m(row, 2)) * e.z;
        if (row == 0) reach.x = r;
        if (row == 1) reach.y = r;
        if (row == 2) reach.z = r;
    }
    return Bounds(c, reach * 2.0f);
}

Frustum RenderMath::FrustumOf(const Matrix4x4& vp) {
    const Vector4 r0 = vp.GetRow(0), r1 = vp.GetRow(1), r2 = vp.GetRow(2), r3 = vp.GetRow(3);
    Frustum f;
    // Clip space keeps -w <= x <= w, so row 3 plus row 0 is the left plane and minus it the right;
    // y and z follow.
    f.planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (Vector4& p : f.planes) {
        const float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (len > 0.0f) p = p * (1.0f / len);
    }
    return f;
}

Matrix4x4 RenderMath::NormalMatrix(const Matrix4x4& model) {
    Matrix4x4 linear = model;
    linear(0, 3) = linear(1, 3) = linear(2, 3) = 0.0f;
    linear(3, 0) = linear(3, 1) = linear(3, 2) = 0.0f;
    linear(3, 3) = 1.0f;
    // Keeps normals perpendicular under uneven scale: stretching x by 2 halves a normal's x.
    return linear.inverse().transpose();
}

}  // namespace Engine
