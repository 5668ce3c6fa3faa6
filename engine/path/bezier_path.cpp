/*
 * Keeps a chain of cubic Bezier segments and answers questions about it by distance travelled
 * instead of by curve parameter. The points run anchor, control, control, anchor, with
 * neighbouring segments sharing an anchor; a closed path leaves out the last anchor and wraps to
 * the first. Changing the points or the space ends in Rebuild, which samples the curve into
 * parallel tables of positions and running lengths. The distance queries wrap their input, locate
 * it in those tables and interpolate, so they see the curve only as finely as it was sampled.
 */
#include "engine/path/bezier_path.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Samples per segment for the arc-length table; routes are short, so this stays cheap and smooth.
constexpr int kSamplesPerSegment = 24;

// The four weights sum to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
Vector3 Cubic(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, float t) {
    const float u = 1.0f - t;
    return a * (u * u * u) + b * (3.0f * u * u * t) + c * (3.0f * u * t * t) + d * (t * t * t);
}

}  // namespace

BezierPath BezierPath::FromWaypoints(const std::vector<Vector3>& waypoints, bool closed, PathSpace space) {
    BezierPath path;
    // Set first, because SetWaypoints flattens its input by the current space.
    path.space_ = space;
    path.SetWaypoints(waypoints, closed);
    return path;
}

// Makes a curve through every waypoint: three open waypoints give 2 segments and 7 points, three
// closed ones give 3 segments and 9 points. A single waypoint is kept as a lone point, and an
// empty list clears the path.
void BezierPath::SetWaypoints(const std::vector<Vector3>& waypoints, bool closed) {
    std::vector<Vector3> anchors;
    anchors.reserve(waypoints.size());
    for (const Vector3& w : waypoints) anchors.push_back(Flatten(w));
    std::vector<Vector3> points;
    const size_t n = anchors.size();
    if (n >= 2) {
        // Catmull-Rom tangents: a control a third of the way along the neighbours' chord.
        auto neighbour = [&](size_t i, int step) -> Vector3 {
            // Signed, since the step before anchor 0 is -1. A closed path of 3 wraps that to (-1 +
            // 3) % 3 = 2, while an open one clamps it to 0, so its end tangents use just the one
            // adjacent waypoint.
            const long j = static_cast<long>(i) + step;
            if (closed) return anchors[static_cast<size_t>((j + static_cast<long>(n)) % static_cast<long>(n))];
            return anchors[static_cast<size_t>(std::clamp<long>(j, 0, static_cast<long>(n) - 1))];
        };
        const size_t segments = closed ? n : n - 1;
        for (size_t s = 0; s < segments; ++s) {
            const Vector3& a = anchors[s];
            const Vector3& d = anchors[(s + 1) % n];
            // With waypoints at 0, 3 and 6 on a line, the middle tangent is (6 - 0) / 6 = 1, which
            // puts its controls at 2 and 4.
            const Vector3 tangentA = (neighbour(s, 1) - neighbour(s, -1)) * (1.0f / 6.0f);
            const Vector3 tangentD = (neighbour(s + 1, 1) - neighbour(s + 1, -1)) * (1.0f / 6.0f);
            if (s == 0) points.push_back(a);
            points.push_back(a + tangentA);
            points.push_back(d - tangentD);
            // The closing segment ends on the first anchor, which is already stored, so it is not
            // added again.
            if (!closed || s + 1 < segments) points.push_back(d);
        }
    } else if (n == 1) {
        points.push_back(anchors[0]);
    }
    points_ = std::move(points);
    closed_ = closed && n >= 2;
    Rebuild();
}

// Trims surplus points from the end so that the count fits the layout: 6 open points become 4, and
// 8 closed ones become 6. Fewer than three points cannot be closed and are kept as an open path.
void BezierPath::SetPoints(std::vector<Vector3> points, bool closed) {
    for (Vector3& p : points) p = Flatten(p);
    const size_t size = points.size();
    if (closed && size >= 3) {
        points.resize(size - size % 3);
    } else {
        closed = false;
        if (size >= 1) points.resize(size - (size - 1) % 3);
    }
    points_ = std::move(points);
    closed_ = closed;
    Rebuild();
}

// Flattening discards a coordinate for good; going back to xyz does not restore it.
void BezierPath::SetSpace(PathSpace space) {
    space_ = space;
    for (Vector3& p : points_) p = Flatten(p);
    Rebuild();
}

