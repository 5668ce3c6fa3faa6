#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"

namespace Engine {

// One smooth curve through its knots. Tangents are automatic (Catmull-Rom: each inner knot's
// tangent is half the chord between its neighbours, the end knots' the chord to their only
// neighbour), so moving a knot reshapes only the spans beside it. The curve parameter t in [0, 1]
// is uniform per span: with n knots, span k covers t in [k / (n - 1), (k + 1) / (n - 1)], whatever
// the spans' lengths. Positions are in the owner's local space.
class Spline {
public:
    std::vector<Vector3> Knots;
    // A closed curve joins the last knot back to the first: n spans instead of n - 1.
    bool Closed = false;

    int SpanCount() const;
    // False for a curve without knots; one knot is a point with a zero tangent.
    bool Evaluate(float t, Vector3& position, Vector3& tangent) const;
    // Up is the curve's normal in the plane of the tangent and the reference up (0, 1, 0), or the
    // world forward where the tangent runs straight up.
    bool Evaluate(float t, Vector3& position, Vector3& tangent, Vector3& up) const;

    void Visit(FieldVisitor& v);

private:
    Vector3 KnotAt(int index) const;
    Vector3 TangentAt(int index) const;
};

// A scene component holding curves (a rope, a branch); world evaluation goes through the owner's
// transform. Editing through the setters raises Changed once per edit.
class SplineContainer final : public Component {
    BOWFOLK_COMPONENT(SplineContainer)

public:
    const std::vector<Spline>& Splines() const { return splines_; }
    void SetSplines(std::vector<Spline> splines);
    void SetKnot(int spline, int knot, const Vector3& localPosition);
    void AddKnot(int spline, const Vector3& localPosition);

    // In world space; false without that spline or for a spline without knots.
    bool EvaluatePosition(int spline, float t, Vector3& position) const;
    bool Evaluate(int spline, float t, Vector3& position, Vector3& tangent, Vector3& up) const;

    Event<>& Changed() { return changed_; }

    void Visit(FieldVisitor& v) override;

private:
    std::vector<Spline> splines_;
    Event<> changed_;
};

}  // namespace Engine
