/*
 * Checks 4x4 transforms against results worked out by other means, mainly quaternion and vector
 * arithmetic. A shared table of position, rotation and scale drives the main test, which builds a
 * matrix, applies it to a point, inverts it and reads the parts back out. The remaining tests
 * cover singular input, multiplication order, the projection's clip range and LookAt. Matrices act
 * on column vectors, so the rightmost factor of a product is applied first.
 */
#include "engine/math/matrix4x4.h"

#include <gtest/gtest.h>

#include "tests/engine/math/math_test_helpers.h"

using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Vector3;
using Engine::Vector4;
using MathTest::Near;

namespace {

// Compares each element with 1 on the diagonal and 0 elsewhere, using an absolute tolerance.
// Callers widen it when translations make rounding errors larger.
bool NearIdentity(const Matrix4x4& m, float tol) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (std::fabs(m(r, c) - (r == c ? 1.0f : 0.0f)) > tol) return false;
    return true;
}

// One transform to build; euler is in degrees.
struct TrsCase {
    Vector3 pos;
    Vector3 euler;
    Vector3 scale;
};

const TrsCase kTrs[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {0, 90, 0}, {2, 2, 2}},
    {{-5, 0.5f, 12}, {30, -45, 60}, {1, 3, 0.5f}},
    {{100, -20, 7}, {10, 200, 300}, {-1, 2, 4}},  // a mirror
};

TEST(Matrix4x4, TrsPlacesPointsAndItsInverseUndoesIt) {
    const Vector3 p{0.7f, -1.2f, 2.5f};
    for (const TrsCase& c : kTrs) {
        const Quaternion q = Quaternion::Euler(c.euler);
        const Matrix4x4 m = Matrix4x4::TRS(c.pos, q, c.scale);
        // The expected point is scaled first, then rotated, then moved. The uneven scales in the
        // table make a swap of scale and rotation visible.
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), c.pos + q * Vector3::Scale(c.scale, p), 1e-4f));
        // MultiplyPoint also divides by w, which is 1 for a matrix without projection, so both
        // must agree.
        EXPECT_TRUE(Near(m.MultiplyPoint(p), m.MultiplyPoint3x4(p), 1e-4f));
        // A direction takes scale and rotation but no translation.
        EXPECT_TRUE(Near(m.MultiplyVector(p), q * Vector3::Scale(c.scale, p), 1e-4f));
        const Matrix4x4 inv = m.inverse();
        // Both orders are checked, since rounding can differ between them.
        EXPECT_TRUE(NearIdentity(m * inv, 1e-5f));
        EXPECT_TRUE(NearIdentity(inv * m, 1e-5f));
        EXPECT_TRUE(Near(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-4f));
        // Rotation and translation leave the determinant alone, so it is the product of the
        // scales: -1 * 2 * 4 = -8 for the mirror row.
        EXPECT_NEAR(m.determinant(), c.scale.x * c.scale.y * c.scale.z, 1e-4f);
        // A mirrored matrix holds no pure rotation equal to q, so the comparison only makes sense
        // for a positive x scale.
        if (c.scale.x > 0) {
            EXPECT_TRUE(MathTest::SameRotation(m.rotation(), q, 0.01f));
        }
        // The sign of a mirrored axis is not reported: -1 comes back as 1.
        EXPECT_TRUE(Near(m.lossyScale(), {std::fabs(c.scale.x), c.scale.y, c.scale.z}, 1e-5f));
    }
}

TEST(Matrix4x4, SingularInverseIsZeroAndTransposeSwaps) {
    // A zero scale flattens space and cannot be undone. The inverse is then the zero matrix, not a
    // matrix of infinities.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero());
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).determinant(), 0.0f);
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 1, 1});
    const Matrix4x4 t = m.transpose();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(t(r, c), m(c, r));
    EXPECT_EQ(t.transpose(), m);
    // A pure rotation's inverse is its transpose.
    const Matrix4x4 rot = Matrix4x4::Rotate(Quaternion::Euler(10, 20, 30));
    EXPECT_TRUE(NearIdentity(rot * rot.transpose(), 1e-6f));
    EXPECT_TRUE(Matrix4x4::identity().isIdentity());
}

TEST(Matrix4x4, ProductComposesRightToLeft) {
    const Matrix4x4 t = Matrix4x4::Translate({1, 0, 0});
    const Matrix4x4 r = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0));
    // Rotate first, then translate: forward -> right -> right + (1, 0, 0).
    EXPECT_TRUE(Near((t * r).MultiplyPoint3x4(Vector3::forward()), {2, 0, 0}, 1e-6f));
    // Here the move comes first: forward becomes (1, 0, 1), and the quarter turn sends its z part
    // to right and its x part to back, giving (1, 0, -1).
    EXPECT_TRUE(Near((r * t).MultiplyPoint3x4(Vector3::forward()), {1, 0, -1}, 1e-6f));
    // Only a w of 1 picks up the translation.
    const Vector4 h = t * Vector4(0, 0, 0, 1);
    EXPECT_EQ(h, Vector4(1, 0, 0, 1));
}

TEST(Matrix4x4, PerspectiveMapsNearAndFarToClipEnds) {
    // The camera looks along negative z, and 60 is the full vertical angle in degrees. After the
    // divide by w, depth runs from -1 at the near plane to 1 at the far plane.
    const Matrix4x4 p = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -0.3f}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -1000}).z, 1.0f, 1e-4f);
    // A point on the top edge of the view at distance 10.
    const float top = 10 * std::tan(30 * Engine::Mathf::Deg2Rad);
    EXPECT_NEAR(p.MultiplyPoint({0, top, -10}).y, 1.0f, 1e-5f);
}

TEST(Matrix4x4, LookAtPlacesAnObjectFacingTheTarget) {
    const Matrix4x4 m = Matrix4x4::LookAt({1, 2, 3}, {1, 2, 10}, Vector3::up());
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::zero()), {1, 2, 3}));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward()), Vector3::forward()));
    // The target is 5 units away, so this also shows that the direction is normalized before it
    // becomes an axis.
    const Matrix4x4 side = Matrix4x4::LookAt({0, 0, 0}, {5, 0, 0}, Vector3::up());
    EXPECT_TRUE(Near(side.MultiplyVector(Vector3::forward()), Vector3::right(), 1e-6f));
}

}  // namespace
