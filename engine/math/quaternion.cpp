/*
 * Builds, converts and blends rotations held as quaternions. Most routines widen their input to
 * double, compute an unnormalized result and pass it through ToFloatNormalized, which is the one
 * place where length is corrected and rounding to float happens. LookRotation and FromToRotation
 * share the vector helpers, and FromTo also serves LookRotation when the up direction is of no
 * use. A quaternion and its negation stand for the same rotation, so the blending and angle
 * routines check the sign of the dot product first.
 */
#include "engine/math/quaternion.h"

namespace Engine {

namespace {

// Rotation work is done in double and rounded once, so round trips stay tight in float.
struct QuatD {
    double x, y, z, w;
};

// As with matrices, the product applies b first and then a.
QuatD Mul(const QuatD& a, const QuatD& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quaternion ToFloatNormalized(QuatD q) {
    const double m = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // A quaternion this short has no usable direction, so the division is avoided and no rotation
    // is returned.
    if (m < 1e-12) return Quaternion::identity();
    return {static_cast<float>(q.x / m), static_cast<float>(q.y / m), static_cast<float>(q.z / m),
            static_cast<float>(q.w / m)};
}

struct Vec3D {
    double x, y, z;
};

Vec3D ToD(const Vector3& v) {
    return {v.x, v.y, v.z};
}
double Dot(const Vec3D& a, const Vec3D& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3D Cross(const Vec3D& a, const Vec3D& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(const Vec3D& v) {
    return std::sqrt(Dot(v, v));
}
Vec3D Scaled(const Vec3D& v, double s) {
    return {v.x * s, v.y * s, v.z * s};
}

// The rotation taking the unit axes onto an orthonormal basis (Shepperd's method).
QuatD FromBasis(const Vec3D& r, const Vec3D& u, const Vec3D& f) {
    const double m00 = r.x, m10 = r.y, m20 = r.z;
    const double m01 = u.x, m11 = u.y, m21 = u.z;
    const double m02 = f.x, m12 = f.y, m22 = f.z;
    const double trace = m00 + m11 + m22;
    // The identity has trace 3, so s is 0.25 and w is 0.25 / 0.25 = 1.
    if (trace > 0.0) {
        const double s = 0.5 / std::sqrt(trace + 1.0);
        return {(m21 - m12) * s, (m02 - m20) * s, (m10 - m01) * s, 0.25 / s};
    }
    // Here w is small, so the largest diagonal element picks x, y or z as the divisor. A half turn
    // about x has diagonal (1, -1, -1): s is 4 and x comes out as 1.
    if (m00 > m11 && m00 > m22) {
        const double s = 2.0 * std::sqrt(1.0 + m00 - m11 - m22);
        return {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    }
    if (m11 > m22) {
        const double s = 2.0 * std::sqrt(1.0 + m11 - m00 - m22);
        return {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
    }
    const double s = 2.0 * std::sqrt(1.0 + m22 - m00 - m11);
    return {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
}

// The result is not normalized in general; callers pass it to ToFloatNormalized. A zero-length
// input gives the identity.
QuatD FromTo(Vec3D f, Vec3D t) {
    const double fl = Length(f), tl = Length(t);
    if (fl < 1e-12 || tl < 1e-12) return {0, 0, 0, 1};
    f = Scaled(f, 1.0 / fl);
    t = Scaled(t, 1.0 / tl);
    const double d = Dot(f, t);
    // Near opposite directions both the cross product and 1 + d approach 0, leaving no axis to
    // normalize.
    if (d < -1.0 + 1e-12) {
        // Opposite: half a turn about any axis perpendicular to from.
        Vec3D axis = Cross(f, std::fabs(f.x) < 0.9 ? Vec3D{1, 0, 0} : Vec3D{0, 1, 0});
        // The helper axis was chosen not to be nearly parallel to f, so this length is well away
        // from 0.
        axis = Scaled(axis, 1.0 / Length(axis));
        return {axis.x, axis.y, axis.z, 0.0};
    }
    const Vec3D c = Cross(f, t);
    // Cross product and 1 + d are the half-angle quaternion times a common factor, so no
    // trigonometry is needed. From x to y this is (0, 0, 1, 1), which normalizes to a quarter turn
    // about z.
    return {c.x, c.y, c.z, 1.0 + d};
}

// Degrees wrapped into [0, 360) after rounding to float.
float WrapDegrees(double deg) {
    // fmod leaves a value in (-360, 360), so one addition is enough.
    deg = std::fmod(deg, 360.0);
    if (deg < 0.0) deg += 360.0;
    const float f = static_cast<float>(deg) + 0.0f;  // + 0 turns -0 into 0
    // A tiny negative angle becomes just under 360 in double and can round up to 360 in float; it
    // must then read as 0.
    return f >= 360.0f ? 0.0f : f;
}

constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // A quaternion stores the sine and cosine of half the angle.
    const double hx = xDeg * kDeg2Rad * 0.5, hy = yDeg * kDeg2Rad * 0.5, hz = zDeg * kDeg2Rad * 0.5;
    const QuatD qx{std::sin(hx), 0, 0, std::cos(hx)};
    const QuatD qy{0, std::sin(hy), 0, std::cos(hy)};
    const QuatD qz{0, 0, std::sin(hz), std::cos(hz)};
    // z first, then x, then y: the rightmost factor applies first.
    return ToFloatNormalized(Mul(Mul(qy, qx), qz));
}

Vector3 Quaternion::eulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    const double m = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (m < 1e-12) return Vector3::zero();
    // The matrix formulas below hold only for unit length.
    qx /= m, qy /= m, qz /= m, qw /= m;
    // The rotation matrix R = Ry * Rx * Rz.
    const double r00 = 1.0 - 2.0 * (qy * qy + qz * qz), r01 = 2.0 * (qx * qy - qw * qz);
    const double r02 = 2.0 * (qx * qz + qw * qy), r12 = 2.0 * (qy * qz - qw * qx);
    const double r20 = 2.0 * (qx * qz - qw * qy), r21 = 2.0 * (qy * qz + qw * qx);
    const double r22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    // y from the forward column; at gimbal lock (forward straight up or down) y and z turn
    // about the same axis, so y takes the whole turn and z comes out 0.
    const double ay = std::hypot(r02, r22) > 1e-6 ? std::atan2(r02, r22) : std::atan2(-r20, r00);
    // Undo y, leaving Rx * Rz, and read x and z from that: the three angles then always
    // rebuild this rotation, even when y was poorly conditioned near the lock.
    const double cy = std::cos(ay), sy = std::sin(ay);
    // These are elements of Rx * Rz. A turn about y leaves row 1 alone, so r12 can be used below
    // without correction.
    const double p00 = cy * r00 - sy * r20, p01 = cy * r01 - sy * r21, p22 = sy * r02 + cy * r22;
    const double ax = std::atan2(-r12, p22);
    const double az = std::atan2(-p01, p00);
    // Away from the lock x lies within 90 degrees of 0, so input angles need not come back
    // unchanged: Euler(100, 0, 0) reads as (80, 180, 180), the same rotation.
    return {WrapDegrees(ax * kRad2Deg), WrapDegrees(ay * kRad2Deg), WrapDegrees(az * kRad2Deg)};
}

Quaternion Quaternion::AngleAxis(float angleDeg, const Vector3& axis) {
    const Vec3D a = ToD(axis);
    const double len = Length(a);
    if (len < 1e-12) return identity();
    const double h = angleDeg * kDeg2Rad * 0.5;
    // Dividing by len here normalizes the axis, so callers may pass one of another length.
    const double s = std::sin(h) / len;
    return ToFloatNormalized({a.x * s, a.y * s, a.z * s, std::cos(h)});
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
    const Quaternion q = normalized();
    // Rounding can leave w slightly beyond 1, where acos would give NaN.
    const double qw = std::clamp(static_cast<double>(q.w), -1.0, 1.0);
    // The angle runs from 0 to 360, since a negative w is kept: w = -0.5 gives 240.
    angleDeg = static_cast<float>(2.0 * std::acos(qw) * kRad2Deg);
    const double s = std::sqrt(1.0 - qw * qw);
    // With no turn, or a full one, the vector part vanishes and the axis is arbitrary; right is
    // returned so that it still has unit length.
    if (s < 1e-7) {
        axis = Vector3::right();
        return;
    }
    axis = Vector3(static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vec3D f = ToD(forward);
    const double fl = Length(f);
    if (fl < 1e-5) return identity();
    f = Scaled(f, 1.0 / fl);
    Vec3D r = Cross(ToD(up), f);
    const double rl = Length(r);
    // up is zero or parallel to forward, so it cannot fix the roll; the shortest turn from +z is
    // used instead.
    if (rl < 1e-6) return ToFloatNormalized(FromTo({0, 0, 1}, f));
    r = Scaled(r, 1.0 / rl);
    // up is only a hint: the true up axis is rebuilt perpendicular to forward, and has unit length
    // because f and r do.
    const Vec3D u = Cross(f, r);
    return ToFloatNormalized(FromBasis(r, u, f));
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    return ToFloatNormalized(FromTo(ToD(from), ToD(to)));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    QuatD qa{a.x, a.y, a.z, a.w}, qb{b.x, b.y, b.z, b.w};
    double d = qa.x * qb.x + qa.y * qb.y + qa.z * qb.z + qa.w * qb.w;
    // Negating b keeps its rotation but makes the blend take the shorter way round.
    if (d < 0.0) {
        qb = {-qb.x, -qb.y, -qb.z, -qb.w};
        d = -d;
    }
    double wa, wb;
    // For rotations within about half a degree sin(theta) is close to 0, so linear weights replace
    // the division; normalizing at the end corrects the length.
    if (d > 0.99999) {
        wa = 1.0 - t;
        wb = t;
    } else {
        const double theta = std::acos(std::min(d, 1.0));
        const double s = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return ToFloatNormalized(
        {qa.x * wa + qb.x * wb, qa.y * wa + qb.y * wb, qa.z * wa + qb.z * wb, qa.w * wa + qb.w * wb});
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // The sign picks the shorter way, as in SlerpUnclamped. Blending the components directly
    // avoids trigonometry, but the turning speed is not constant over t.
    const double sign = Dot(a, b) < 0.0f ? -1.0 : 1.0;
    const double ta = 1.0 - t, tb = t * sign;
    return ToFloatNormalized(
        {a.x * ta + b.x * tb, a.y * ta + b.y * tb, a.z * ta + b.z * tb, a.w * ta + b.w * tb});
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value makes q and -q count as equal and limits the result to 0..180 degrees;
    // the upper bound keeps acos in its domain.
    const float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    return IsEqualUsingDot(d) ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Angle returns an exact 0 for rotations it treats as equal, and that must not reach the
    // division below.
    if (angle == 0.0f) return to;
    // The cap at 1 stops the turn at to. With 90 degrees to go and a step of 30, t is 1/3; a
    // negative step gives a negative t and turns away.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace Engine
