#pragma once
#include <cstdint>

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/ui_component.h"
#include "engine/ui/ui_enums.h"

namespace Engine {

// The colours a selectable shows in each state, multiplied over its target graphic.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
    Color pressedColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
    Color selectedColor{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
    Color disabledColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f};
    float colorMultiplier = 1.0f;
    void Visit(FieldVisitor& v);
};

// Base of the controls (buttons, toggles, sliders, input fields): whether it takes input, and the
// state colour its target graphic shows. Interactable only when it and every canvas group above
// it (up to one ignoring its parents) are.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    // What the control shows.
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    bool IsInteractable() const;
    SelectableTransition transition() const { return transition_; }
    void SetTransition(SelectableTransition t);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c);
    Graphic* targetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* g);
    SelectionState currentSelectionState() const;
    bool isPointerDown() const { return isPointerDown_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    // Makes this the event system's selected object.
    void Select();

    void Visit(FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Keeps the tint right when a canvas group above changes.
    void LateUpdate() override { ApplyTransition(); }
    void ApplyTransition();

private:
    bool interactable_ = true;
    SelectableTransition transition_ = SelectableTransition::ColorTint;
    ColorBlock colors_;
    Ref<Graphic> targetGraphic_;
    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    bool hasSelection_ = false;
    // What the canvas groups above said, as of a UI version (groups announce their changes).
    mutable UiSystem* ui_ = nullptr;
    mutable uint64_t groupsVersion_ = 0;
    mutable bool groupsInteractable_ = true;
};

}  // namespace Engine
