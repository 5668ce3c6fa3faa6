/*
 * Checks the translation from SDL key codes to the engine's keys with a table of pairs, one call
 * per pair and no window or SDL start-up.
 */
#include "engine/window/sdl_key_map.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

namespace {

using Engine::KeyCode;

TEST(SdlKeyMapTest, SdlKeysMapToTheEnginesKeys) {
    // Letters, digits and function keys are checked at both ends of their ranges. Two SDL keys
    // share Escape, so the mapping cannot be reversed, and a key with no counterpart here, such as
    // Caps Lock, has to give None.
    const std::vector<std::pair<SDL_Keycode, KeyCode>> cases{{SDLK_ESCAPE, KeyCode::Escape},
                                                             {SDLK_AC_BACK, KeyCode::Escape},
                                                             {SDLK_a, KeyCode::A},
                                                             {SDLK_z, KeyCode::Z},
                                                             {SDLK_0, KeyCode::Alpha0},
                                                             {SDLK_9, KeyCode::Alpha9},
                                                             {SDLK_F1, KeyCode::F1},
                                                             {SDLK_F12, KeyCode::F12},
                                                             {SDLK_RETURN, KeyCode::Return},
                                                             {SDLK_KP_ENTER, KeyCode::KeypadEnter},
                                                             {SDLK_LEFT, KeyCode::LeftArrow},
                                                             {SDLK_BACKSPACE, KeyCode::Backspace},
                                                             {SDLK_LSHIFT, KeyCode::LeftShift},
                                                             {SDLK_CAPSLOCK, KeyCode::None}};
    // A failure prints the numeric SDL code, which tells the pairs apart.
    for (const auto& [sdl, key] : cases) EXPECT_EQ(Engine::KeyCodeFromSdl(sdl), key) << sdl;
}

}  // namespace
