#pragma once
#include <array>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace Engine {

// A 4x4 transform (column vectors, stored column-major, as the GL backend takes it): object
// placement (TRS), camera projections, and point and direction transforms.
class Matrix4x4 {
public:
    // All zeros; use identity() for the neutral transform.
    constexpr Matrix4x4() = default;
    // From four columns.
    constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : m_{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {
    }

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() { return {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}; }

    constexpr float operator()(int row, int col) const { return m_[static_cast<size_t>(col * 4 + row)]; }
    constexpr float& operator()(int row, int col) { return m_[static_cast<size_t>(col * 4 + row)]; }
    // Element by column-major index 0..15.
    constexpr float operator[](int i) const { return m_[static_cast<size_t>(i)]; }
    constexpr bool operator==(const Matrix4x4& o) const = default;

    constexpr Vector4 GetColumn(int c) const {
        return {(*this)(0, c), (*this)(1, c), (*this)(2, c), (*this)(3, c)};
    }
    constexpr Vector4 GetRow(int r) const {
        return {(*this)(r, 0), (*this)(r, 1), (*this)(r, 2), (*this)(r, 3)};
    }
    constexpr void SetColumn(int c, const Vector4& v) {
        (*this)(0, c) = v.x, (*this)(1, c) = v.y, (*this)(2, c) = v.z, (*this)(3, c) = v.w;
    }
    constexpr void SetRow(int r, const Vector4& v) {
        (*this)(r, 0) = v.x, (*this)(r, 1) = v.y, (*this)(r, 2) = v.z, (*this)(r, 3) = v.w;
    }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(const Vector4& v) const;

    // Full projective transform of a point (divides by w).
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine transform of a point (ignores the projective row): faster for TRS matrices.
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    // Transforms a direction (no translation).
    Vector3 MultiplyVector(const Vector3& v) const;

    float determinant() const;
    // The inverse; the zero matrix when this one is singular.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    bool isIdentity() const { return *this == identity(); }
    // The rotation part of a TRS matrix.
    Quaternion rotation() const;
    // Lengths of the three axis columns (the scale of a TRS matrix without shear).
    Vector3 lossyScale() const;

    // Translation, then rotation, then scale: M * p == pos + rot * (scale * p).
    static Matrix4x4 TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& v) { return TRS(v, Quaternion::identity(), Vector3::one()); }
    static Matrix4x4 Rotate(const Quaternion& q) { return TRS(Vector3::zero(), q, Vector3::one()); }
    static Matrix4x4 Scale(const Vector3& s) { return TRS(Vector3::zero(), Quaternion::identity(), s); }
    // OpenGL-style projection (view space looks down -z, clip z in [-1, 1]);
    // fov is the vertical field of view in degrees.
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Places an object at from with its +z towards to and its +y towards up (not a view matrix).
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);

private:
    std::array<float, 16> m_{};
};

}  // namespace Engine
