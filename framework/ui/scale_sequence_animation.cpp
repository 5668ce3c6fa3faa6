/*
 * Builds the show and hide sequences of a popup whose parts scale in at separate delays. OnShow
 * first puts the parts and the fade group into their hidden state, then lays the tweens on a
 * timeline and gives input back at its end. OnHide scales its own list of targets down together,
 * so a part that should shrink must be listed there too.
 */
#include "framework/ui/scale_sequence_animation.h"

#include "engine/serialization/field_visitor.h"

#include "engine/core/world.h"
#include "engine/tween/color_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace Thornvale::UI {

void ScaleStep::Visit(Engine::FieldVisitor& v) {
    v.Field("target", target_);
    v.Field("delay", delay_);
}

// Gives four steps with staggered delays but no targets yet; a step or hide slot left without a
// target is skipped.
ScaleSequenceAnimation::ScaleSequenceAnimation()
    : showSteps_{ScaleStep(0.0f), ScaleStep(0.35f), ScaleStep(0.55f), ScaleStep(0.85f)}, hideTargets_(4) {}

Engine::Sequence ScaleSequenceAnimation::OnShow() {
    Engine::Sequence sequence = Engine::Tweens::CreateSequence(world());
    for (const ScaleStep& step : showSteps_) {
        Engine::Transform* target = step.Target();
        if (!target) continue;
        // Done at once, not by the tween: a part with a 0.85 delay would otherwise stay visible at
        // its old scale until its turn.
        target->SetLocalScale(Engine::Vector3::zero());
        sequence.Insert(step.Delay(), Engine::Tweens::Scale(*target, Engine::Vector3::one(), scaleDuration_)
                                          .SetEase(Engine::Ease::OutBack));
    }
    if (Engine::CanvasGroup* fade = fadeTarget_.Get()) {
        // The group takes no clicks while it is invisible or fading in.
        fade->SetInteractable(false);
        fade->SetBlocksRaycasts(false);
        fade->SetAlpha(0.0f);
        // Appending counts from the end of the longest inserted tween. With all default steps
        // filled, the last scale ends at 0.85 + 0.5 = 1.35 seconds, so with no extra delay the
        // fade runs from 1.35 to 1.70.
        sequence.AppendInterval(closeButtonShowDelay_);
        sequence.Append(Engine::Tweens::Fade(*fade, 1.0f, fadeDuration_).SetEase(Engine::Ease::InOutQuart));
        // The group may be destroyed before the sequence completes, so the callback checks a Ref.
        Engine::Ref<Engine::CanvasGroup> ref(fade);
        sequence.OnComplete([ref] {
            if (Engine::CanvasGroup* group = ref.Get()) {
                group->SetInteractable(true);
                group->SetBlocksRaycasts(true);
            }
        });
    }
    return sequence;
}

Engine::Sequence ScaleSequenceAnimation::OnHide() {
    Engine::Sequence sequence = Engine::Tweens::CreateSequence(world());
    for (const auto& ref : hideTargets_) {
        Engine::Transform* target = ref.Get();
        if (!target) continue;
        // Join starts each tween alongside the previous one, so the whole hide lasts one
        // scaleDuration_.
        sequence.Join(Engine::Tweens::Scale(*target, Engine::Vector3::zero(), scaleDuration_)
                          .SetEase(Engine::Ease::InBack));
    }
    return sequence;
}

void ScaleSequenceAnimation::Visit(Engine::FieldVisitor& v) {
    v.Field("showSteps", showSteps_);
    v.Field("hideTargets", hideTargets_);
    v.Field("fadeTarget", fadeTarget_);
    v.Field("closeButtonShowDelay", closeButtonShowDelay_);
    v.Field("scaleDuration", scaleDuration_);
    v.Field("fadeDuration", fadeDuration_);
}

}  // namespace Thornvale::UI
