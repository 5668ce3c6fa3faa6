/*
 * Backs the math tests with text output and tolerant comparison of vectors, colors and
 * quaternions. The Str overloads turn a value into a parenthesized component list, and the
 * comparison functions put both lists into a failed AssertionResult, so an EXPECT_TRUE around them
 * prints the values and not just "false". Vectors and colors are compared component by component.
 * Quaternions are compared by the angle between the rotations they stand for, because their
 * components can differ while the rotation is the same.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

// Tolerant comparisons of math values with readable failure messages.
namespace MathTest {

inline std::string Str(const Engine::Vector2& v) {
    std::ostringstream os;
    os << "(" << v.x << ", " << v.y << ")";
    return os.str();
}
inline std::string Str(const Engine::Vector3& v) {
    std::ostringstream os;
    os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return os.str();
}
inline std::string Str(const Engine::Quaternion& q) {
    std::ostringstream os;
    os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
    return os.str();
}
inline std::string Str(const Engine::Color& c) {
    std::ostringstream os;
    os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
    return os.str();
}

// The tolerance is absolute, inclusive and applied to each axis on its own, so callers working
// with large coordinates pass a wider one. A NaN component makes its comparison false and so ends
// in failure.
inline testing::AssertionResult Near(const Engine::Vector3& a, const Engine::Vector3& b, float tol = 1e-5f) {
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << Str(a) << " vs " << Str(b);
}

inline testing::AssertionResult Near(const Engine::Vector2& a, const Engine::Vector2& b, float tol = 1e-5f) {
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol) return testing::AssertionSuccess();
    return testing::AssertionFailure() << Str(a) << " vs " << Str(b);
}

inline testing::AssertionResult Near(const Engine::Color& a, const Engine::Color& b, float tol = 1e-5f) {
    if (std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol &&
        std::fabs(a.a - b.a) <= tol)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << Str(a) << " vs " << Str(b);
}

// Same rotation (q and -q included), within tolDeg degrees.
inline testing::AssertionResult SameRotation(const Engine::Quaternion& a, const Engine::Quaternion& b,
                                             float tolDeg = 0.01f) {
    // Angle of the relative rotation conj(a) * b, from atan2 so tiny angles stay accurate.
    const double ax = -a.x, ay = -a.y, az = -a.z, aw = a.w;
    // The terms are computed in double, so rounding here stays far below the tolerance being
    // tested.
    const double rx = aw * b.x + ax * b.w + ay * b.z - az * b.y;
    const double ry = aw * b.y + ay * b.w + az * b.x - ax * b.z;
    const double rz = aw * b.z + az * b.w + ax * b.y - ay * b.x;
    const double rw = aw * b.w - ax * b.x - ay * b.y - az * b.z;
    // Taking |rw| folds q and -q together and keeps the angle within 0 to 180 degrees. A common
    // scale on both atan2 arguments cancels, so slightly unnormalized inputs do not shift the
    // result.
    const double angle = 2.0 * std::atan2(std::sqrt(rx * rx + ry * ry + rz * rz), std::fabs(rw)) * 180.0 /
                         3.14159265358979323846;
    if (angle <= tolDeg) return testing::AssertionSuccess();
    return testing::AssertionFailure() << Str(a) << " vs " << Str(b) << " differ by " << angle << " degrees";
}

}  // namespace MathTest
