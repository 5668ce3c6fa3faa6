/*
 * Builds the show and hide sequences of a result screen from the parts given by the scene and by
 * Configure. OnShow first captures the resting pose, stops whatever still runs, puts each part at
 * its starting point and then chains the reveals into one sequence. Looping effects live outside
 * that sequence: the rays turn from the start, the button pulses once the rewarded group is in.
 * Configure has to come before OnShow, which reads the targets and the layout choice it stores.
 * Parts that are missing are skipped.
 */
#include "slingshot/screens/slingshot_result_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/routines/owner.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/color_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "slingshot/screens/slingshot_distance_text.h"
#include "slingshot/screens/slingshot_level_progress_bar.h"
#include "slingshot/screens/slingshot_ui_rewards_result.h"

namespace SlingshotGame {

// Remembers the scale to pop back to, so it must run while the part still has its full size and
// before Hide. A null leaves the reference empty, and OnShow then skips the part.
void SlingshotResultAnimation::Target::Capture(Engine::Transform* t) {
    transform = Engine::Ref<Engine::Transform>(t);
    if (t) scale = t->localScale();
}

// Scales to zero and leaves the object active, so its components can still be prepared and
// updated.
void SlingshotResultAnimation::Target::Hide() const {
    if (Engine::Transform* t = transform.Get()) t->SetLocalScale(Engine::Vector3::zero());
}

void SlingshotResultAnimation::Visit(Engine::FieldVisitor& v) {
    v.Field("appearanceDuration", appearanceDuration_);
    v.Field("revealDuration", revealDuration_);
    v.Field("distanceCountDuration", distanceCountDuration_);
    v.Field("progressFillDuration", progressFillDuration_);
    v.Field("contentDelay", contentDelay_);
    v.Field("progressDelay", progressDelay_);
    v.Field("sectionDelay", sectionDelay_);
    v.Field("rewardStagger", rewardStagger_);
    v.Field("buttonDelay", buttonDelay_);
    v.Field("buttonBetweenDelay", buttonBetweenDelay_);
    v.Field("closeDuration", closeDuration_);
    v.Field("verticalOffset", verticalOffset_);
    v.Field("raysRotationDuration", raysRotationDuration_);
    v.Field("pulseScale", pulseScale_);
    v.Field("pulseDuration", pulseDuration_);
    v.Field("pulsePause", pulsePause_);
    v.Field("canvasGroup", canvasGroup_);
    v.Field("panel", panel_);
    v.Field("header", header_);
    v.Field("rays", rays_);
    v.Field("doubleRewardButton", doubleRewardButton_);
}

// Stores references and current scales only; nothing moves until OnShow.
void SlingshotResultAnimation::Configure(SlingshotDistanceText* distance, SlingshotLevelProgressBar* progress,
                                         SlingshotUIRewardsResult* rewards, Engine::Transform* defaultButtons,
                                         Engine::Transform* rewardedButtons, Engine::Transform* rewardedContinue,
                                         bool showRewardedLayout, std::function<void()> onRewardedGroupRevealed) {
    distance_ = Engine::Ref<SlingshotDistanceText>(distance);
    progress_ = Engine::Ref<SlingshotLevelProgressBar>(progress);
    rewards_ = Engine::Ref<SlingshotUIRewardsResult>(rewards);
    distanceTarget_.Capture(distance ? distance->DistanceTarget() : nullptr);
    bestTarget_.Capture(distance ? distance->BestScoreTarget() : nullptr);
    progressTarget_.Capture(progress ? &progress->transform() : nullptr);
    defaultGroup_.Capture(defaultButtons);
    rewardedGroup_.Capture(rewardedButtons);
    rewardedContinue_.Capture(rewardedContinue);
    showRewardedLayout_ = showRewardedLayout;
    onRewardedGroupRevealed_ = std::move(onRewardedGroupRevealed);
}

// Runs once, because a hide leaves the panel shrunk, shifted and faded out. Capturing again on the
// next show would take that for the resting pose.
void SlingshotResultAnimation::CapturePose() {
    if (poseCaptured_) return;
    poseCaptured_ = true;
    if (Engine::RectTransform* panel = panel_.Get()) {
        panelPosition_ = panel->anchoredPosition();
        panelScale_ = panel->localScale();
    }
    if (Engine::CanvasGroup* group = canvasGroup_.Get()) visibleAlpha_ = group->alpha();
    if (Engine::Transform* header = header_.Get()) headerScale_ = header->localScale();
    if (Engine::Transform* button = doubleRewardButton_.Get()) buttonScale_ = button->localScale();
    if (Engine::Transform* rays = rays_.Get()) raysRotation_ = rays->localRotation();
}

// The target must not be empty, as it is dereferenced here; callers test get() first. OutBack
// overshoots the full scale slightly before settling on it.
Engine::Tween SlingshotResultAnimation::PopIn(const Target& target) const {
    return Engine::Tweens::Scale(*target.get(), target.scale, revealDuration_).SetEase(Engine::Ease::OutBack);
}

// Stops the running show or hide so that two sequences never drive the same parts.
void SlingshotResultAnimation::KillSequence() {
    if (sequence_.IsActive()) sequence_.Kill();
    sequence_ = {};
}

void SlingshotResultAnimation::StopLoopingEffects() {
    if (raysTurn_.IsActive()) raysTurn_.Kill();
    raysTurn_ = {};
    if (pulse_.IsActive()) pulse_.Kill();
    pulse_ = {};
    // A pulse may be killed at any point of its swing, so the scale is put back explicitly.
    if (Engine::Transform* button = doubleRewardButton_.Get()) button->SetLocalScale(buttonScale_);
}

// One cycle with the default settings is 0.2 s up to 1.15 times the scale, 0.2 s back and 0.8 s of
// rest, 1.2 s in all. It ends on the captured scale, so repeats join without a jump.
void SlingshotResultAnimation::StartPulse() {
    Engine::Transform* button = doubleRewardButton_.Get();
    if (!button) return;
    if (pulse_.IsActive()) pulse_.Kill();
    pulse_ = Engine::Tweens::CreateSequence(world());
    pulse_.Append(Engine::Tweens::Scale(*button, buttonScale_ * pulseScale_, pulseDuration_).SetEase(Engine::Ease::OutCubic));
    pulse_.Append(Engine::Tweens::Scale(*button, buttonScale_, pulseDuration_).SetEase(Engine::Ease::InCubic));
    if (pulsePause_ > 0.0f) pulse_.AppendInterval(pulsePause_);
    // A sequence of its own, since an endless loop inside the show sequence would keep that from
    // completing.
    pulse_.SetLoops(-1).SetUpdate(true).SetLink(gameObject());
}

Engine::Sequence SlingshotResultAnimation::OnShow() {
    // The pose comes first: StopLoopingEffects writes buttonScale_ back, and on a first show that
    // must already be the captured one.
    CapturePose();
    KillSequence();
    StopLoopingEffects();

    if (Engine::Transform* rays = rays_.Get()) {
        // A killed turn leaves the rays at some angle, so each show starts from the captured one.
        rays->SetLocalRotation(raysRotation_);
        // One full turn relative to the start, so the restart is not visible. At the default 18 s
        // this is 20 degrees per second.
        raysTurn_ = Engine::Tweens::LocalRotate(*rays, Engine::Vector3(0.0f, 0.0f, -360.0f), raysRotationDuration_,
                                                Engine::RotateMode::LocalAxisAdd)
                        .SetEase(Engine::Ease::Linear)
                        .SetLoops(-1, Engine::LoopType::Restart)
                        .SetUpdate(true)
                        .SetLink(gameObject());
    }
    Engine::CanvasGroup* group = canvasGroup_.Get();
    if (group) {
        group->SetAlpha(0.0f);
        group->SetInteractable(true);
        // Touches are caught from the start, even while the group is still transparent, and do not
        // reach what lies behind.
        group->SetBlocksRaycasts(true);
    }
    Engine::RectTransform* panel = panel_.Get();
    if (panel) {
        // Undoes the shift and shrink of an earlier hide and places the panel at the start of its
        // slide.
        panel->SetAnchoredPosition(panelPosition_ + Engine::Vector2(0.0f, verticalOffset_));
        panel->SetLocalScale(panelScale_);
    }

    // The content, at its starting point.
    if (Engine::Transform* header = header_.Get()) header->SetLocalScale(Engine::Vector3::zero());
    SlingshotDistanceText* distance = distance_.Get();
    SlingshotLevelProgressBar* progress = progress_.Get();
    SlingshotUIRewardsResult* rewards = rewards_.Get();
    if (distance) {
        // Prepared before its tween is created further down, since the tween counts up to the
        // distance captured here.
        distance->PrepareAnimation();
        distanceTarget_.Hide();
        bestTarget_.Hide();
    }
    if (progress) {
        // Empties the bar and stops its live updates until the fill tween completes.
        progress->PrepareResultAnimation();
        progressTarget_.Hide();
    }
    if (rewards) rewards->PrepareAnimation();
    // Only the chosen layout is hidden and later revealed; the other group is left as it is.
    if (showRewardedLayout_) {
        rewardedGroup_.Hide();
        rewardedContinue_.Hide();
    } else {
        defaultGroup_.Hide();
    }

    Engine::Sequence sequence = Engine::Tweens::CreateSequence(world());
    sequence.SetUpdate(true).SetLink(gameObject());
    if (group) {
        sequence.Append(Engine::Tweens::Fade(*group, visibleAlpha_, appearanceDuration_));
    } else {
        // Takes the place of the fade, so the steps after it keep their timing and the joins below
        // have a step to run alongside.
        sequence.AppendInterval(appearanceDuration_);
    }
    if (panel) {
        // With a captured y of 10 and the default offset of 80, the panel slides from 90 to 10.
        const Engine::Vector2 start = panelPosition_ + Engine::Vector2(0.0f, verticalOffset_);
        // The tween holds a reference and not the raw pointer, so a panel destroyed on the way is
        // skipped.
        Engine::Ref<Engine::RectTransform> ref(panel);
        const Engine::Vector2 end = panelPosition_;
        sequence.Join(Engine::Tweens::FromTo<Engine::Vector2>(
                          world(), [ref, end] { return ref.Get() ? ref.Get()->anchoredPosition() : end; },
                          [ref](const Engine::Vector2& p) {
                              if (Engine::RectTransform* t = ref.Get()) t->SetAnchoredPosition(p);
                          },
                          start, end, appearanceDuration_)
                          .SetEase(Engine::Ease::OutQuad));
    }
    if (Engine::Transform* header = header_.Get())
        sequence.Join(Engine::Tweens::Scale(*header, headerScale_, revealDuration_).SetEase(Engine::Ease::OutBack));
    if (contentDelay_ > 0.0f) sequence.AppendInterval(contentDelay_);

    // Count and fill overlap, so they get a sequence of their own, which is appended as one step.
    // With the defaults the count ends at 0.85 s and the fill runs from 0.22 s to 1.02 s, so the
    // next section waits for the fill.
    if (distance && progress) {
        Engine::Sequence counting = Engine::Tweens::CreateSequence(world());
        if (distanceTarget_.get()) counting.Append(PopIn(distanceTarget_));
        // Joined to the pop, so the number already counts while its label grows.
        counting.Join(distance->CreateDistanceTween(distanceCountDuration_));
        // Insert takes a time from the start of the inner sequence, so the delay is not added to
        // the length of the pop.
        if (progressTarget_.get()) counting.Insert(progressDelay_, PopIn(progressTarget_));
        counting.Insert(progressDelay_, progress->CreateProgressTween(progressFillDuration_));
        sequence.Append(counting);
    } else if (distance) {
        // A screen with only one of the two still shows it.
        if (distanceTarget_.get()) sequence.Append(PopIn(distanceTarget_));
        sequence.Join(distance->CreateDistanceTween(distanceCountDuration_));
    } else if (progress) {
        if (progressTarget_.get()) sequence.Append(PopIn(progressTarget_));
        sequence.Join(progress->CreateProgressTween(progressFillDuration_));
    }
    if (sectionDelay_ > 0.0f) sequence.AppendInterval(sectionDelay_);
    if (bestTarget_.get()) sequence.Append(PopIn(bestTarget_));
    if (sectionDelay_ > 0.0f) sequence.AppendInterval(sectionDelay_);
    // An attempt without rewards adds no step here, though the delays around it still run.
    if (rewards && rewards->RewardCount() > 0) sequence.Append(rewards->CreateRevealSequence(revealDuration_, rewardStagger_));
    if (buttonDelay_ > 0.0f) sequence.AppendInterval(buttonDelay_);

    if (showRewardedLayout_) {
        if (rewardedGroup_.get()) {
            sequence.Append(PopIn(rewardedGroup_));
            // Fires when the group has reached full size. The pulse starts only now, and the
            // continue button follows after its own longer delay.
            sequence.AppendCallback(Engine::Owner(*this).Bind([this] {
                // The callback is optional; the pulse starts with or without it.
                if (onRewardedGroupRevealed_) onRewardedGroupRevealed_();
                StartPulse();
            }));
            if (rewardedContinue_.get()) {
                if (buttonBetweenDelay_ > 0.0f) sequence.AppendInterval(buttonBetweenDelay_);
                sequence.Append(PopIn(rewardedContinue_));
            }
        }
    } else if (defaultGroup_.get()) {
        sequence.Append(PopIn(defaultGroup_));
    }
    // Held as a reference because the group may be gone by the time the sequence completes.
    Engine::Ref<Engine::CanvasGroup> groupRef(group);
    sequence.OnComplete([groupRef] {
        if (Engine::CanvasGroup* g = groupRef.Get()) g->SetInteractable(true);
    });
    // Kept so that a later show, hide or disable can kill it; the caller gets a handle to the same
    // sequence.
    sequence_ = sequence;
    return sequence;
}

// Fades, shrinks and lowers the screen from wherever it currently stands, so closing in the middle
// of the reveal does not jump first.
Engine::Sequence SlingshotResultAnimation::OnHide() {
    // Needed if a hide comes without a show before it: the shrink below is measured from the
    // captured panel scale.
    CapturePose();
    KillSequence();
    StopLoopingEffects();
    Engine::CanvasGroup* group = canvasGroup_.Get();
    if (group) {
        // Buttons stop reacting at once, while the group still catches touches so they do not
        // reach the screen behind during the fade.
        group->SetInteractable(false);
        group->SetBlocksRaycasts(true);
    }
    Engine::Sequence sequence = Engine::Tweens::CreateSequence(world());
    sequence.SetUpdate(true).SetLink(gameObject());
    if (group) sequence.Join(Engine::Tweens::Fade(*group, 0.0f, closeDuration_).SetEase(Engine::Ease::InQuad));
    if (Engine::RectTransform* panel = panel_.Get()) {
        sequence.Join(Engine::Tweens::Scale(*panel, panelScale_ * 0.95f, closeDuration_).SetEase(Engine::Ease::InQuad));
        Engine::Ref<Engine::RectTransform> ref(panel);
        // Measured from the current position and not the captured one. With the default offset of
        // 80 the panel ends 20 units lower.
        const Engine::Vector2 end = panel->anchoredPosition() - Engine::Vector2(0.0f, verticalOffset_ * 0.25f);
        sequence.Join(Engine::Tweens::To<Engine::Vector2>(
                          world(), [ref, end] { return ref.Get() ? ref.Get()->anchoredPosition() : end; },
                          [ref](const Engine::Vector2& p) {
                              if (Engine::RectTransform* t = ref.Get()) t->SetAnchoredPosition(p);
                          },
                          end, closeDuration_)
                          .SetEase(Engine::Ease::InQuad));
    }
    // With nothing to animate, the sequence still lasts the closing time.
    if (!group && !panel_.Get()) sequence.AppendInterval(closeDuration_);
    sequence_ = sequence;
    return sequence;
}

// The rays and the pulse loop without end, so they have to be killed here and do not stop by
// themselves.
void SlingshotResultAnimation::OnDisable() {
    KillSequence();
    StopLoopingEffects();
}

void SlingshotResultAnimation::OnDestroy() {
    KillSequence();
    StopLoopingEffects();
}

}  // namespace SlingshotGame
