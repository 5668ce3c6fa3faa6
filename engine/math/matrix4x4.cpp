/*
 * Multiplies, inverts, takes apart and builds 4x4 float matrices for column vectors. Products and
 * point transforms work directly in float, while determinant and inverse widen the elements to
 * double and share one cofactor routine. TRS is the common builder for placements, and LookAt goes
 * through it; rotation and lossyScale read such a matrix back from its axis columns. Perspective
 * and Ortho fill in projection terms element by element, and their results need MultiplyPoint or a
 * Vector4 product where w matters.
 */
#include "engine/math/matrix4x4.h"

#include <cmath>

namespace Engine {

// The product applies o first, then this matrix. It is built in r, so m = m * m reads unchanged
// operands.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += (*this)(row, k) * o(k, col);
            r(row, col) = s;
        }
    return r;
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
    const auto row = [&](int r) {
        return (*this)(r, 0) * v.x + (*this)(r, 1) * v.y + (*this)(r, 2) * v.z + (*this)(r, 3) * v.w;
    };
    return {row(0), row(1), row(2), row(3)};
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    // For a TRS matrix w is 1 and the result matches MultiplyPoint3x4. For a Perspective matrix w
    // is -p.z, and dividing by it is what makes distant points draw together.
    const Vector4 h = *this * Vector4(p, 1.0f);
    const float inv = 1.0f / h.w;
    return {h.x * inv, h.y * inv, h.z * inv};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    const auto& m = *this;
    return {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
            m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
            m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3)};
}

// Scale still applies, so a unit direction can come back with another length.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    const auto& m = *this;
    return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z, m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z,
            m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z};
}

namespace {

// Cofactor expansion in double; a[] is column-major like the matrix.
double Determinant(const std::array<double, 16>& a, std::array<double, 16>* adjugate) {
    std::array<double, 16> inv{};
    // These four entries are the first row of the adjugate, that is, the cofactors of the matrix's
    // first column a[0..3]. Multiplied pairwise with that column they give the determinant.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    const double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // A caller that wants just the determinant skips the other twelve cofactors.
    if (!adjugate) return det;
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    *adjugate = inv;
    return det;
}

// Cofactors subtract products of similar size, so widening first keeps digits that float would
// lose.
std::array<double, 16> ToDouble(const Matrix4x4& m) {
    std::array<double, 16> a{};
    for (int i = 0; i < 16; ++i) a[static_cast<size_t>(i)] = m[i];
    return a;
}

}  // namespace

float Matrix4x4::determinant() const {
    return static_cast<float>(Determinant(ToDouble(*this), nullptr));
}

Matrix4x4 Matrix4x4::inverse() const {
    std::array<double, 16> adj{};
    const double det = Determinant(ToDouble(*this), &adj);
    // Only an exact 0 counts as singular, such as a TRS with a zero scale on one axis; a tiny
    // determinant still gives a matrix with huge elements. The second test catches infinite or NaN
    // input.
    if (det == 0.0 || !std::isfinite(det)) return zero();
    Matrix4x4 r;
    // The adjugate is already transposed, so a plain division finishes the job. For Scale(2, 2, 2)
    // the determinant is 8 and the first diagonal entry is 4 / 8 = 0.5.
    for (size_t i = 0; i < 16; ++i) r.m_[i] = static_cast<float>(adj[i] / det);
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    // A separate result is needed because writing in place would overwrite elements still to be
    // read. For a pure rotation the transpose is also the inverse.
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
    return r;
}

Quaternion Matrix4x4::rotation() const {
    // Column 2 is the forward axis and column 1 the up axis. LookRotation normalizes them and
    // derives the right axis itself, so positive scale drops out; a z scale too close to 0 gives
    // the identity.
    const Vector4 f = GetColumn(2), u = GetColumn(1);
    return Quaternion::LookRotation(Vector3(f.x, f.y, f.z), Vector3(u.x, u.y, u.z));
}

Vector3 Matrix4x4::lossyScale() const {
    // Lengths carry no sign, so a mirroring scale of (-2, 1, 1) reads back as (2, 1, 1).
    const auto len = [&](int c) { return Vector3((*this)(0, c), (*this)(1, c), (*this)(2, c)).magnitude(); };
    return {len(0), len(1), len(2)};
}

// Expects q to have unit length, as nothing here normalizes it. Each axis column of the rotation
// is multiplied by its own scale factor, which applies scale before rotation. A quarter turn about
// z has zz = wz = 1, so column 0 is (0, s.x, 0): x turns into y.
Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& q, const Vector3& s) {
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {{(1.0f - (yy + zz)) * s.x, (xy + wz) * s.x, (xz - wy) * s.x, 0.0f},
            {(xy - wz) * s.y, (1.0f - (xx + zz)) * s.y, (yz + wx) * s.y, 0.0f},
            {(xz + wy) * s.z, (yz - wx) * s.z, (1.0f - (xx + yy)) * s.z, 0.0f},
            {pos.x, pos.y, pos.z, 1.0f}};
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    const float cot = 1.0f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
    const float dz = zNear - zFar;
    // Starting from zeros matters: r(3, 3) must stay 0 so that w is exactly -z. With near 1 and
    // far 3 the depth terms are -2 and -3, so z = -1 maps to (2 - 3) / 1 = -1 and z = -3 to (6 -
    // 3) / 3 = 1.
    Matrix4x4 r;
    r(0, 0) = cot / aspect;
    r(1, 1) = cot;
    r(2, 2) = (zFar + zNear) / dz;
    r(2, 3) = 2.0f * zNear * zFar / dz;
    r(3, 2) = -1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    // The identity start keeps w at 1, so there is no perspective. Each pair of bounds must differ
    // because the difference is a divisor. With left 0 and right 10, x is scaled by 0.2 and moved
    // by -1, giving -1..1.
    Matrix4x4 r = identity();
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

// When from equals to there is no direction to face and the rotation is the identity. The
// projections above look down -z while this aims +z, so its inverse alone does not serve as their
// view matrix.
Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

}  // namespace Engine
