#pragma once
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/easing.h"
#include "engine/ui/ui_fwd.h"
#include "framework/ui/ui_fader.h"

namespace Thornvale::UI::Fader {

// A fader that pops its window in from a smaller scale while fading it in, and shrinks it a
// little while fading it out.
class BumpFader final : public UIFader {
    BOWFOLK_COMPONENT(BumpFader)

public:
    BumpFader();
    ~BumpFader() override;

    void FadeIn(std::function<void()> onFinished) override;
    void FadeOut(std::function<void()> onFinished) override;

    float scale() const { return scale_; }
    float duration() const { return duration_; }
    Engine::Ease ease() const { return ease_; }
    void SetScale(float value) { scale_ = value; }
    void SetDuration(float seconds) { duration_ = seconds; }
    void SetEase(Engine::Ease value) { ease_ = value; }
    Engine::CanvasGroup* canvasGroup() const;

    void Visit(Engine::FieldVisitor& v) override;

protected:
    // Takes the object's opacity group, adding one when there is none.
    void Awake() override;

private:
    Engine::CanvasGroup& EnsureCanvasGroup();

    float scale_ = 0.8f;
    float duration_ = 0.2f;
    Engine::Ease ease_ = Engine::Ease::OutBack;
    Engine::Ref<Engine::CanvasGroup> canvasGroup_;
};

}  // namespace Thornvale::UI::Fader
