/*
 * Translates SDL key codes to the engine's: letters and digits by a plain cast, function keys by
 * offset, the rest by a switch. Anything else gives KeyCode::None, for which the event pump queues
 * nothing.
 */
#include "engine/window/sdl_key_map.h"

#include <SDL2/SDL_keycode.h>

namespace Engine {

KeyCode KeyCodeFromSdl(int32_t key) {
    // Letters, digits and the ASCII control keys share their codes.
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9))
        return static_cast<KeyCode>(key);
    // Needs KeyCode's F1 to F12 to be consecutive, as SDL's are: SDLK_F5 lies 4 past SDLK_F1 and
    // gives KeyCode::F1 + 4.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        // Android's back button arrives as its own SDL key and is folded into Escape.
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        default:
            return KeyCode::None;
    }
}

}  // namespace Engine
