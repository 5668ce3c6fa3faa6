/*
 * Provides plane vector arithmetic as a plain value type, with Mathf supplying the scalar helpers.
 * Most operations return a new vector; the compound assignments and Normalize change the object
 * itself. Lengths are compared squared where possible, so the square root is taken only when a
 * direction has to be scaled. SmoothDamp is the one operation that carries state from call to
 * call, in a velocity the caller owns.
 */
#pragma once
#include <cmath>

#include "engine/math/mathf.h"

namespace Engine {

// A point or direction in the plane (UI positions, aim input, ranges stored as x..y).
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    // Min with this value yields the other operand, so it can seed a running minimum;
    // negativeInfinity() does the same for Max.
    static constexpr Vector2 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity}; }
    static constexpr Vector2 negativeInfinity() { return {Mathf::NegativeInfinity, Mathf::NegativeInfinity}; }

    // Index 0 reads x and any other index reads y; the result is a copy, so it cannot be assigned
    // through.
    constexpr float operator[](int i) const { return i == 0 ? x : y; }
    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    // Componentwise like Scale, not a dot product.
    constexpr Vector2 operator*(const Vector2& o) const { return {x * o.x, y * o.y}; }
    constexpr Vector2 operator/(const Vector2& o) const { return {x / o.x, y / o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(const Vector2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(const Vector2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
    // Exact comparison; use Approximately where a tolerance matters.
    constexpr bool operator==(const Vector2& o) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Unit length, or zero when shorter than 1e-5.
    Vector2 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? *this / m : zero();
    }
    void Normalize() { *this = normalized(); }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // t outside 0..1 extrapolates: from (0, 0) to (10, 20), t = 1.5 gives (15, 30).
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
        const Vector2 d = target - current;
        const float sq = d.sqrMagnitude();
        // Landing on the target when it is within reach prevents overshoot, and the zero test
        // keeps the division below from seeing a zero length. From (0, 0) to (3, 4) a delta of 2
        // gives (1.2, 1.6); a negative delta skips the reach test and moves away.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta))
            return target;
        return current + d / std::sqrt(sq) * maxDistanceDelta;
    }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        const float sq = v.sqrMagnitude();
        // Scales both components alike, so the direction is kept: (3, 4) limited to 2.5 becomes
        // (1.5, 2).
        if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
        return v;
    }
    // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
    static float Angle(const Vector2& from, const Vector2& to) {
        const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the cosine of parallel vectors just past 1, where acos would return
        // NaN, hence the clamp.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Angle in degrees, positive when to is counter-clockwise from from.
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        // The sign comes from the 2-D cross product: (1, 0) to (0, 1) gives 1 and so +90, the
        // reverse gives -90.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    // A quarter turn counter-clockwise: (1, 0) becomes (0, 1).
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    static constexpr Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
        // Expects a unit normal. Direction (1, -1) on normal (0, 1) gives f = 2 and the result (1,
        // 1).
        const float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y};
    }
    // Componentwise critically damped step, limited to maxSpeed; see Mathf::SmoothDamp.
    static Vector2 SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime) {
        // The negated test also catches a NaN deltaTime; currentVelocity is left untouched.
        // Otherwise the caller must pass the same velocity variable back on the next call.
        if (!(deltaTime > 0.0f)) return current;
        // The floor keeps omega finite when smoothTime is 0.
        smoothTime = Mathf::Max(0.0001f, smoothTime);
        const float omega = 2.0f / smoothTime;
        const float x = omega * deltaTime;
        // Approximates e^-x without calling exp: x = 1 gives about 0.368.
        const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        Vector2 change = current - target;
        const Vector2 originalTo = target;
        const float maxChange = maxSpeed * smoothTime;
        const float sq = change.sqrMagnitude();
        // Limits the length of the whole offset rather than each axis, so the motion still heads
        // straight for the target.
        if (sq > maxChange * maxChange) change = change / std::sqrt(sq) * maxChange;
        target = current - change;
        const Vector2 temp = (currentVelocity + change * omega) * deltaTime;
        currentVelocity = (currentVelocity - temp * omega) * exp;
        Vector2 output = target + (change + temp) * exp;
        // A positive dot product means the step went past the real target, saved before target was
        // overwritten. Snapping there and clearing the velocity prevents oscillation.
        if (Dot(originalTo - current, output - originalTo) > 0.0f) {
            output = originalTo;
            currentVelocity = zero();
        }
        return output;
    }
};

constexpr Vector2 operator*(float s, const Vector2& v) {
    return v * s;
}

}  // namespace Engine
