/*
 * Animates one tab between its two looks and turns clicks on its button into the OnSelected event.
 * A click does not select the tab by itself: the panel listening to OnSelected calls Select in
 * return. Select and Unselect set isSelected_ and pass their own stored sequence to Replay, which
 * finishes a move still in play before it starts the next. SetAccess sets isBlocked_, and while
 * that is true clicks, Select and Unselect do nothing.
 */
#include "screens/menu/ui_main_panel_button.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/color_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"
#include "meta/features/screen_access/screen_access.h"

namespace Bowfolk {

// For example, levelToUnlock 4 gives "Lvl5", with no space between.
std::string UIMainPanelButton::LockText(int levelToUnlock) {
    return fmt::format("{}{}", kLockLevel, levelToUnlock + 1);
}

void UIMainPanelButton::Visit(Engine::FieldVisitor& v) {
    v.Field("button", button_);
    v.Field("layoutElement", layoutElement_);
    v.Field("outline", outline_);
    v.Field("info", info_);
    v.Field("selectedBG", selectedBG_);
    v.Field("lockState", lockState_);
    v.Field("lockLabel", lockLabel_);
    v.Field("duration", duration_);
    v.Field("selectedWidth", selectedWidth_);
    v.Field("selectedScale", selectedScale_);
    v.Field("unselectedWidth", unselectedWidth_);
}

void UIMainPanelButton::Awake() {
    // A button named by the template wins; the one on the same object is the fallback. OnEnable
    // can subscribe only if one of them was found.
    if (!button_) button_ = gameObject().GetComponent<Engine::Button>();
}

Engine::Sequence UIMainPanelButton::BuildSequence(bool selected) {
    Engine::Sequence s = Engine::Tweens::CreateSequence(world());
    const Engine::Ease widthEase = Engine::Ease::OutQuad;
    if (Engine::LayoutElement* layout = layoutElement_.Get()) {
        // The tween resolves a Ref at each step instead of keeping the raw pointer, because the
        // sequence is stored and replayed long after this method returns.
        Engine::Ref<Engine::LayoutElement> target(layout);
        // Fixed ends: the replayed move must shrink as much as the other one widens.
        const float from = selected ? unselectedWidth_ : selectedWidth_;
        const float to = selected ? selectedWidth_ : unselectedWidth_;
        s.Join(Engine::Tweens::Float(world(), from, to, duration_, [target](float w) {
                   if (Engine::LayoutElement* l = target.Get()) {
                       l->SetMinWidth(w);
                       l->SetMinHeight(0.0f);
                   }
               }).SetEase(widthEase));
    }
    const float scale = selected ? selectedScale_ : 1.0f;
    const Engine::Ease scaleEase = selected ? Engine::Ease::InQuad : Engine::Ease::OutQuad;
    for (Engine::Transform* part : {outline_.Get(), info_.Get()})
        if (part) s.Join(Engine::Tweens::Scale(*part, scale, duration_).SetEase(scaleEase));
    if (Engine::Image* bg = selectedBG_.Get())
        s.Join(Engine::Tweens::Fade(*bg, selected ? 1.0f : 0.0f, duration_)
                   .SetEase(selected ? Engine::Ease::OutQuad : Engine::Ease::InCubic));
    // With auto-kill off, a finished sequence stays active and Replay can restart it. That is also
    // why OnDestroy kills both by hand.
    s.SetAutoKill(false).SetLink(gameObject());
    s.Pause();
    return s;
}

void UIMainPanelButton::CompleteRunning() {
    // Completing a move puts the parts at its end state, so the next one does not start with the
    // other still pulling on the same parts.
    for (Engine::Sequence* s : {&selectSequence_, &unselectSequence_})
        if (s->IsActive() && s->IsPlaying()) s->Complete();
}

void UIMainPanelButton::Replay(Engine::Sequence& sequence, bool selected) {
    CompleteRunning();
    // Each move is built at its first play and replayed from then on: a paused move built ahead
    // would already have put its starting width on the tab.
    if (!sequence.IsActive()) sequence = BuildSequence(selected);
    sequence.Restart();
    sequence.Play();
}

void UIMainPanelButton::Select() {
    if (isBlocked_ || isSelected_) return;
    // Set before the animation starts, so a second Select during the move already returns at the
    // check above.
    isSelected_ = true;
    Replay(selectSequence_, true);
}

void UIMainPanelButton::Unselect() {
    if (isBlocked_ || !isSelected_) return;
    isSelected_ = false;
    Replay(unselectSequence_, false);
}

void UIMainPanelButton::SetAccess(Thornvale::Bowfolk::UI::ScreenAccess& access) {
    const bool locked = !access.IsUnlocked();
    if (Engine::GameObject* lock = lockState_.Get()) lock->SetActive(locked);
    if (locked)
        if (Engine::Text* label = lockLabel_.Get()) label->SetText(LockText(access.LevelToUnlock()));
    isBlocked_ = locked;
    if (Engine::Button* button = button_.Get()) button->SetInteractable(!locked);
}

void UIMainPanelButton::OnClick() {
    if (isBlocked_ || isSelected_) return;
    onSelected_.Invoke();
}

void UIMainPanelButton::OnEnable() {
    // Paired with OnDisable: clicks arrive only while the component is enabled, and each enable
    // makes a new subscription.
    if (Engine::Button* button = button_.Get()) click_ = button->onClick().Subscribe([this] { OnClick(); });
}

void UIMainPanelButton::OnDisable() {
    click_.Disconnect();
}

void UIMainPanelButton::OnDestroy() {
    click_.Disconnect();
    selectSequence_.Kill();
    unselectSequence_.Kill();
}

}  // namespace Bowfolk
