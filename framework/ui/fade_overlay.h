#pragma once
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "framework/commands/mono_provided.h"

namespace Thornvale::UI {

// The darkening overlay the tutorials fade in behind the controls they lift; reached through
// its lazy provider.
class FadeOverlay : public Core::MonoProvided<FadeOverlay> {
    BOWFOLK_COMPONENT(FadeOverlay)

public:
    // Transparent, off, and letting input through.
    void Setup();
    void SetFade(bool enable);
    void SetRaycastBlock(bool block);
    Engine::Tween FadeIn();
    Engine::Tween FadeOut();
    bool Enabled() const { return enabled_; }

    void SetCanvasGroup(Engine::CanvasGroup* group) { canvasGroup_ = group; }
    void SetFadeDuration(float seconds) { fadeDuration_ = seconds; }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override { Setup(); }

private:
    Engine::Tween Fade(float alpha, Engine::Ease ease, bool enabledAtEnd);

    Engine::Ref<Engine::CanvasGroup> canvasGroup_;
    float fadeDuration_ = 0.3f;
    Engine::Ease inEase_ = Engine::Ease::OutQuad;
    Engine::Ease outEase_ = Engine::Ease::OutQuad;
    bool enabled_ = false;
    Engine::Tween fadeTween_;
};

}  // namespace Thornvale::UI
