/*
 * Sends left clicks and presses from code through one check before raising the click event.
 */
#include "engine/ui/button.h"

namespace Engine {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick_.Invoke();
}

}  // namespace Engine
