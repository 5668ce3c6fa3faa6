/*
 * Shows a notice in which a padlock shakes and fades while an icon bounces and the texts pop in,
 * and which then closes itself. Setup has to run before the show, as it puts the background, the
 * texts and the padlock at their starting values. PlayShowAnimation fades the background in and
 * starts LockAnimation, whose end starts the countdown to Close. The handles lock_, bounce_ and
 * autoClose_ hold what runs beside the base screen's own animations, and KillRunning stops them on
 * closing and on destruction.
 */
#include "screens/results/ui_feature_unlock_popup.h"

#include "engine/animation/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/color_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_particle_emitter.h"

namespace Bowfolk {

std::string UIFeatureUnlockPopup::UnlockedText(const std::string& featureName) {
    return "<color=yellow>" + featureName + "</color> unlocked!";
}

void UIFeatureUnlockPopup::Setup(const std::string& icon, const std::string& featureName) {
    if (Engine::Image* image = featureIcon_.Get()) {
        image->SetSpriteName(icon);
        // No icon name hides the whole object; a later Setup with a name brings it back.
        image->gameObject().SetActive(!icon.empty());
    }
    if (Engine::Text* name = featureNameLabel_.Get()) {
        name->SetText(UnlockedText(featureName));
        // Pairs with the scaling to 1 in LockAnimation: a text left at full size would give the
        // news away before the padlock opens.
        name->transform().SetLocalScale(Engine::Vector3::zero());
    }
    if (Engine::CanvasGroup* background = backgroundGroup_.Get()) background->SetAlpha(0.0f);
    if (Engine::Text* header = headerLabel_.Get()) header->transform().SetLocalScale(Engine::Vector3::zero());
    if (Engine::Transform* lock = lockIconTransform_.Get())
        lock->SetLocalEulerAngles(Engine::Vector3::zero());
    // LockAnimation leaves the padlock faded out, so a popup used again needs it visible.
    if (Engine::CanvasGroup* lock = lockCanvasGroup_.Get()) lock->SetAlpha(1.0f);
}

Engine::Sequence UIFeatureUnlockPopup::PlayShowAnimation() {
    Engine::Sequence show = Engine::Tweens::CreateSequence(world());
    // Without a background its 0.25 seconds pass as a pause, so the padlock starts after 0.25 +
    // 0.2 = 0.45 seconds either way.
    if (Engine::CanvasGroup* background = backgroundGroup_.Get())
        show.Append(Engine::Tweens::Fade(*background, 1.0f, 0.25f));
    else
        show.AppendInterval(0.25f);
    show.AppendInterval(0.2f);
    // The screen counts as shown once the padlock starts; the lock runs on its own from there.
    show.AppendCallback([this] {
        // Killed before the handle is overwritten, or an earlier run would go on with nothing left
        // to stop it.
        lock_.Kill();
        lock_ = LockAnimation();
    });
    return show;
}

Engine::Sequence UIFeatureUnlockPopup::LockAnimation() {
    Engine::Sequence lock = Engine::Tweens::CreateSequence(world());
    // Tied to the game object because the callbacks below capture this and must not outlive the
    // popup.
    lock.SetLink(gameObject());
    if (Engine::Transform* padlock = lockIconTransform_.Get()) {
        // Each round swings to one angle and then to the other, and one more step brings the
        // padlock upright. That makes (2 × shakeRepeats_ + 1) × shakeStepTime_ seconds: 3 rounds
        // of 0.1-second steps take 0.7.
        for (int32_t i = 0; i < shakeRepeats_; ++i) {
            lock.Append(Engine::Tweens::LocalRotate(*padlock, {0, 0, shakeAngleTo_}, shakeStepTime_)
                            .SetEase(Engine::Ease::InOutSine));
            lock.Append(Engine::Tweens::LocalRotate(*padlock, {0, 0, shakeAngleFrom_}, shakeStepTime_)
                            .SetEase(Engine::Ease::InOutSine));
        }
        lock.Append(Engine::Tweens::LocalRotate(*padlock, Engine::Vector3::zero(), shakeStepTime_)
                        .SetEase(Engine::Ease::OutSine));
    }
    // The padlock fades while the icon bounces and the texts pop in, all together.
    const float together = lock.Duration();
    // The start time was read once, before these inserts, because each of them can lengthen the
    // sequence and a later reading would start the next part too late. Without a padlock transform
    // it is 0 and all parts start at once.
    if (Engine::CanvasGroup* padlock = lockCanvasGroup_.Get())
        lock.Insert(together, Engine::Tweens::Fade(*padlock, 0.0f, lockFadeDuration_));
    if (Engine::Transform* icon = iconContainer_.Get())
        lock.Insert(together, Engine::Tweens::PunchScale(*icon, Engine::Vector3::one() * bouncePunch_,
                                                         bounceDuration_, 10, 1.0f)
                                  .SetEase(Engine::Ease::OutBack));
    for (Engine::Text* label : {headerLabel_.Get(), featureNameLabel_.Get()})
        if (label)
            lock.Insert(together, Engine::Tweens::Scale(label->transform(), 1.0f, bounceDuration_)
                                      .SetEase(Engine::Ease::OutBack));
    // Appended, so it waits for the longest of the inserted tweens: the particles start when the
    // fade, the bounce and the pops are over.
    lock.AppendCallback([this] {
        Engine::GameObject* particles = unlockParticles_.Get();
        if (!particles) return;
        // Switched on before the search, so that the emitters and systems are told to play on an
        // active object.
        particles->SetActive(true);
        for (auto* emitter : particles->GetComponentsInChildren<Engine::UIParticleEmitter>()) emitter->Play();
        for (auto* system : particles->GetComponentsInChildren<Engine::ParticleSystem>()) system->Play();
    });
    lock.AppendInterval(0.25f);
    // The countdown begins only here, so however long the shake is set to last, the finished
    // notice stays up for the full autoCloseDelay_.
    lock.OnComplete([this] { StartAutoClose(); });
    return lock;
}

void UIFeatureUnlockPopup::PlayBounce() {
    // The icon and the name bounce one after the other here, not together as in LockAnimation, so
    // with both present this takes twice bounceDuration_. Its end starts the countdown afresh.
    bounce_.Kill();
    bounce_ = Engine::Tweens::CreateSequence(world());
    bounce_.SetLink(gameObject());
    const Engine::Vector3 punch = Engine::Vector3::one() * bouncePunch_;
    if (Engine::Transform* icon = iconContainer_.Get())
        bounce_.Append(
            Engine::Tweens::PunchScale(*icon, punch, bounceDuration_, bounceVibrato_, bounceElasticity_));
    if (Engine::Text* name = featureNameLabel_.Get())
        bounce_.Append(Engine::Tweens::PunchScale(name->transform(), punch, bounceDuration_, bounceVibrato_,
                                                  bounceElasticity_));
    bounce_.OnComplete([this] { StartAutoClose(); });
}

void UIFeatureUnlockPopup::StartAutoClose() {
    // A popup already closing needs no second Close. Otherwise the former countdown is replaced,
    // so the delay counts from the animation that ended last.
    if (IsClosing()) return;
    autoClose_.Kill();
    // On unscaled time: a paused game still lets the notice go.
    autoClose_ = Engine::Tweens::DelayedCall(
        world(), autoCloseDelay_, [this] { Close(false); }, true);
    autoClose_.SetLink(gameObject());
}

void UIFeatureUnlockPopup::KillRunning() {
    lock_.Kill();
    bounce_.Kill();
    autoClose_.Kill();
}

void UIFeatureUnlockPopup::OnStartClose() {
    // Stopped before the close plays, so that no countdown calls Close again and no lock or bounce
    // tween ends during it.
    KillRunning();
}

void UIFeatureUnlockPopup::OnDestroy() {
    // The running tweens call back into this object, so they go before the base class tears it
    // down.
    KillRunning();
    UIScreen::OnDestroy();
}

Engine::Sequence UIFeatureUnlockPopup::PlayCloseAnimation() {
    Engine::Sequence close = Engine::Tweens::CreateSequence(world());
    if (Engine::Transform* panel = panelRoot_.Get()) {
        // Tweens still acting on the panel would work against the shrinking; the background below
        // is freed in the same way, for instance when the popup closes during its fade-in.
        Engine::Tweens::Kill(world(), *panel);
        close.Append(Engine::Tweens::Scale(*panel, 0.0f, closeScaleDuration_).SetEase(Engine::Ease::InSine));
    }
    if (Engine::CanvasGroup* background = backgroundGroup_.Get()) {
        Engine::Tweens::Kill(world(), *background);
        // Inserted at 0 to run beside the shrinking, so the close lasts as long as the longer of
        // the two durations.
        close.Insert(0.0f, Engine::Tweens::Fade(*background, 0.0f, closeFadeDuration_));
    }
    return close;
}

void UIFeatureUnlockPopup::Visit(Engine::FieldVisitor& v) {
    UIScreen::Visit(v);
    // The visitor sees the quoted names, not the members' own: a member can be renamed alone, but
    // a changed string changes the field's name for every visitor.
    v.Field("backgroundGroup", backgroundGroup_);
    v.Field("panelRoot", panelRoot_);
    v.Field("headerLabel", headerLabel_);
    v.Field("featureIcon", featureIcon_);
    v.Field("featureNameLabel", featureNameLabel_);
    v.Field("iconContainer", iconContainer_);
    v.Field("lockCanvasGroup", lockCanvasGroup_);
    v.Field("lockIconTransform", lockIconTransform_);
    v.Field("unlockParticles", unlockParticles_);
    v.Field("shakeAngleFrom", shakeAngleFrom_);
    v.Field("shakeAngleTo", shakeAngleTo_);
    v.Field("shakeRepeats", shakeRepeats_);
    v.Field("shakeStepTime", shakeStepTime_);
    v.Field("lockFadeDuration", lockFadeDuration_);
    v.Field("bouncePunch", bouncePunch_);
    v.Field("bounceDuration", bounceDuration_);
    v.Field("bounceVibrato", bounceVibrato_);
    v.Field("bounceElasticity", bounceElasticity_);
    v.Field("autoCloseDelay", autoCloseDelay_);
    v.Field("closeFadeDuration", closeFadeDuration_);
    v.Field("closeScaleDuration", closeScaleDuration_);
}

}  // namespace Bowfolk
