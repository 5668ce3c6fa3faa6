/*
 * Keeps a filtered UTF-8 text, edits it from the frame's input events while focused, and mirrors
 * it into a label and a placeholder. Text set as a whole goes through Filter, and typed text
 * through Append; both ask Accepts about each code point. An edit starts in ActivateInputField,
 * which saves the text for a cancel, and finishes in EndEdit. The label is updated before
 * onValueChanged is raised, so handlers see both in step.
 */
#include "engine/ui/input_field.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/routines/owner.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fields.h"

namespace Engine {
namespace {

// Splits UTF-8 into code points with their bytes; malformed bytes pass as single units.
template <typename F>
void ForEachCodePoint(const std::string& s, F&& fn) {
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length. For C3 A9, n is 2, the mask leaves
        // 3, and 3 << 6 | 0x29 gives 0xE9.
        size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the string is passed on byte by byte, so nothing is
        // read past the end.
        if (i + n > s.size()) n = 1;
        char32_t cp = n == 1 ? b : (b & (0xFF >> (n + 1)));
        for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        fn(cp, std::string_view(s.data() + i, n));
        i += n;
    }
}

}  // namespace

bool InputField::Accepts(InputContentType type, const std::string& current, char32_t c) {
    // Control characters are refused for every type, which keeps line breaks and tabs out of the
    // text.
    if (c < 0x20 || c == 0x7F) return false;
    const bool digit = c >= '0' && c <= '9';
    switch (type) {
        case InputContentType::Standard:
        case InputContentType::Password:
            return true;
        case InputContentType::IntegerNumber:
            return digit || (c == '-' && current.empty());
        case InputContentType::DecimalNumber:
            return digit || (c == '-' && current.empty()) ||
                   (c == '.' && current.find('.') == std::string::npos);
        case InputContentType::Alphanumeric:
            return digit || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }
    return false;
}

std::string InputField::Filter(const std::string& value) const {
    std::string out;
    size_t count = 0;
    ForEachCodePoint(value, [&](char32_t cp, std::string_view bytes) {
        if (characterLimit_ > 0 && count >= static_cast<size_t>(characterLimit_)) return;
        // The rules are checked against what has been kept so far, not the raw input: as a decimal
        // number "1.2.3" becomes "1.23". Refused characters do not count towards the limit.
        if (!Accepts(contentType_, out, cp)) return;
        out.append(bytes);
        ++count;
    });
    return out;
}

void InputField::Set(const std::string& value, bool notify) {
    const std::string filtered = Filter(value);
    // Compares after filtering, so a value that filters down to the current text raises no event.
    if (filtered == text_) return;
    text_ = filtered;
    UpdateLabel();
    if (notify) onValueChanged_.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    // Filters the current text again: "abcdef" under a new limit of 4 becomes "abcd" and raises
    // onValueChanged.
    Set(text_, true);
}

void InputField::SetContentType(InputContentType type) {
    contentType_ = type;
    Set(text_, true);
    // Set returns early when the text is unchanged, yet switching to or from Password still
    // changes how the label shows it.
    UpdateLabel();
}

void InputField::SetTextComponent(Text* t) {
    textComponent_ = t;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = g;
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent_.Get()) {
        if (contentType_ == InputContentType::Password)
            label->SetText(std::string(RichText::GlyphCount(text_), '*'));
        else
            label->SetText(text_);
    }
    if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Ends the edit while the field's own part is still in place; focused_ keeps onEndEdit from
    // being raised when no edit is open.
    if (focused_) EndEdit(false);
    Selectable::OnDisable();
}

void InputField::ActivateInputField() {
    // A press and a selection can both arrive here. Returning when already focused keeps the
    // second from overwriting the text saved for a cancel.
    if (focused_ || readOnly_ || !isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    originalText_ = text_;
}

void InputField::DeactivateInputField() {
    if (focused_) EndEdit(false);
}

void InputField::EndEdit(bool cancel) {
    // Cleared before any event, so a handler that disables or deactivates the field does not end
    // the same edit twice.
    focused_ = false;
    if (cancel) Set(originalText_, true);
    onEndEdit_.Invoke(text_);
}

void InputField::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button == PointerButton::Left) ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
    Selectable::OnDeselect();
}

void InputField::Append(const std::string& typed) {
    std::string next = text_;
    size_t count = RichText::GlyphCount(text_);
    ForEachCodePoint(typed, [&](char32_t cp, std::string_view bytes) {
        if (characterLimit_ > 0 && count >= static_cast<size_t>(characterLimit_)) return;
        if (!Accepts(contentType_, next, cp)) return;
        next.append(bytes);
        ++count;
    });
    // One call raises at most one onValueChanged, however many characters it adds, and none when
    // all were refused.
    if (next == text_) return;
    text_ = next;
    UpdateLabel();
    onValueChanged_.Invoke(text_);
}

void InputField::Backspace() {
    if (text_.empty()) return;
    // Steps back over continuation bytes (10xxxxxx) to the lead byte so a whole code point goes:
    // in 61 C3 A9 it stops at index 1 and leaves 61.
    size_t i = text_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
    text_.erase(i);
    UpdateLabel();
    onValueChanged_.Invoke(text_);
}

void InputField::OnUpdateSelected() {
    if (!focused_) return;
    // The edit events' handlers may take the field down with them.
    const Owner owner(*this);
    for (const InputEvent& e : world().GetOrCreateSystem<Input>().frameEvents()) {
        // Checked before each event: a handler may have destroyed the field, and keys after the
        // one that ended the edit are not for it.
        if (!owner.IsAlive() || !focused_) return;
        if (e.type == InputEventType::Text) {
            Append(e.text);
        } else if (e.type == InputEventType::KeyDown) {
            if (e.key == KeyCode::Backspace)
                Backspace();
            else if (e.key == KeyCode::Return || e.key == KeyCode::KeypadEnter)
                EndEdit(false);
            else if (e.key == KeyCode::Escape)
                EndEdit(true);
        }
    }
}

void InputField::Visit(FieldVisitor& v) {
    Selectable::Visit(v);
    v.Field("text", text_);
    v.Field("characterLimit", characterLimit_);
    v.Field("contentType", contentType_);
    v.Field("readOnly", readOnly_);
    v.Field("textComponent", textComponent_);
    v.Field("placeholder", placeholder_);
    // Must follow the reads of the limit and content type, since Filter uses both. It raises no
    // event.
    if (v.IsReading()) text_ = Filter(text_);
}

}  // namespace Engine
