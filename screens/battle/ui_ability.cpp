/*
 * Shows one ability button in the face its panel picks and passes taps on to the action the panel
 * stored. Two things are kept apart: Setup and SetupLocked decide the face, the action and whether
 * taps count, while the show and hide methods drive the canvas group's alpha and touch flags.
 * Hiding also turns interactivity off, and showing does not turn it on again, so the panel calls
 * Setup before ShowButton. All fades share one tween, which is killed before a new alpha is set.
 */
#include "screens/battle/ui_ability.h"

#include <string>
#include <utility>

#include "battle/units/player_ability.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/color_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Bowfolk {

void UIAbility::Visit(Engine::FieldVisitor& v) {
    v.Field("type", type_);
    v.Field("txtAbilityCount", txtAbilityCount_);
    v.Field("fadeTime", fadeTime_);
    v.Field("button", button_);
    v.Field("defaultGroup", defaultGroup_);
    v.Field("adProposalGroup", adProposalGroup_);
    v.Field("buttonAbility", buttonAbility_);
    v.Field("iconAnimator", iconAnimator_);
    v.Field("imageLock", imageLock_);
    v.Field("unlockLevelText", unlockLevelText_);
    v.Field("icon", icon_);
}

void UIAbility::Awake() {
    isActiveHash_ = Engine::Animator::StringToHash("IsActive");
    // A button assigned on the template wins; otherwise the one on the same object is used.
    if (!button_) button_ = gameObject().GetComponent<Engine::Button>();
}

void UIAbility::OnEnable() {
    // The click is bound to UseAbility and not to the action itself, so Setup can swap the action
    // without subscribing again.
    if (Engine::Button* button = button_.Get())
        click_ = button->onClick().Subscribe([this] { UseAbility(); });
}

void UIAbility::OnDisable() {
    click_.Disconnect();
}

void UIAbility::OnDestroy() {
    click_.Disconnect();
    // Disabling only drops the click, so a fade may still be running here and must not outlive the
    // group it changes.
    fade_.Kill();
}

// The group is looked up once and then kept in buttonAbility_.
Engine::CanvasGroup* UIAbility::Group() {
    if (Engine::CanvasGroup* group = buttonAbility_.Get()) return group;
    Engine::CanvasGroup* group = gameObject().GetComponent<Engine::CanvasGroup>();
    // The fades need a group; a template without one gets it here.
    buttonAbility_ = group ? group : gameObject().AddComponent<Engine::CanvasGroup>();
    return buttonAbility_.Get();
}

void UIAbility::SetShown(Engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void UIAbility::SetAbility(std::shared_ptr<PlayerAbility> ability) {
    ability_ = std::move(ability);
    // With a null ability or an empty icon name the previous sprite stays.
    if (Engine::Image* icon = icon_.Get(); icon && ability_ && !ability_->Icon().empty())
        icon->SetSpriteName(ability_->Icon());
}

void UIAbility::Setup(int count, bool interactable, bool adProposal, bool isLocked,
                      std::function<void()> callback) {
    selectCallback_ = std::move(callback);
    count_ = count;
    adProposal_ = adProposal;
    locked_ = isLocked;
    lockShown_ = false;
    SetShown(imageLock_.Get(), false);
    if (Engine::Text* text = txtAbilityCount_.Get()) text->SetText(std::to_string(count));
    SetShown(defaultGroup_.Get(), !adProposal);
    SetShown(adProposalGroup_.Get(), adProposal);
    // An offer is tappable even when interactable is false, and the panel's lock overrides both.
    // Setup(0, false, true, false) gives a Ready offer; with isLocked true the same call reads as
    // Locked.
    SetInteractivity((interactable || adProposal) && !isLocked);
}

void UIAbility::SetupLocked(int unlockLevel) {
    // Dropping the action makes HasAction false, so a direct UseAbility call does nothing either.
    selectCallback_ = nullptr;
    adProposal_ = false;
    lockShown_ = true;
    SetShown(defaultGroup_.Get(), false);
    SetShown(adProposalGroup_.Get(), false);
    SetShown(imageLock_.Get(), true);
    if (Engine::Text* text = unlockLevelText_.Get()) text->SetText(std::to_string(unlockLevel));
    SetInteractivity(false);
}

void UIAbility::SetInteractivity(bool on) {
    Engine::Button* button = button_.Get();
    // Without a button component interactable_ is left as it was, so such an object never reads as
    // Ready.
    if (!button) return;
    interactable_ = on;
    button->SetInteractable(on);
    if (Engine::Animator* animator = iconAnimator_.Get()) animator->SetBool(isActiveHash_, on);
}

UIAbility::State UIAbility::state() const {
    // Hidden follows the object's active flag, not its alpha: a button faded out to 0 still reads
    // as Locked or Greyed. The lock is tested before interactivity, so a locked button is never
    // reported as Greyed.
    if (!gameObject().activeSelf()) return State::Hidden;
    if (lockShown_ || locked_) return State::Locked;
    return interactable_ ? State::Ready : State::Greyed;
}

void UIAbility::ShowButton(bool touchingButton) {
    Engine::CanvasGroup* group = Group();
    if (!group) return;
    if (Engine::Button* button = button_.Get()) button->SetEnabled(touchingButton);
    group->SetInteractable(touchingButton);
    group->SetBlocksRaycasts(touchingButton);
    fade_.Kill();
    // The fade restarts from 0 even if an earlier one left the button half visible.
    group->SetAlpha(0.0f);
    fade_ = Engine::Tweens::Fade(*group, 1.0f, fadeTime_).SetEase(Engine::Ease::OutQuad);
}

void UIAbility::HideImmediate() {
    if (Engine::CanvasGroup* group = Group()) {
        fade_.Kill();
        group->SetAlpha(0.0f);
    }
    SetInteractivity(false);
}

void UIAbility::HideWithAnimation() {
    if (Engine::CanvasGroup* group = Group()) {
        // Touches are cut before the fade begins, so the button cannot be tapped while it is still
        // visible.
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
        fade_.Kill();
        fade_ = Engine::Tweens::Fade(*group, 0.0f, fadeTime_).SetEase(Engine::Ease::InQuad);
    }
    SetInteractivity(false);
}

// Restores the group and the button's enabled flag only; interactable() keeps its last value.
void UIAbility::Reveal() {
    Engine::CanvasGroup* group = Group();
    if (!group) return;
    fade_.Kill();
    if (Engine::Button* button = button_.Get()) button->SetEnabled(true);
    group->SetAlpha(1.0f);
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
}

void UIAbility::UseAbility() {
    // A copy: the action may set the button up again.
    if (std::function<void()> callback = selectCallback_) callback();
}

}  // namespace Bowfolk
