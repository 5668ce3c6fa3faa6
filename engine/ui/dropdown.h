#pragma once
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"

namespace Engine {

// One choice of a drop-down list.
struct DropdownOption {
    std::string text;
    std::string image;
    void Visit(FieldVisitor& v);
};

// A control showing one of its options; a click opens the list ("Dropdown List", items named
// "Item <index>: <text>", each a button) over a full-screen blocker that closes it when clicked.
class Dropdown : public Selectable, public IPointerClickHandler {
    BOWFOLK_COMPONENT(Dropdown)

public:
    const std::vector<DropdownOption>& options() const { return options_; }
    void SetOptions(std::vector<DropdownOption> options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    int value() const { return value_; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    Event<int>& onValueChanged() { return onValueChanged_; }
    Text* captionText() const { return captionText_.Get(); }
    void SetCaptionText(Text* t);
    // Writes the chosen option's text into the caption.
    void RefreshShownValue();

    bool isExpanded() const { return static_cast<bool>(list_); }
    void Show();
    void Hide();
    GameObject* list() const { return list_.Get(); }

    void OnPointerClick(PointerEventData& eventData) override;

    void Visit(FieldVisitor& v) override;

protected:
    void Start() override { RefreshShownValue(); }
    void OnDisable() override;

private:
    void Set(int v, bool notify);

    std::vector<DropdownOption> options_;
    int value_ = 0;
    Ref<Text> captionText_;
    Event<int> onValueChanged_;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

}  // namespace Engine
