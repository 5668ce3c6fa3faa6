#pragma once
#include "engine/core/fwd.h"
#include "engine/math/vector2.h"

union SDL_Event;

namespace Engine {

class GlWindow;

// Hands SDL's events to a world: the left mouse button as finger 0 (down, move, up), the wheel
// as scrolling, keys (Escape is the back button) and typed text to Input; window size changes
// to the screen size; focus and minimising to the application events.
class SdlEventPump {
public:
    SdlEventPump(World& world, const GlWindow& window) : world_(world), window_(window) {}

    // Takes every waiting event; false once the window was asked to close.
    bool Pump();
    // One event; false when it asks to quit.
    bool Handle(const SDL_Event& event);
    // A mouse position in window points to screen pixels from the bottom-left, at the pixel's centre.
    Vector2 ToScreen(int x, int y) const;

private:
    World& world_;
    const GlWindow& window_;
    Vector2 lastMouse_;
    bool minimized_ = false;
};

}  // namespace Engine
