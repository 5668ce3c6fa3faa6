#pragma once
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace Engine {

// A control that raises onClick when clicked while interactable.
class Button : public Selectable, public IPointerClickHandler {
    BOWFOLK_COMPONENT(Button)

public:
    Event<>& onClick() { return onClick_; }
    void OnPointerClick(PointerEventData& eventData) override;
    // Clicks from code (keyboard submit, debug tools): the same checks as a pointer click.
    void Press();

private:
    Event<> onClick_;
};

}  // namespace Engine
