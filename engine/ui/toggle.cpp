/*
 * Switches a value on and off by click or by code and shows it through the alpha of a graphic's
 * tint. A change made on the toggle goes through Set, which lets an active group turn the others
 * off or refuse to be left empty, then updates the graphic, then tells the listeners.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_fields.h"

namespace Engine {

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) g->RegisterToggle(*this);
    // Coming up already on turns the group's other toggles off, here without their callbacks.
    if (isOn_ && group_ && group_->isActiveAndEnabled()) group_->NotifyToggleOn(*this, false);
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(*this);
    group_ = group;
    // An inactive toggle is registered later, by OnEnable.
    if (group && isActiveAndEnabled()) {
        group->RegisterToggle(*this);
        if (isOn_) group->NotifyToggleOn(*this, true);
    }
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    ShowGraphic();
}

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    // Stored before the group is asked, so AnyTogglesOn sees the new value. If the last toggle on
    // is switched off and the group forbids that, isOn_ goes back to true and no event is sent.
    isOn_ = value;
    ToggleGroup* g = group_.Get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // A group that may not be empty keeps its last toggle on.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            isOn_ = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    ShowGraphic();
    if (notify && isOn_ == value) onValueChanged_.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.Get()) {
        Color tint = g->transitionTint();
        tint.a = isOn_ ? 1.0f : 0.0f;
        g->SetTransitionTint(tint);
    }
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::Visit(FieldVisitor& v) {
    Selectable::Visit(v);
    v.Field("isOn", isOn_);
    v.Field("group", group_);
    v.Field("graphic", graphic_);
}

}  // namespace Engine
