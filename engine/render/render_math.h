#pragma once
#include <array>

#include "engine/math/bounds.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector4.h"

namespace Engine {

class Transform;

// The view volume of a camera as six planes (x, y, z the inward normal, w the offset).
struct Frustum {
    std::array<Vector4, 6> planes;
    // True unless the box is wholly outside one plane.
    bool Intersects(const Bounds& box) const;
};

// Matrix helpers the draw list and the backends share.
class RenderMath {
public:
    // The object's placement: position, rotation and the product of the scales.
    static Matrix4x4 LocalToWorld(const Transform& t);
    // The box around a transformed box.
    static Bounds TransformBounds(const Matrix4x4& m, const Bounds& local);
    // Planes from a projection times view matrix (OpenGL clip space).
    static Frustum FrustumOf(const Matrix4x4& viewProjection);
    // The upper-left 3x3 inverse transpose, for normals (in a 4x4 with no translation).
    static Matrix4x4 NormalMatrix(const Matrix4x4& model);
};

}  // namespace Engine
