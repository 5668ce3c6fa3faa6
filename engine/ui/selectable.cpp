/*
 * Keeps a control's pointer, selection and interactable state and shows it as a tint on a target
 * graphic. Event handlers and setters change one piece of state and then call ApplyTransition,
 * which works out the single state to show and picks its colour. Selection goes through the
 * EventSystem, and hasSelection_ follows from OnSelect and OnDeselect.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_fields.h"
#include "engine/ui/ui_system.h"

namespace Engine {

void Selectable::Awake() {
    EnsureRectTransform(gameObject());
    if (!targetGraphic_.WasSet()) targetGraphic_ = gameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ApplyTransition();
}

void Selectable::OnDisable() {
    // Cleared here so that a control disabled under the pointer does not come back looking pressed
    // or highlighted.
    isPointerDown_ = false;
    isPointerInside_ = false;
    hasSelection_ = false;
    // Reset directly, since ApplyTransition does nothing unless the component is active and
    // enabled.
    if (Graphic* g = targetGraphic_.Get()) g->SetTransitionTint(Color::white());
}

void Selectable::SetInteractable(bool v) {
    interactable_ = v;
    if (!v) {
        auto* es = world().TryGetSystem<EventSystem>();
        // A control that can no longer be used must not stay selected.
        if (es && es->currentSelectedGameObject() == &gameObject()) es->SetSelectedGameObject(nullptr);
    }
    ApplyTransition();
}

bool Selectable::IsInteractable() const {
    // The control's own flag is tested outside the cache, so changing it takes effect without a
    // new UI version.
    if (!interactable_) return false;
    // Read every frame by the tint; the walk up the groups runs again only after a UI change.
    if (!ui_) ui_ = world().TryGetSystem<UiSystem>();
    // Without a UiSystem there is no version to compare, so the groups are walked on every call.
    if (!ui_) return CanvasGroup::EffectiveInteractable(gameObject());
    if (groupsVersion_ != ui_->version()) {
        groupsInteractable_ = CanvasGroup::EffectiveInteractable(gameObject());
        groupsVersion_ = ui_->version();
    }
    return groupsInteractable_;
}

void Selectable::SetTransition(SelectableTransition t) {
    transition_ = t;
    ApplyTransition();
}

void Selectable::SetColors(const ColorBlock& c) {
    colors_ = c;
    ApplyTransition();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    // The old graphic would otherwise keep this control's last tint, as nothing here updates it
    // any more.
    if (Graphic* old = targetGraphic_.Get(); old && old != g) old->SetTransitionTint(Color::white());
    targetGraphic_ = g;
    ApplyTransition();
}

// The order sets the priority: a control both selected and held down shows Pressed, and Disabled
// overrides everything.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyTransition() {
    Graphic* g = targetGraphic_.Get();
    if (!g || !isActiveAndEnabled()) return;
    if (transition_ == SelectableTransition::None) {
        // Removes the tint left by an earlier transition mode.
        g->SetTransitionTint(Color::white());
        return;
    }
    Color c;
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            c = colors_.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors_.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors_.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors_.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors_.disabledColor;
            break;
    }
    g->SetTransitionTint(c * colors_.colorMultiplier);
}

// Does not touch hasSelection_ itself; without an EventSystem the call has no effect.
void Selectable::Select() {
    if (auto* es = world().TryGetSystem<EventSystem>()) es->SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    if (IsInteractable()) Select();
    // Set even when the control is not interactable; the state still reads Disabled, because that
    // is tested first.
    isPointerDown_ = true;
    ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    isPointerDown_ = false;
    ApplyTransition();
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) {
    isPointerInside_ = true;
    ApplyTransition();
}

void Selectable::OnPointerExit(PointerEventData& /*eventData*/) {
    isPointerInside_ = false;
    ApplyTransition();
}

void Selectable::OnSelect() {
    hasSelection_ = true;
    ApplyTransition();
}

void Selectable::OnDeselect() {
    hasSelection_ = false;
    ApplyTransition();
}

void ColorBlock::Visit(FieldVisitor& v) {
    v.Field("normalColor", normalColor);
    v.Field("highlightedColor", highlightedColor);
    v.Field("pressedColor", pressedColor);
    v.Field("selectedColor", selectedColor);
    v.Field("disabledColor", disabledColor);
    v.Field("colorMultiplier", colorMultiplier);
}

// Pointer and selection flags are left out, as they describe the current interaction and not the
// control's setup.
void Selectable::Visit(FieldVisitor& v) {
    v.Field("interactable", interactable_);
    v.Field("transition", transition_);
    v.Field("colors", colors_);
    v.Field("targetGraphic", targetGraphic_);
}

}  // namespace Engine
