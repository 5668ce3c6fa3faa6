/*
 * Fades a canvas group's alpha between 0 and 1 and keeps an on/off flag beside it. Both directions
 * share one helper that replaces the running tween. A fade changes the flag only when it
 * completes, or at once when there is no group. Raycast blocking is separate, and the fades leave
 * it as it is.
 */
#include "framework/ui/fade_overlay.h"

#include "engine/serialization/field_visitor.h"

#include "engine/di/injector.h"
#include "engine/routines/owner.h"
#include "engine/tween/color_tweens.h"
#include "framework/ui/ease_field.h"

namespace Thornvale::UI {

void FadeOverlay::Inject(Engine::Injector& injector) {
    // A scene without the provider still gets a working overlay.
    if (auto registry = injector.TryGet<Core::IRegistry<FadeOverlay>>()) Construct(*registry);
}

void FadeOverlay::Setup() {
    if (Engine::CanvasGroup* group = canvasGroup_.Get()) group->SetAlpha(0.0f);
    enabled_ = false;
    SetRaycastBlock(false);
}

void FadeOverlay::SetFade(bool enable) {
    enabled_ = enable;
    if (Engine::CanvasGroup* group = canvasGroup_.Get()) group->SetAlpha(enable ? 1.0f : 0.0f);
}

void FadeOverlay::SetRaycastBlock(bool block) {
    if (Engine::CanvasGroup* group = canvasGroup_.Get()) group->SetBlocksRaycasts(block);
}

Engine::Tween FadeOverlay::Fade(float alpha, Engine::Ease ease, bool enabledAtEnd) {
    // Ends the earlier fade first, so that two tweens never write the same alpha.
    if (fadeTween_.IsActive()) fadeTween_.Kill();
    Engine::CanvasGroup* group = canvasGroup_.Get();
    if (!group) {
        // With nothing to animate, the flag takes its end state now and the caller gets an empty
        // tween.
        SetFade(enabledAtEnd);
        return {};
    }
    // The fade lives with the group, which may outlast the overlay.
    fadeTween_ = Engine::Tweens::Fade(*group, alpha, fadeDuration_)
                     .SetEase(ease)
                     .OnComplete(Engine::Owner(*this).Bind([this, enabledAtEnd] { SetFade(enabledAtEnd); }));
    return fadeTween_;
}

Engine::Tween FadeOverlay::FadeIn() {
    return Fade(1.0f, inEase_, true);
}

Engine::Tween FadeOverlay::FadeOut() {
    return Fade(0.0f, outEase_, false);
}

void FadeOverlay::Visit(Engine::FieldVisitor& v) {
    v.Field("canvasGroup", canvasGroup_);
    v.Field("fadeDuration", fadeDuration_);
    VisitEase(v, "inEase", inEase_);
    VisitEase(v, "outEase", outEase_);
}

}  // namespace Thornvale::UI