void BezierPath::SetGlobalNormalsAngle(float degrees) {
    globalNormalsAngle_ = degrees;
    // The angle is not part of the sampled tables, so listeners are told without a rebuild.
    changed_.Invoke();
}

Vector3 BezierPath::Flatten(const Vector3& p) const {
    switch (space_) {
        case PathSpace::xy: return {p.x, p.y, 0.0f};
        case PathSpace::xz: return {p.x, 0.0f, p.z};
        case PathSpace::xyz: break;
    }
    return p;
}

// An open path of 7 points has (7 - 1) / 3 = 2 segments, a closed one of 9 has 3.
int BezierPath::NumSegments() const {
    if (points_.size() < 4) return 0;
    return static_cast<int>(closed_ ? points_.size() / 3 : (points_.size() - 1) / 3);
}

int BezierPath::NumAnchors() const {
    if (points_.empty()) return 0;
    return closed_ ? static_cast<int>(points_.size() / 3) : static_cast<int>((points_.size() + 2) / 3);
}

Vector3 BezierPath::EvaluateSegment(int segment, float t) const {
    const int segments = NumSegments();
    if (segments == 0) return points_.empty() ? Vector3::zero() : points_[0];
    segment = std::clamp(segment, 0, segments - 1);
    const size_t i = static_cast<size_t>(segment) * 3;
    const Vector3& a = points_[i];
    const Vector3& b = points_[i + 1];
    const Vector3& c = points_[i + 2];
    // The modulo matters for the closing segment: with 9 points, segment 2 starts at 6 and its end
    // index 9 wraps to 0.
    const Vector3& d = points_[(i + 3) % points_.size()];
    return Cubic(a, b, c, d, std::clamp(t, 0.0f, 1.0f));
}

// Samples each segment at 24 steps and adds up the straight lengths between samples, so 2 segments
// give 49 entries. samples_ and distances_ must stay equally long, and distances_ never decreases,
// which Locate's binary search needs.
void BezierPath::Rebuild() {
    samples_.clear();
    distances_.clear();
    length_ = 0.0f;
    const int segments = NumSegments();
    if (segments > 0) {
        samples_.push_back(EvaluateSegment(0, 0.0f));
        distances_.push_back(0.0f);
        // Starting at k = 1 avoids storing a shared anchor twice.
        for (int s = 0; s < segments; ++s)
            for (int k = 1; k <= kSamplesPerSegment; ++k) {
                const Vector3 p = EvaluateSegment(s, static_cast<float>(k) / kSamplesPerSegment);
                length_ += Vector3::Distance(samples_.back(), p);
                samples_.push_back(p);
                distances_.push_back(length_);
            }
    }
    // Raised last, so listeners that query the path get the new tables.
    changed_.Invoke();
}

// Maps any distance into 0 to length_. For length 10, Reverse turns 13 into 7 and -3 into 3, while
// Loop turns 13 into 3, -3 into 7 and 20 into 10. An empty path or a non-finite distance gives 0.
float BezierPath::Wrap(float distance, EndOfPathInstruction end) const {
    if (length_ <= 0.0f || !std::isfinite(distance)) return 0.0f;
    switch (end) {
        case EndOfPathInstruction::Stop: return std::clamp(distance, 0.0f, length_);
        case EndOfPathInstruction::Reverse: {
            const float period = 2.0f * length_;
            float d = std::fmod(distance, period);
            if (d < 0.0f) d += period;
            return d <= length_ ? d : period - d;
        }
        case EndOfPathInstruction::Loop: break;
    }
    float d = std::fmod(distance, length_);
    if (d < 0.0f) d += length_;
    // The end itself stays the end rather than jumping back to the start.
    if (d == 0.0f && distance > 0.0f) d = length_;
    return d;
}

// Finds the sample step holding the distance and how far along it lies. There must be at least two
// samples, or the clamp bounds would cross.
void BezierPath::Locate(float distance, size_t& index, float& fraction) const {
    const auto it = std::upper_bound(distances_.begin(), distances_.end(), distance);
    size_t next = static_cast<size_t>(it - distances_.begin());
    // At the full length the search runs off the end; the clamp brings it back to the last step,
    // with fraction 1.
    next = std::clamp<size_t>(next, 1, distances_.size() - 1);
    index = next - 1;
    const float span = distances_[next] - distances_[index];
    fraction = span > 0.0f ? std::clamp((distance - distances_[index]) / span, 0.0f, 1.0f) : 0.0f;
}

