/*
 * Translates between key codes and their names in both directions. Keys without a regular pattern
 * come from a table of pairs, while letters, digits and function keys are computed as an offset
 * from the first key of their run. Both functions use the same tables, so a name given for a
 * listed key leads back to that key.
 */
#include "engine/input/key_code.h"

#include <array>
#include <string>
#include <utility>

namespace Engine {
namespace {

struct NamedKey {
    KeyCode key;
    std::string_view name;
};

// A key added to the enum outside the three runs needs a row here, or it reads as "None" and
// cannot be found by name.
constexpr NamedKey kFixedNames[] = {
    {KeyCode::None, "None"},
    {KeyCode::Backspace, "Backspace"},
    {KeyCode::Tab, "Tab"},
    {KeyCode::Return, "Return"},
    {KeyCode::Escape, "Escape"},
    {KeyCode::Space, "Space"},
    {KeyCode::Delete, "Delete"},
    {KeyCode::KeypadEnter, "KeypadEnter"},
    {KeyCode::UpArrow, "UpArrow"},
    {KeyCode::DownArrow, "DownArrow"},
    {KeyCode::RightArrow, "RightArrow"},
    {KeyCode::LeftArrow, "LeftArrow"},
    {KeyCode::LeftShift, "LeftShift"},
    {KeyCode::LeftControl, "LeftControl"},
    {KeyCode::LeftAlt, "LeftAlt"},
    {KeyCode::Mouse0, "Mouse0"},
    {KeyCode::Mouse1, "Mouse1"},
    {KeyCode::Mouse2, "Mouse2"},
};

// The position in each of these three lists is the key's offset in its run, so the enum must keep
// the runs unbroken and in this order.
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::array<std::string_view, 10> kDigits = {"Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",
                                                      "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9"};
constexpr std::array<std::string_view, 12> kFunctionKeys = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                            "F7", "F8", "F9", "F10", "F11", "F12"};

}  // namespace

// The returned view points into string literals, so it stays valid for the whole run.
std::string_view KeyCodeName(KeyCode key) {
    const int code = static_cast<int>(key);
    for (const NamedKey& k : kFixedNames)
        if (k.key == key) return k.name;
    // KeyCode::C is 99, and 99 - 97 gives offset 2, the letter "C".
    if (code >= static_cast<int>(KeyCode::A) && code <= static_cast<int>(KeyCode::Z))
        return kLetters.substr(static_cast<size_t>(code - static_cast<int>(KeyCode::A)), 1);
    if (code >= static_cast<int>(KeyCode::Alpha0) && code <= static_cast<int>(KeyCode::Alpha9))
        return kDigits[static_cast<size_t>(code - static_cast<int>(KeyCode::Alpha0))];
    if (code >= static_cast<int>(KeyCode::F1) && code <= static_cast<int>(KeyCode::F12))
        return kFunctionKeys[static_cast<size_t>(code - static_cast<int>(KeyCode::F1))];
    return "None";
}

KeyCode KeyCodeFromName(std::string_view name) {
    for (const NamedKey& k : kFixedNames)
        if (k.name == name) return k.key;
    // Only a single capital matches: "a" falls through to None.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (name[0] - 'A'));
    // "Alpha7" is found at index 7 and gives 48 + 7 = 55.
    for (size_t i = 0; i < kDigits.size(); ++i)
        if (kDigits[i] == name)
            return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + static_cast<int>(i));
    for (size_t i = 0; i < kFunctionKeys.size(); ++i)
        if (kFunctionKeys[i] == name)
            return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + static_cast<int>(i));
    return KeyCode::None;
}

}  // namespace Engine
