/*
 * Covers a real control with an invisible button, moves a finger onto it, and keeps both up to
 * date each frame. A step calls CreateFakeButton, then SetFingerPositions; the tap handler is
 * where the next step begins. The two meet in targetButton_ and fakeButton_, which Update reads to
 * follow the control or to report it lost. ResetFinger has to come before DestroyFakeButton
 * whenever the finger sits on the fake button.
 */
#include "screens/tutorials/menu_tutorial.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "screens/menu/ui_main_panel_button.h"

namespace Bowfolk {

// The cast gives null for a component whose transform is not a RectTransform, so callers have one
// null case to handle.
Engine::RectTransform* RectOf(Engine::Component* component) {
    return component ? dynamic_cast<Engine::RectTransform*>(&component->transform()) : nullptr;
}

Engine::RectTransform* TabRect(UIMainPanel* panel, UIMainPanel::ScreenType type) {
    return panel ? RectOf(panel->GetButtonByScreenType(type)) : nullptr;
}


Engine::RectTransform* MenuTutorial::CreateFakeButton(Engine::RectTransform& target, Engine::Button* clickOf,
                                                      TapHandler onTap) {
    Engine::GameObjectOptions options;
    options.parent = &transform();
    options.transform = std::make_unique<Engine::RectTransform>();
    Engine::GameObject* made = world().CreateGameObject("FakeButton", std::move(options));
    auto& rect = static_cast<Engine::RectTransform&>(made->transform());
    made->AddComponent<Engine::Image>()->SetColor(Engine::Color::clear());
    auto* button = made->AddComponent<Engine::Button>();
    button->SetTransition(Engine::SelectableTransition::None);
    // The real control's handlers run first, as if it had been tapped itself; its own checks
    // (interactable, active) still decide whether it answers.
    Engine::Ref<Engine::Button> real(clickOf);
    // The handler holds a Ref, not a raw pointer: if the control is gone by the time of the tap,
    // its press is skipped and onTap still runs.
    button->Tie(button->onClick().Subscribe([real, onTap = std::move(onTap)] {
        if (Engine::Button* control = real.Get()) control->Press();
        if (onTap) onTap();
    }));

    // With both anchors on one point, the size delta is the size itself: a 200 by 80 target gives
    // a 200 by 80 button. The pivot is copied too, because position refers to the pivot; with
    // different pivots, equal positions would not cover the same area.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot(target.pivot());
    rect.SetSizeDelta(target.rect().size());
    rect.SetLocalScale(target.localScale());
    rect.SetPosition(target.position());
    // Only the newest pair is tracked. Destroy the previous fake button before creating another,
    // or Update and DestroyFakeButton no longer reach it.
    targetButton_ = &target;
    fakeButton_ = &rect;
    return &rect;
}

void MenuTutorial::Update() {
    if (Engine::RectTransform* hand = finger_.Get()) {
        // At speed 1 a full pulse takes two seconds: scale 1.1 at 0.5 s, 1.0 at 1 s, 0.9 at 1.5 s.
        const float pulse =
            1.0f + 0.1f * std::sin(world().time().time() * std::numbers::pi_v<float> * fingerAnimationSpeed_);
        hand->SetLocalScale({pulse, pulse, pulse});
    }
    Engine::RectTransform* target = targetButton_.Get();
    Engine::RectTransform* fake = fakeButton_.Get();
    if (!fake || fake->gameObject().IsDestroyPending()) return;
    if (!target) {
        // This repeats every frame while the fake button stays up without its target, so an
        // override must either remove the button or bear repeated calls.
        OnTargetLost();
        return;
    }
    if (fake->position() != target->position()) fake->SetPosition(target->position());
}

void MenuTutorial::SetFingerPositions(int positionIndex, bool fakeButtonParent) {
    if (positionIndex < 0 || static_cast<size_t>(positionIndex) >= fingerPos_.size()) return;
    Engine::RectTransform* hand = finger_.Get();
    if (!hand) return;
    hand->gameObject().SetActive(true);
    if (Engine::RectTransform* fake = fakeButton_.Get(); fakeButtonParent && fake)
        hand->SetParent(fake, false);
    // Set after the change of parent, since an anchored position is relative to the parent.
    hand->SetAnchoredPosition(fingerPos_[static_cast<size_t>(positionIndex)]);
    // The rotation list may be shorter than the position list; the finger then keeps the rotation
    // it had.
    if (static_cast<size_t>(positionIndex) < fingerRot_.size())
        hand->SetEulerAngles(fingerRot_[static_cast<size_t>(positionIndex)]);
}

void MenuTutorial::ResetFinger() {
    Engine::RectTransform* hand = finger_.Get();
    if (!hand) return;
    hand->SetParent(&transform(), false);
    hand->gameObject().SetActive(false);
}

void MenuTutorial::DestroyFakeButton() {
    if (Engine::RectTransform* fake = fakeButton_.Get()) Engine::Destroy(&fake->gameObject());
    // Cleared at once, so Update neither moves the dying button nor reports its target as lost.
    fakeButton_ = nullptr;
    targetButton_ = nullptr;
}

void MenuTutorial::CompleteTutorial() {
    // The finger may be a child of the fake button; taken back first, it is not destroyed along
    // with it.
    ResetFinger();
    DestroyFakeButton();
    Close(false);
}

void MenuTutorial::Visit(Engine::FieldVisitor& v) {
    UIScreen::Visit(v);
    v.Field("finger", finger_);
    v.Field("fingerPos", fingerPos_);
    v.Field("fingerRot", fingerRot_);
    v.Field("fingerAnimationSpeed", fingerAnimationSpeed_);
}

}  // namespace Bowfolk