Vector3 BezierPath::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
    if (samples_.size() < 2) return points_.empty() ? Vector3::zero() : points_[0];
    size_t i = 0;
    float f = 0.0f;
    Locate(Wrap(distance, end), i, f);
    return Vector3::LerpUnclamped(samples_[i], samples_[i + 1], f);
}

Vector3 BezierPath::GetDirectionAtDistance(float distance, EndOfPathInstruction end) const {
    if (samples_.size() < 2) return Vector3::forward();
    size_t i = 0;
    float f = 0.0f;
    Locate(Wrap(distance, end), i, f);
    // Skip zero-length sample steps (coincident controls) to find a real direction.
    for (size_t k = i; k + 1 < samples_.size(); ++k) {
        const Vector3 d = samples_[k + 1] - samples_[k];
        if (d.sqrMagnitude() > 1e-12f) return d.normalized();
    }
    // Reached when only zero-length steps lie ahead, as at the end of a path; the last real step
    // behind then gives the direction.
    for (size_t k = i; k > 0; --k) {
        const Vector3 d = samples_[k] - samples_[k - 1];
        if (d.sqrMagnitude() > 1e-12f) return d.normalized();
    }
    return Vector3::forward();
}

Quaternion BezierPath::GetRotationAtDistance(float distance, EndOfPathInstruction end) const {
    const Vector3 forward = GetDirectionAtDistance(distance, end);
    // The up that faces world up (or +z for a path drawn in the xy plane), turned about the
    // direction by the normals angle less the 90 that keeps it upright.
    const Vector3 worldUp = space_ == PathSpace::xy ? Vector3::back() : Vector3::up();
    Vector3 up = worldUp;
    // An up vector parallel to the direction leaves the roll undefined, so a direction within
    // about 2.6 degrees of it uses world forward instead.
    if (std::fabs(Vector3::Dot(forward, worldUp)) > 0.999f) up = Vector3::forward();
    up = Quaternion::AngleAxis(globalNormalsAngle_ - 90.0f, forward) * up;
    return Quaternion::LookRotation(forward, up);
}

// Projects the position onto each sampled step, clamped to its ends, and keeps the nearest. The
// position is flattened first, so height off a planar path does not count. On a tie the earlier
// distance wins.
float BezierPath::GetClosestDistanceAlongPath(const Vector3& position) const {
    if (samples_.size() < 2) return 0.0f;
    const Vector3 p = Flatten(position);
    float best = 0.0f;
    // Negative means nothing found yet, as a squared distance cannot be.
    float bestSq = -1.0f;
    for (size_t i = 0; i + 1 < samples_.size(); ++i) {
        const Vector3 a = samples_[i];
        const Vector3 ab = samples_[i + 1] - a;
        const float lenSq = ab.sqrMagnitude();
        const float t = lenSq > 0.0f ? std::clamp(Vector3::Dot(p - a, ab) / lenSq, 0.0f, 1.0f) : 0.0f;
        const float sq = (a + ab * t - p).sqrMagnitude();
        if (bestSq < 0.0f || sq < bestSq) {
            bestSq = sq;
            best = distances_[i] + (distances_[i + 1] - distances_[i]) * t;
        }
    }
    return best;
}

void BezierPath::Visit(FieldVisitor& v) {
    // Either the full point list or the waypoints it is made from.
    std::vector<Vector3> points = points_;
    std::vector<Vector3> waypoints;
    bool closed = closed_;
    float angle = globalNormalsAngle_;
    PathSpace space = space_;
    v.Field("space", space);
    v.Field("isClosed", closed);
    v.Field("globalNormalsAngle", angle);
    if (v.IsReading()) {
        // The space has to be in place before the points are set, because the setters flatten by
        // it.
        space_ = space;
        globalNormalsAngle_ = angle;
        // Waypoints take precedence when both are present. Writing stores only the points, so a
        // path made from waypoints is saved as its finished curve.
        if (v.Peek("waypoints") == FieldPresence::Present) {
            v.Field("waypoints", waypoints);
            SetWaypoints(waypoints, closed);
        } else if (v.Peek("points") == FieldPresence::Present) {
            v.Field("points", points);
            SetPoints(std::move(points), closed);
        }
        return;
    }
    v.Field("points", points);
}

}  // namespace Engine
