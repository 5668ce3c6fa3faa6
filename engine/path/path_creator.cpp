/*
 * Answers world-space path queries by taking them into the local space of path_ and back:
 * positions through the transform, distances by dividing or multiplying by Scale(). It also passes
 * the path's Changed event on as PathUpdated.
 */
#include "engine/path/path_creator.h"

#include <cmath>

#include "engine/core/transform.h"

namespace Engine {

void PathCreator::Watch() {
    pathChanged_ = path_.Changed().Subscribe([this] { pathUpdated_.Invoke(); });
}

// Changed is a member of the path, so the subscription is made anew once path_ has been assigned.
// The assignment is not an edit, hence the explicit Invoke.
void PathCreator::SetBezierPath(BezierPath path) {
    path_ = std::move(path);
    Watch();
    pathUpdated_.Invoke();
}

void PathCreator::CreateFromWaypoints(const std::vector<Vector3>& worldWaypoints, PathSpace space,
                                      float globalNormalsAngle) {
    std::vector<Vector3> local;
    local.reserve(worldWaypoints.size());
    for (const Vector3& w : worldWaypoints) local.push_back(transform().InverseTransformPoint(w));
    // Building in a temporary that nobody has subscribed to keeps these setters from raising
    // PathUpdated; SetBezierPath raises it once.
    BezierPath path;
    path.SetSpace(space);
    path.SetGlobalNormalsAngle(globalNormalsAngle);
    path.SetWaypoints(local, false);
    SetBezierPath(std::move(path));
}

// Reads x alone and drops its sign. Zero or non-finite becomes 1, so callers can divide by the
// result. At scale 2 a local length of 10 reports 20, and world distance 6 looks up local distance
// 3.
float PathCreator::Scale() const {
    const float s = transform().lossyScale().x;
    return std::isfinite(s) && s != 0.0f ? std::fabs(s) : 1.0f;
}

float PathCreator::length() const {
    return path_.length() * Scale();
}

Vector3 PathCreator::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
    return transform().TransformPoint(path_.GetPointAtDistance(distance / Scale(), end));
}

Quaternion PathCreator::GetRotationAtDistance(float distance, EndOfPathInstruction end) const {
    return transform().rotation() * path_.GetRotationAtDistance(distance / Scale(), end);
}

float PathCreator::GetClosestDistanceAlongPath(const Vector3& worldPosition) const {
    return path_.GetClosestDistanceAlongPath(transform().InverseTransformPoint(worldPosition)) * Scale();
}

void PathCreator::Visit(FieldVisitor& v) {
    path_.Visit(v);
    if (v.IsReading()) Watch();
}

}  // namespace Engine
