/*
 * Does exact per-component integer arithmetic on grid points and converts to and from the float
 * Vector3. The operators build new values, while +=, -= and Clamp change the object in place.
 * Going to float is implicit; coming back needs a named rounding choice, so a fraction is not
 * dropped by accident.
 */
#pragma once
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/vector3.h"

namespace Engine {

// A point on an integer 3-D grid (cell positions, integer boxes).
struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    // With two arguments z is 0, so (3, 4) is a cell in the z = 0 plane.
    constexpr Vector3Int(int x_, int y_, int z_ = 0) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3Int zero() { return {0, 0, 0}; }
    static constexpr Vector3Int one() { return {1, 1, 1}; }
    static constexpr Vector3Int up() { return {0, 1, 0}; }
    static constexpr Vector3Int down() { return {0, -1, 0}; }
    static constexpr Vector3Int right() { return {1, 0, 0}; }
    static constexpr Vector3Int left() { return {-1, 0, 0}; }
    static constexpr Vector3Int forward() { return {0, 0, 1}; }
    static constexpr Vector3Int back() { return {0, 0, -1}; }

    // Widening to a float vector is always safe, so it is implicit.
    constexpr operator Vector3() const {
        // A float holds integers exactly up to 16777216 (2^24); larger components are rounded, so
        // 16777217 arrives as 16777216.
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    // There is no range check: an index other than 0 or 1 reads z.
    constexpr int operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr Vector3Int operator+(const Vector3Int& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3Int operator-(const Vector3Int& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3Int operator*(const Vector3Int& o) const { return {x * o.x, y * o.y, z * o.z}; }
    constexpr Vector3Int operator-() const { return {-x, -y, -z}; }
    constexpr Vector3Int operator*(int s) const { return {x * s, y * s, z * s}; }
    // Integer division truncates towards zero; dividing by zero is a programming error.
    constexpr Vector3Int operator/(int s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3Int& operator+=(const Vector3Int& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3Int& operator-=(const Vector3Int& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vector3Int& o) const = default;

    float magnitude() const {
        // The squares are taken in double because they soon leave the range of int: 50000 * 50000
        // is already 2500000000.
        const double dx = x, dy = y, dz = z;
        return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
    }
    // Stays in int, so the sum must fit: one component alone may reach 46340, three equal ones
    // 26754. Use magnitude() for longer vectors.
    constexpr int sqrMagnitude() const { return x * x + y * y + z * z; }

    // The subtraction is still done in int, so the difference on each axis must fit; only the
    // squaring is widened.
    static float Distance(const Vector3Int& a, const Vector3Int& b) { return (a - b).magnitude(); }
    static constexpr Vector3Int Min(const Vector3Int& a, const Vector3Int& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3Int Max(const Vector3Int& a, const Vector3Int& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static constexpr Vector3Int Scale(const Vector3Int& a, const Vector3Int& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    // Works on this object and returns nothing, unlike Min and Max. Each axis is limited on its
    // own, with lo not above hi.
    constexpr void Clamp(const Vector3Int& lo, const Vector3Int& hi) {
        x = Mathf::Clamp(x, lo.x, hi.x);
        y = Mathf::Clamp(y, lo.y, hi.y);
        z = Mathf::Clamp(z, lo.z, hi.z);
    }
    static Vector3Int FloorToInt(const Vector3& v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
    static Vector3Int CeilToInt(const Vector3& v) {
        return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
    }
    static Vector3Int RoundToInt(const Vector3& v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }
};

}  // namespace Engine
