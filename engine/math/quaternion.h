#pragma once
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/vector3.h"

namespace Engine {

// A rotation (x, y, z, w) in the left-handed, y-up world. A positive angle about an axis turns
// clockwise when seen looking along the axis, so Euler(0, 90, 0) turns forward into right and
// Euler(90, 0, 0) turns forward into down. All angles in the API are degrees.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Composition: (a * b) * v == a * (b * v), i.e. b is applied first.
    constexpr Quaternion operator*(const Quaternion& r) const {
        return {w * r.x + x * r.w + y * r.z - z * r.y, w * r.y + y * r.w + z * r.x - x * r.z,
                w * r.z + z * r.w + x * r.y - y * r.x, w * r.w - x * r.x - y * r.y - z * r.z};
    }
    constexpr Vector3 operator*(const Vector3& v) const {
        // v' = v + 2w(q x v) + 2 q x (q x v)
        const Vector3 q{x, y, z};
        const Vector3 t = Vector3::Cross(q, v) * 2.0f;
        return v + t * w + Vector3::Cross(q, t);
    }
    constexpr Quaternion& operator*=(const Quaternion& r) { return *this = *this * r; }
    // Exact comparison of the components; see IsEqualUsingDot / Angle for "same rotation".
    constexpr bool operator==(const Quaternion& o) const = default;

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // True when the two describe (nearly) the same rotation, q and -q included.
    static bool IsEqualUsingDot(float dot) { return dot > 1.0f - 1e-6f; }

    // The inverse of a unit rotation (its conjugate).
    static constexpr Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }

    // Unit length; identity when the length is (nearly) zero.
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    static Quaternion Normalize(const Quaternion& q) {
        const float m = std::sqrt(Dot(q, q));
        if (m < 1e-5f) return identity();
        return {q.x / m, q.y / m, q.z / m, q.w / m};
    }

    // Rotates z degrees about z, then x degrees about x, then y degrees about y (world axes).
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(const Vector3& deg) { return Euler(deg.x, deg.y, deg.z); }
    // The Euler angles (degrees, each in [0, 360)) that Euler() turns back into this rotation.
    // At exact gimbal lock (x = +-90) z is 0 and y carries the whole turn about the vertical.
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& deg) { *this = Euler(deg); }

    // Rotation by angle degrees about axis (a zero axis gives identity).
    static Quaternion AngleAxis(float angleDeg, const Vector3& axis);
    // Angle in degrees [0, 360) and unit axis; identity gives 0 about (1, 0, 0).
    void ToAngleAxis(float& angleDeg, Vector3& axis) const;
    // The rotation whose forward (+z) is along forward and whose up lies towards up. A zero
    // forward gives identity; an up parallel to forward falls back to the shortest turn from +z.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    // The shortest rotation taking direction from onto direction to.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    // Spherical interpolation along the shorter arc; t clamped to [0, 1] in Slerp.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation along the shorter arc; cheaper, not constant speed.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Angle in degrees between two rotations, in [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);
    // Turns from towards to by at most maxDegreesDelta (a negative delta turns away).
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
};

}  // namespace Engine
