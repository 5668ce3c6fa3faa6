/*
 * Shows a reward's icon and amount and runs the endless pulse that marks it as available. Awake
 * records the icon's resting scale, and starting or stopping the pulse returns to it first, so
 * interrupted pulses do not add up. The day node calls Setup and then picks start or stop by its
 * state.
 */
#include "meta/daily_rewards/ui/reward_box_view.h"

#include "economy/contracts/amount.h"
#include "engine/animation/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Thornvale::Bowfolk::Meta::DailyRewards {

void RewardBoxView::Visit(Engine::FieldVisitor& v) {
    v.Field("icon", icon_);
    v.Field("label", label_);
    v.Field("availableVFX", availableVFX_);
    v.Field("pulsationDuration", pulsationDuration_);
    v.Field("pulsationScale", pulsationScale_);
    Engine::VisitValue(v, "pulsationCurve", pulsationCurve_);
}

void RewardBoxView::Awake() {
    // Out and back within one beat unless the template shapes its own pulse.
    if (pulsationCurve_.length() == 0)
        pulsationCurve_ = Engine::AnimationCurve{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}};
    // Must be read before any pulse runs, or a half-grown icon would become the resting size.
    if (Engine::Image* icon = icon_.Get()) iconScale_ = icon->transform().localScale();
}

void RewardBoxView::OnDestroy() {
    pulsation_.Kill();
}

void RewardBoxView::Setup(const DailyRewardsSettings::Reward& reward, const std::string& sprite) {
    reward_ = reward;
    if (Engine::Image* icon = icon_.Get()) icon->SetSpriteName(sprite);
    if (Engine::Text* label = label_.Get()) label->SetText(GetQuantity(reward));
}

std::string RewardBoxView::GetQuantity(const DailyRewardsSettings::Reward& reward) {
    // A chest shows the word whatever its quantity is.
    if (RewardTypeExtension::IsChest(reward.Type)) return "Box";
    return Thornvale::Wallet::Amount(reward.Quantity).ToStringFormattedUp();
}

void RewardBoxView::ResetIconScale() {
    if (Engine::Image* icon = icon_.Get()) icon->transform().SetLocalScale(iconScale_);
}

bool RewardBoxView::IsPulsing() const {
    return pulsation_.IsActive();
}

// Can be called again while pulsing: the icon goes back to rest and the old sequence ends before a
// new one begins. The glow plays even when there is no icon to scale.
void RewardBoxView::StartAvailableAnimation() {
    ResetIconScale();
    pulsation_.Kill();
    if (Engine::ParticleSystem* vfx = availableVFX_.Get()) vfx->Play();
    Engine::Image* icon = icon_.Get();
    if (!icon) return;
    pulsation_ = Engine::Tweens::CreateSequence(world());
    // The curve drives the way to the target: at the defaults an icon of scale 1 reaches 1.12
    // after 0.3 s and is back at 1 after 0.6 s. A custom curve that does not end at 0 makes the
    // icon jump at each restart.
    pulsation_.Append(
        Engine::Tweens::Scale(icon->transform(), iconScale_ * pulsationScale_, pulsationDuration_)
            .SetEase(pulsationCurve_));
    // -1 loops without end, so the pulse lasts until it is killed or the linked object goes.
    pulsation_.SetLoops(-1, Engine::LoopType::Restart).SetLink(gameObject());
}

void RewardBoxView::StopAvailableAnimation() {
    ResetIconScale();
    pulsation_.Kill();
    if (Engine::ParticleSystem* vfx = availableVFX_.Get()) {
        // Clearing also removes particles already in the air, so no glow lingers on a claimed day.
        vfx->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        vfx->Clear();
    }
}

}  // namespace Thornvale::Bowfolk::Meta::DailyRewards
