#pragma once
#include <cstdint>

#include "engine/input/key_code.h"

namespace Engine {

// The engine's key for an SDL key code (SDL_Keycode); KeyCode::None for keys the game never reads.
KeyCode KeyCodeFromSdl(int32_t sdlKey);

}  // namespace Engine
