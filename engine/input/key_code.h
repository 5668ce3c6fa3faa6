#pragma once
#include <cstdint>
#include <string_view>

namespace Engine {

// Keys the game and its debug tools read. Escape is also the phone's back button.
enum class KeyCode : int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    KeypadEnter = 271,
    UpArrow = 273,
    DownArrow,
    RightArrow,
    LeftArrow,
    F1 = 282,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift = 304,
    LeftControl = 306,
    LeftAlt = 308,
    Mouse0 = 323,
    Mouse1,
    Mouse2,
};

// The key's name ("Escape", "A", "F5"); "None" for unknown codes.
std::string_view KeyCodeName(KeyCode key);
// The key of a name as KeyCodeName spells it; KeyCode::None when unknown.
KeyCode KeyCodeFromName(std::string_view name);

}  // namespace Engine
