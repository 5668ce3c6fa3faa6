#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/serialization/field_visitor.h"

namespace Engine {

// What a path query does with a distance past either end.
enum class EndOfPathInstruction : int32_t { Loop = 0, Reverse = 1, Stop = 2 };
inline constexpr EnumEntry kEndOfPathInstructionNames[] = {{"Loop", 0}, {"Reverse", 1}, {"Stop", 2}};
constexpr EnumNames FieldEnumNames(EndOfPathInstruction) {
    return {"EndOfPathInstruction", kEndOfPathInstructionNames};
}

// Which coordinates a path keeps: all three, or flattened onto a plane.
enum class PathSpace : int32_t { xyz = 0, xy = 1, xz = 2 };
inline constexpr EnumEntry kPathSpaceNames[] = {{"xyz", 0}, {"xy", 1}, {"xz", 2}};
constexpr EnumNames FieldEnumNames(PathSpace) {
    return {"PathSpace", kPathSpaceNames};
}

// A chain of cubic Bézier segments (anchor, control, control, anchor, ...), measured by arc length:
// routes, rails and spline meshes ask it for the point and the rotation at a distance along it,
// its length, and the distance along it closest to a position. Changing its points raises Changed.
// Fewer than two anchors make no path: every query answers zero.
class BezierPath {
public:
    BezierPath() = default;
    // A smooth path through the waypoints: each inner anchor's controls lie along the line between
    // its neighbours, a third of the way to each; the ends aim at their neighbour.
    static BezierPath FromWaypoints(const std::vector<Vector3>& waypoints, bool closed = false,
                                    PathSpace space = PathSpace::xyz);

    // anchor, control, control, anchor, ... (closed paths add two controls back to the first anchor).
    const std::vector<Vector3>& points() const { return points_; }
    // Takes a full point list; a list that is not 1 + 3n long (or 3n when closed) is cut to one.
    void SetPoints(std::vector<Vector3> points, bool closed = false);
    // Rebuilds the path through new waypoints.
    void SetWaypoints(const std::vector<Vector3>& waypoints, bool closed = false);

    bool IsClosed() const { return closed_; }
    PathSpace space() const { return space_; }
    void SetSpace(PathSpace space);
    // Degrees the normals are turned about the path's direction; 90 keeps the path's up on world up.
    float globalNormalsAngle() const { return globalNormalsAngle_; }
    void SetGlobalNormalsAngle(float degrees);

    bool IsValid() const { return NumSegments() > 0; }
    int NumSegments() const;
    int NumAnchors() const;
    // The point of segment `segment` at t in [0, 1].
    Vector3 EvaluateSegment(int segment, float t) const;

    float length() const { return length_; }
    Vector3 GetPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // The unit direction of travel at a distance.
    Vector3 GetDirectionAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // Faces the direction of travel with the path's normal as up.
    Quaternion GetRotationAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // The distance along the path of its point nearest to `position`.
    float GetClosestDistanceAlongPath(const Vector3& position) const;

    Event<>& Changed() { return changed_; }

    void Visit(FieldVisitor& v);

private:
    // A distance mapped into [0, length] as the instruction says.
    float Wrap(float distance, EndOfPathInstruction end) const;
    // The sample index just before `distance` (already wrapped) and the fraction to the next one.
    void Locate(float distance, size_t& index, float& fraction) const;
    Vector3 Flatten(const Vector3& p) const;
    void Rebuild();

    std::vector<Vector3> points_;
    bool closed_ = false;
    PathSpace space_ = PathSpace::xyz;
    float globalNormalsAngle_ = 90.0f;

    // Arc-length samples of the whole path.
    std::vector<Vector3> samples_;
    std::vector<float> distances_;
    float length_ = 0.0f;
    Event<> changed_;
};

}  // namespace Engine
