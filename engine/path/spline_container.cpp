/*
 * Evaluates cubic Hermite curves through knots and exposes them in world space. A Spline maps t to
 * a span and a fraction of it, fetches knots and tangents by index, and blends them;
 * SplineContainer picks the spline by index and carries the result through its transform. Edits
 * that take effect, and reads through Visit, raise changed_.
 */
#include "engine/path/spline_container.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/serialization/field_visitor.h"

namespace Engine {

int Spline::SpanCount() const {
    const int n = static_cast<int>(Knots.size());
    if (n < 2) return 0;
    return Closed ? n : n - 1;
}

// Needs at least one knot. Closed curves wrap the index, and the second modulo handles negatives:
// with 4 knots, -1 becomes 3. Open curves clamp to the end knots.
Vector3 Spline::KnotAt(int index) const {
    const int n = static_cast<int>(Knots.size());
    if (Closed) return Knots[static_cast<size_t>(((index % n) + n) % n)];
    return Knots[static_cast<size_t>(std::clamp(index, 0, n - 1))];
}

// Needs two knots. The ends of an open curve have a single neighbour and use the whole chord to
// it; other knots, and every knot of a closed curve, use half the chord between neighbours, with
// KnotAt wrapping the index.
Vector3 Spline::TangentAt(int index) const {
    const int n = static_cast<int>(Knots.size());
    if (!Closed && index <= 0) return KnotAt(1) - KnotAt(0);
    if (!Closed && index >= n - 1) return KnotAt(n - 1) - KnotAt(n - 2);
    return (KnotAt(index + 1) - KnotAt(index - 1)) * 0.5f;
}

bool Spline::Evaluate(float t, Vector3& position, Vector3& tangent) const {
    if (Knots.empty()) return false;
    if (Knots.size() == 1) {
        position = Knots.front();
        tangent = {};
        return true;
    }
    const int spans = SpanCount();
    // With 4 knots on an open curve there are 3 spans, so t = 0.5 gives u = 1.5, span 1 and s =
    // 0.5. A non-finite t evaluates the start.
    const float u = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) * static_cast<float>(spans) : 0.0f;
    // At t = 1, u equals spans; the cap keeps k on the last span with s = 1 instead of stepping
    // past it.
    const int k = std::min(static_cast<int>(std::floor(u)), spans - 1);
    const float s = u - static_cast<float>(k);
    const Vector3 p0 = KnotAt(k);
    const Vector3 p1 = KnotAt(k + 1);
    const Vector3 m0 = TangentAt(k);
    const Vector3 m1 = TangentAt(k + 1);
    // Cubic Hermite basis and its derivative.
    const float s2 = s * s;
    const float s3 = s2 * s;
    // The weights give p0 at s = 0 and p1 at s = 1. At s = 0.5 they are 0.5 for each knot, 0.125
    // for m0 and -0.125 for m1.
    position = p0 * (2 * s3 - 3 * s2 + 1) + m0 * (s3 - 2 * s2 + s) + p1 * (-2 * s3 + 3 * s2) + m1 * (s3 - s2);
    const Vector3 d = p0 * (6 * s2 - 6 * s) + m0 * (3 * s2 - 4 * s + 1) + p1 * (-6 * s2 + 6 * s) + m1 * (3 * s2 - 2 * s);
    // Per unit of t over the whole curve.
    tangent = d * static_cast<float>(spans);
    return true;
}

bool Spline::Evaluate(float t, Vector3& position, Vector3& tangent, Vector3& up) const {
    if (!Evaluate(t, position, tangent)) return false;
    const Vector3 forward = tangent.normalized();
    Vector3 side = Vector3::Cross(Vector3::up(), forward);
    // The squared length is the squared sine of the angle to world up, so this catches tangents
    // within about 0.06 degrees of vertical, where the cross product no longer gives a usable
    // side. A zero tangent fails this second try too and gets world up.
    if (side.sqrMagnitude() < 1e-6f) side = Vector3::Cross(Vector3::forward(), forward);
    up = side.sqrMagnitude() < 1e-6f ? Vector3::up() : Vector3::Cross(forward, side.normalized()).normalized();
    return true;
}

void Spline::Visit(FieldVisitor& v) {
    v.Field("knots", Knots);
    v.Field("closed", Closed);
}

void SplineContainer::SetSplines(std::vector<Spline> splines) {
    splines_ = std::move(splines);
    changed_.Invoke();
}

// An index out of range is ignored and raises no event.
void SplineContainer::SetKnot(int spline, int knot, const Vector3& localPosition) {
    if (spline < 0 || spline >= static_cast<int>(splines_.size())) return;
    std::vector<Vector3>& knots = splines_[static_cast<size_t>(spline)].Knots;
    if (knot < 0 || knot >= static_cast<int>(knots.size())) return;
    knots[static_cast<size_t>(knot)] = localPosition;
    changed_.Invoke();
}

void SplineContainer::AddKnot(int spline, const Vector3& localPosition) {
    if (spline < 0) return;
    // Naming a spline past the end creates it and any before it: with one spline, index 3 grows
    // the list to four, and the splines at 1 and 2 stay without knots, so evaluating them returns
    // false.
    if (spline >= static_cast<int>(splines_.size())) splines_.resize(static_cast<size_t>(spline) + 1);
    splines_[static_cast<size_t>(spline)].Knots.push_back(localPosition);
    changed_.Invoke();
}

bool SplineContainer::EvaluatePosition(int spline, float t, Vector3& position) const {
    Vector3 tangent;
    Vector3 up;
    return Evaluate(spline, t, position, tangent, up);
}

bool SplineContainer::Evaluate(int spline, float t, Vector3& position, Vector3& tangent, Vector3& up) const {
    if (spline < 0 || spline >= static_cast<int>(splines_.size())) return false;
    // Local results are held here so that the caller's outputs stay untouched when this returns
    // false.
    Vector3 p;
    Vector3 d;
    Vector3 u;
    if (!splines_[static_cast<size_t>(spline)].Evaluate(t, p, d, u)) return false;
    const Transform& own = transform();
    position = own.TransformPoint(p);
    tangent = own.TransformVector(d);
    up = own.TransformDirection(u);
    return true;
}

void SplineContainer::Visit(FieldVisitor& v) {
    v.Field("splines", splines_);
    // Reading replaces the splines without going through the setters, so listeners are told here;
    // writing changes nothing.
    if (v.IsReading()) changed_.Invoke();
}

}  // namespace Engine
