#pragma once
#include <memory>
#include <string>

#include "engine/window/window_options.h"

struct SDL_Window;

namespace Engine {

// An SDL2 window with an OpenGL 3.3 core context (through libepoxy), made current on opening.
// Without a display (no X server, no Wayland) SDL opens it on its offscreen driver, which gives a
// real context through EGL, so screenshots and tests draw anywhere; for a hidden window that
// driver is asked for by name when SDL does not fall back to it by itself.
class GlWindow {
public:
    // Null after one error line when no window or context can be made.
    static std::unique_ptr<GlWindow> Open(const WindowOptions& options);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    // The window in screen points (mouse coordinates) and in pixels (what is drawn).
    int width() const;
    int height() const;
    int drawableWidth() const;
    int drawableHeight() const;
    const std::string& videoDriver() const { return driver_; }
    bool offscreen() const { return driver_ == "offscreen"; }
    // "4.5 (Core Profile) Mesa ..." and the renderer's name.
    const std::string& glVersion() const { return glVersion_; }

    void MakeCurrent() const;
    void Swap() const;
    void SetTitle(const std::string& title) const;

private:
    GlWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string driver_;
    std::string glVersion_;
    bool videoStarted_ = false;
};

}  // namespace Engine
