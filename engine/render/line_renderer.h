#pragma once
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/renderer.h"
#include "engine/scene/component_registry.h"

namespace Engine {

// A strip through a list of points that always shows its width to the camera (aim lines,
// trajectories), with width and colour blending from the start to the end; drawn unlit with
// the transparent pass.
class LineRenderer : public Renderer {
    BOWFOLK_COMPONENT(LineRenderer)

public:
    const std::vector<Vector3>& positions() const { return positions_; }
    void SetPositions(std::vector<Vector3> points) { positions_ = std::move(points); }
    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Growing adds points at the origin; shrinking drops the last ones.
    void SetPositionCount(int count);
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, const Vector3& p);
    // Points are world positions unless false (then they follow the object).
    bool useWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool v) { useWorldSpace_ = v; }
    bool loop() const { return loop_; }
    void SetLoop(bool v) { loop_ = v; }
    float startWidth() const { return startWidth_; }
    void SetStartWidth(float w) { startWidth_ = w; }
    float endWidth() const { return endWidth_; }
    void SetEndWidth(float w) { endWidth_ = w; }
    float widthMultiplier() const { return widthMultiplier_; }
    void SetWidthMultiplier(float m) { widthMultiplier_ = m; }
    const Color& startColor() const { return startColor_; }
    void SetStartColor(const Color& c) { startColor_ = c; }
    const Color& endColor() const { return endColor_; }
    void SetEndColor(const Color& c) { endColor_ = c; }

    // The points where they are drawn.
    std::vector<Vector3> WorldPositions() const;
    Bounds bounds() const override;
    void CollectDraws(DrawSink& sink) const override;
    void Visit(FieldVisitor& v) override;

private:
    std::vector<Vector3> positions_;
    bool useWorldSpace_ = true;
    bool loop_ = false;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    float widthMultiplier_ = 1.0f;
    Color startColor_ = Color::white();
    Color endColor_ = Color::white();
};

}  // namespace Engine
