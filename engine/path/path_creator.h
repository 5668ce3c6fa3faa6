#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/path/bezier_path.h"
#include "engine/scene/component_registry.h"

namespace Engine {

// A Bézier path placed in the scene: the path's points are in this object's local space, and its
// queries answer in world space, so a route moves with the object it belongs to. Raises
// PathUpdated whenever its path is replaced or edited. Scale is taken as uniform.
class PathCreator final : public Component {
    BOWFOLK_COMPONENT(PathCreator)

public:
    // The path in local space.
    const BezierPath& bezierPath() const { return path_; }
    // Replaces the path (local space) and raises PathUpdated.
    void SetBezierPath(BezierPath path);
    // A new open path through world-space waypoints.
    void CreateFromWaypoints(const std::vector<Vector3>& worldWaypoints, PathSpace space = PathSpace::xyz,
                             float globalNormalsAngle = 90.0f);

    bool IsValid() const { return path_.IsValid(); }
    float length() const;
    Vector3 GetPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    Quaternion GetRotationAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    float GetClosestDistanceAlongPath(const Vector3& worldPosition) const;

    Event<>& PathUpdated() { return pathUpdated_; }

    void Visit(FieldVisitor& v) override;

private:
    void Watch();
    float Scale() const;

    BezierPath path_;
    Connection pathChanged_;
    Event<> pathUpdated_;
};

}  // namespace Engine
