#pragma once
#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"

namespace Engine {

// A one-line text entry. Pressing it focuses it; while focused it takes the frame's typed text
// and keys in order: Backspace deletes the last character, Return ends the edit, Escape ends it
// restoring the text it had when focused. Losing the selection ends the edit too; every end
// raises onEndEdit with the text. Characters the content type refuses, or past characterLimit
// (0 = none), are dropped. The caret stays at the end.
class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler {
    BOWFOLK_COMPONENT(InputField)

public:
    const std::string& text() const { return text_; }
    void SetText(const std::string& value) { Set(value, true); }
    void SetTextWithoutNotify(const std::string& value) { Set(value, false); }
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    InputContentType contentType() const { return contentType_; }
    void SetContentType(InputContentType type);
    bool readOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    Text* textComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* g);
    Event<const std::string&>& onValueChanged() { return onValueChanged_; }
    Event<const std::string&>& onEndEdit() { return onEndEdit_; }

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& /*eventData*/) override {}
    void OnSelect() override;
    void OnDeselect() override;
    void OnUpdateSelected() override;

    // Whether the field's content type takes character `c` after `current`.
    static bool Accepts(InputContentType type, const std::string& current, char32_t c);

    void Visit(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(const std::string& value, bool notify);
    // `value` cut to the limit with refused characters dropped.
    std::string Filter(const std::string& value) const;
    void Append(const std::string& typed);
    void Backspace();
    void EndEdit(bool cancel);
    void UpdateLabel();

    std::string text_;
    std::string originalText_;
    int characterLimit_ = 0;
    InputContentType contentType_ = InputContentType::Standard;
    bool readOnly_ = false;
    bool focused_ = false;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    Event<const std::string&> onValueChanged_;
    Event<const std::string&> onEndEdit_;
};

}  // namespace Engine
