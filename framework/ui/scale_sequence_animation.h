#pragma once
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/canvas_group.h"
#include "framework/ui/ui_screen_animation.h"

namespace Thornvale::UI {

// One part of a popup that pops in at its own moment of the show.
struct ScaleStep {
    ScaleStep() = default;
    explicit ScaleStep(float delay) : delay_(delay) {}
    ScaleStep(Engine::Transform* target, float delay) : target_(target), delay_(delay) {}

    Engine::Transform* Target() const { return target_.Get(); }
    float Delay() const { return delay_; }
    void Visit(Engine::FieldVisitor& v);

private:
    Engine::Ref<Engine::Transform> target_;
    float delay_ = 0.0f;
};

// Pops a popup's parts in one after another, fades its close button in last, and shrinks the
// parts away together on hide.
class ScaleSequenceAnimation : public UIScreenAnimation {
    BOWFOLK_COMPONENT(ScaleSequenceAnimation)

public:
    ScaleSequenceAnimation();

    Engine::Sequence OnShow() override;
    Engine::Sequence OnHide() override;

    std::vector<ScaleStep>& showSteps() { return showSteps_; }
    std::vector<Engine::Ref<Engine::Transform>>& hideTargets() { return hideTargets_; }
    void SetFadeTarget(Engine::CanvasGroup* group) { fadeTarget_ = group; }
    void SetCloseButtonShowDelay(float seconds) { closeButtonShowDelay_ = seconds; }
    float scaleDuration() const { return scaleDuration_; }
    float fadeDuration() const { return fadeDuration_; }

    void Visit(Engine::FieldVisitor& v) override;

private:
    std::vector<ScaleStep> showSteps_;
    std::vector<Engine::Ref<Engine::Transform>> hideTargets_;
    Engine::Ref<Engine::CanvasGroup> fadeTarget_;
    float closeButtonShowDelay_ = 0.0f;
    float scaleDuration_ = 0.5f;
    float fadeDuration_ = 0.35f;
};

}  // namespace Thornvale::UI
