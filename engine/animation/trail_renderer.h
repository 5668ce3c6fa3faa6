#pragma once
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"

namespace Engine {

// The trail stand-in: while emitting it drops a point wherever its object has moved at least
// minVertexDistance since the last point (the first one where it starts), and each point fades
// out `time` seconds of game time after it was dropped. Nothing is drawn; the points, their
// ages and the width and colour settings are there to read. Points are taken in its
// LateUpdate, after the frame's moves (Update, routines, tweens).
class TrailRenderer : public Component {
    BOWFOLK_COMPONENT(TrailRenderer)

public:
    // Seconds a point lives.
    float time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds > 0.0f ? seconds : 0.0f; }
    float minVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float d) { minVertexDistance_ = d > 0.0f ? d : 0.0f; }
    bool emitting() const { return emitting_; }
    void SetEmitting(bool value) { emitting_ = value; }
    // Destroys the object once its last point has faded.
    bool autodestruct() const { return autodestruct_; }
    void SetAutodestruct(bool value) { autodestruct_ = value; }

    float startWidth = 1.0f;
    float endWidth = 0.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    // The float properties of the trail's own material; drawing scales the colours' alpha by
    // the opacity one ("Alpha", clamped to 0..1) when it is set.
    static constexpr std::string_view kOpacityProperty = "Alpha";
    bool HasMaterialFloat(std::string_view property) const;
    // 0 when unset.
    float GetMaterialFloat(std::string_view property) const;
    void SetMaterialFloat(std::string_view property, float value);
    // A colour as drawn: its alpha scaled by the material's opacity.
    Color TintedColor(const Color& color) const;

    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int index) const;
    // Copies the points, oldest first, into `out` (resized); returns how many.
    int GetPositions(std::vector<Vector3>& out) const;
    void SetPosition(int index, const Vector3& position);
    // Adds points by hand, stamped with the current time.
    void AddPosition(const Vector3& position);
    void AddPositions(std::span<const Vector3> positions);
    // Seconds since a point was dropped.
    float GetPointAge(int index) const;
    // Removes every point; the next frame starts a new trail where the object is.
    void Clear();

    // Takes the frame's point (the world calls it after LateUpdate; tests may call it).
    void Sample();

    void Visit(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Point {
        Vector3 position;
        double stamp = 0.0;
    };
    double Now() const;

    std::vector<Point> points_;
    std::map<std::string, float, std::less<>> materialFloats_;
    float time_ = 5.0f;
    float minVertexDistance_ = 0.1f;
    bool emitting_ = true;
    bool autodestruct_ = false;
    bool hadPoints_ = false;
};

}  // namespace Engine
