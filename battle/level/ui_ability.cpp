/*
 * Shows one ability as a button and reports presses on it. Setup stores the ability, charge count
 * and state and paints the icon, text and lock mark from them; the click handler made in Awake
 * reads that stored state. ShowButton, HideWithAnimation and Reveal work apart from this on a
 * CanvasGroup and share the one fade_ tween, so the latest call decides the alpha.
 */
#include "battle/level/ui_ability.h"

#include <string>
#include <utility>

#include "battle/units/player_ability.h"
#include "engine/core/game_object.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Bowfolk {

namespace {

constexpr Engine::Color kReady{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Engine::Color kGreyed{0.45f, 0.45f, 0.45f, 1.0f};

}  // namespace

void UIAbility::Visit(Engine::FieldVisitor& v) {
    v.Field("type", type_);
    v.Field("fadeTime", fadeTime_);
    v.Field("button", button_);
    v.Field("icon", icon_);
    v.Field("countText", countText_);
    v.Field("lockedMark", lockedMark_);
}

void UIAbility::Awake() {
    // A button set in the data wins; the object's own is the fallback. The handler reads the state
    // at click time, so a later Setup still decides whether a press gets through.
    if (!button_) button_ = gameObject().GetComponent<Engine::Button>();
    if (Engine::Button* button = button_.Get())
        connections_.Add(button->onClick().Subscribe([this] {
            if (state_ == State::Ready) onPressed_.Invoke(*this);
        }));
}

void UIAbility::OnDestroy() {
    fade_.Kill();
}

Engine::CanvasGroup* UIAbility::Group() {
    Engine::CanvasGroup* group = gameObject().GetComponent<Engine::CanvasGroup>();
    return group ? group : gameObject().AddComponent<Engine::CanvasGroup>();
}

void UIAbility::Setup(std::shared_ptr<PlayerAbility> ability, int count, State state) {
    ability_ = std::move(ability);
    count_ = count;
    // A null ability overrides the state passed in. While hidden, the icon, text and mark keep
    // their old values until a Setup that shows the button.
    state_ = ability_ ? state : State::Hidden;
    gameObject().SetActive(state_ != State::Hidden);
    if (state_ == State::Hidden) return;
    if (Engine::Image* icon = icon_.Get()) {
        if (!ability_->Icon().empty()) icon->SetSpriteName(ability_->Icon());
        icon->SetColor(state_ == State::Ready ? kReady : kGreyed);
    }
    if (Engine::Text* text = countText_.Get()) text->SetText(std::to_string(count_));
    if (Engine::GameObject* mark = lockedMark_.Get()) mark->SetActive(state_ == State::Locked);
    if (Engine::Button* button = button_.Get()) button->SetInteractable(state_ == State::Ready);
}

void UIAbility::ShowButton(bool touchingButton) {
    Engine::Button* button = button_.Get();
    if (!button) return;
    Engine::CanvasGroup* group = Group();
    group->SetInteractable(touchingButton);
    group->SetBlocksRaycasts(touchingButton);
    // Ends a fade still running; otherwise two tweens would write the alpha at once.
    fade_.Kill();
    group->SetAlpha(0.0f);
    Engine::Ref<Engine::CanvasGroup> ref = group;
    fade_ = Engine::Tweens::Float(world(), 0.0f, 1.0f, fadeTime_, [ref](float a) {
                if (Engine::CanvasGroup* g = ref.Get()) g->SetAlpha(a);
            }).SetEase(Engine::Ease::OutQuad);
    fade_.SetLink(gameObject());
}

void UIAbility::Reveal() {
    // With no group there is no alpha or touch block to undo, so none is added.
    Engine::CanvasGroup* group = gameObject().GetComponent<Engine::CanvasGroup>();
    if (!group) return;
    fade_.Kill();
    group->SetAlpha(1.0f);
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
}

void UIAbility::HideWithAnimation() {
    Engine::CanvasGroup* group = Group();
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    fade_.Kill();
    Engine::Ref<Engine::CanvasGroup> ref = group;
    // Starts from the present alpha: a hide that cuts a fade in at 0.4 runs from 0.4 to 0 without
    // a jump, still over the full fadeTime.
    fade_ = Engine::Tweens::Float(world(), group->alpha(), 0.0f, fadeTime_, [ref](float a) {
                if (Engine::CanvasGroup* g = ref.Get()) g->SetAlpha(a);
            }).SetEase(Engine::Ease::InQuad);
    fade_.SetLink(gameObject());
}

}  // namespace Bowfolk
