/*
 * Provides exact integer vector arithmetic for grid work. Going to Vector2 is implicit, while
 * coming back requires choosing FloorToInt, CeilToInt or RoundToInt, so the rounding is visible at
 * the call site. Apart from the compound assignments and Clamp, the operations leave their
 * operands unchanged.
 */
#pragma once
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/vector2.h"

namespace Engine {

// A point on an integer grid, or an integer range stored as x..y (counts, tile positions).
struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}

    static constexpr Vector2Int zero() { return {0, 0}; }
    static constexpr Vector2Int one() { return {1, 1}; }
    static constexpr Vector2Int up() { return {0, 1}; }
    static constexpr Vector2Int down() { return {0, -1}; }
    static constexpr Vector2Int right() { return {1, 0}; }
    static constexpr Vector2Int left() { return {-1, 0}; }

    // Widening to a float vector is always safe, so it is implicit.
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    constexpr int operator[](int i) const { return i == 0 ? x : y; }
    constexpr Vector2Int operator+(const Vector2Int& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2Int operator-(const Vector2Int& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2Int operator*(const Vector2Int& o) const { return {x * o.x, y * o.y}; }
    constexpr Vector2Int operator-() const { return {-x, -y}; }
    // The factor is an int; to scale by a fraction, convert to Vector2 first.
    constexpr Vector2Int operator*(int s) const { return {x * s, y * s}; }
    // Integer division truncates towards zero; dividing by zero is a programming error.
    constexpr Vector2Int operator/(int s) const { return {x / s, y / s}; }
    constexpr Vector2Int& operator+=(const Vector2Int& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2Int& operator-=(const Vector2Int& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vector2Int& o) const = default;

    float magnitude() const {
        // Squaring in double avoids int overflow: 50000 * 50000 is 2,500,000,000, beyond a 32-bit
        // int.
        return static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y));
    }
    // Stays in int, so the sum must fit: (30000, 30000) gives 1,800,000,000, which still does.
    constexpr int sqrMagnitude() const { return x * x + y * y; }

    // The subtraction is done in int before magnitude() widens, so the componentwise difference
    // must itself fit.
    static float Distance(const Vector2Int& a, const Vector2Int& b) { return (a - b).magnitude(); }
    static constexpr Vector2Int Min(const Vector2Int& a, const Vector2Int& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2Int Max(const Vector2Int& a, const Vector2Int& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    static constexpr Vector2Int Scale(const Vector2Int& a, const Vector2Int& b) {
        return {a.x * b.x, a.y * b.y};
    }
    // Changes this vector in place and returns nothing, unlike Min and Max. Each component of lo
    // should not exceed that of hi.
    constexpr void Clamp(const Vector2Int& lo, const Vector2Int& hi) {
        x = Mathf::Clamp(x, lo.x, hi.x);
        y = Mathf::Clamp(y, lo.y, hi.y);
    }
    // Rounds towards negative infinity, so cells stay evenly sized across zero: -0.5 maps to -1,
    // where a cast to int would give 0.
    static Vector2Int FloorToInt(const Vector2& v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)};
    }
    // Rounds towards positive infinity: 1.2 becomes 2 and -1.5 becomes -1.
    static Vector2Int CeilToInt(const Vector2& v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
    static Vector2Int RoundToInt(const Vector2& v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)};
    }
};

}  // namespace Engine
