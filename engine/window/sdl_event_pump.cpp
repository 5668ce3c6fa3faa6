/*
 * Drains SDL's event queue and turns the events it knows into queued input, a new screen size or
 * application events on the world. Pump passes them to Handle one at a time and keeps going after
 * a close request, so events queued behind it still arrive. Mouse positions go through ToScreen,
 * and the latest is kept for wheel events. Other event types are dropped and leave the window
 * open.
 */
#include "engine/window/sdl_event_pump.h"

#include <SDL2/SDL.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/window/gl_window.h"
#include "engine/window/sdl_key_map.h"

namespace Engine {

// Scales window points to drawable pixels and flips y, because SDL counts rows from the top. For a
// 540 x 960 window drawn at 1080 x 1920 both scales are 2, so point (0, 0) becomes (0.5 * 2, 1920
// - 0.5 * 2) = (1, 1919).
Vector2 SdlEventPump::ToScreen(int x, int y) const {
    // A size of zero counts as 1, which keeps the divisions below finite.
    const int w = std::max(window_.width(), 1), h = std::max(window_.height(), 1);
    const auto sx = static_cast<float>(window_.drawableWidth()) / static_cast<float>(w);
    const auto sy = static_cast<float>(window_.drawableHeight()) / static_cast<float>(h);
    return {(static_cast<float>(x) + 0.5f) * sx,
            static_cast<float>(window_.drawableHeight()) - (static_cast<float>(y) + 0.5f) * sy};
}

bool SdlEventPump::Pump() {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (!Handle(event)) open = false;
    return open;
}

bool SdlEventPump::Handle(const SDL_Event& e) {
    Input& input = world_.GetOrCreateSystem<Input>();
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                lastMouse_ = ToScreen(e.button.x, e.button.y);
                input.QueuePointerDown(lastMouse_);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) {
                lastMouse_ = ToScreen(e.button.x, e.button.y);
                input.QueuePointerUp(lastMouse_);
            }
            break;
        case SDL_MOUSEMOTION:
            // Moves are queued whether or not a button is held.
            lastMouse_ = ToScreen(e.motion.x, e.motion.y);
            input.QueuePointerMove(lastMouse_);
            break;
        case SDL_MOUSEWHEEL:
            // The scroll is placed at the last position seen in a left click or a motion.
            input.QueueScroll(lastMouse_,
                              Vector2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)));
            break;
        case SDL_KEYDOWN:
            // Held keys repeat; the game hears the press once.
            if (!e.key.repeat)
                if (const KeyCode key = KeyCodeFromSdl(e.key.keysym.sym); key != KeyCode::None)
                    input.QueueKeyDown(key);
            break;
        case SDL_KEYUP:
            if (const KeyCode key = KeyCodeFromSdl(e.key.keysym.sym); key != KeyCode::None)
                input.QueueKeyUp(key);
            break;
        case SDL_TEXTINPUT:
            // Text comes apart from key codes, as UTF-8 with the keyboard layout and shift already
            // applied.
            input.QueueText(e.text.text);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The drawable size is asked for afresh because the event carries window
                    // points, which differ from pixels on high-DPI displays.
                    input.SetScreenSize(window_.drawableWidth(), window_.drawableHeight());
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    world_.SendApplicationFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    world_.SendApplicationFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // Remembered so that the next restore is known to end a pause.
                    minimized_ = true;
                    world_.SendApplicationPause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    // Restoring from maximised is no resume.
                    if (minimized_) world_.SendApplicationPause(false);
                    minimized_ = false;
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    return false;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return true;
}

}  // namespace Engine
