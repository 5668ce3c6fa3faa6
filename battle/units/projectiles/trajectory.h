#pragma once
#include <optional>
#include <string>
#include <vector>

#include "battle/units/projectiles/projectile_path.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"

namespace Engine {
class SpriteRenderer;
}

namespace Bowfolk {

// The dotted aim line: draws a path as a row of sprite dots that march along it, fading and
// shrinking by their place on the line. The aim component feeds it paths and colours and hides
// it by deactivating its object.
class Trajectory final : public Engine::Component {
    BOWFOLK_COMPONENT(Trajectory)

public:
    // Stops a running colour change and animates to `color` over colorChangeDuration seconds.
    void SetColor(const Engine::Color& color);
    void Draw(const ProjectilePath& path) { path_ = path; }
    void ClearPath() { path_.reset(); }
    const std::optional<ProjectilePath>& Path() const { return path_; }

    const Engine::Color& color() const { return color_; }
    const std::vector<Engine::Ref<Engine::SpriteRenderer>>& sprites() const { return sprites_; }
    // Dots drawn for the current numbers (drawTime / step, truncated).
    int VisibleCount() const;
    float step() const { return step_; }
    float drawTime() const { return drawTime_; }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CreateDots();

    std::string dotTemplate_;
    float step_ = 0.2f;
    float stepForward_ = 5.0f;
    float drawTime_ = 3.0f;
    Engine::AnimationCurve transparencyCurve_ = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Engine::AnimationCurve sizeCurve_ = Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    float spriteScale_ = 5.0f;
    float animationSpeed_ = 0.5f;
    float colorChangeDuration_ = 0.5f;
    float spritesAlpha_ = 1.0f;
    int32_t dotCount_ = 100;
    Engine::Color color_ = Engine::Color::white();
    std::vector<Engine::Ref<Engine::SpriteRenderer>> sprites_;
    std::optional<ProjectilePath> path_;
    Engine::Tween colorTween_;
    bool dotsCreated_ = false;
};

}  // namespace Bowfolk
