#include "engine/window/gl_window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#endif

#include "engine/log/log.h"

#if defined(__SANITIZE_ADDRESS__)
// Mesa's LLVM keeps its thread-locals in dynamic TLS, and the leak checker's tracking of
// __tls_get_addr then finds a garbage block at exit and crashes, depending on the program's
// layout. Those thread-locals hold nothing the checker needs, so it leaves them alone.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif

namespace Engine {
namespace {

bool StartVideo(bool visible) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    const std::string first = SDL_GetError();
    if (visible) {
        Log::Error("[Window] SDL2 video does not start: {}", first);
        return false;
    }
    // No display: a hidden window needs none, the offscreen driver draws through EGL.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    Log::Error("[Window] SDL2 video does not start: {}; offscreen: {}", first, SDL_GetError());
    return false;
}

#if defined(__SANITIZE_ADDRESS__)
// Mesa's driver is unloaded at exit before the leak checker runs, which then takes the driver's
// one-time allocations for leaks. Keeping it loaded lets the checker see they are still held.
void KeepGlDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name &&
                (std::strstr(info->dlpi_name, "_dri.so") || std::strstr(info->dlpi_name, "gallium")))
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
#endif

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Open(const WindowOptions& options) {
    std::unique_ptr<GlWindow> w(new GlWindow());
    if (!StartVideo(options.visible)) return nullptr;
    w->videoStarted_ = true;
    w->driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!w->window_) {
        Log::Error("[Window] No window on the {} driver: {}", w->driver_, SDL_GetError());
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        Log::Error("[Window] No OpenGL 3.3 core context on the {} driver: {}", w->driver_, SDL_GetError());
        return nullptr;
    }
#if defined(__SANITIZE_ADDRESS__)
    KeepGlDriverLoaded();
#endif
    SDL_GL_MakeCurrent(w->window_, w->context_);
    if (epoxy_gl_version() < 33) {
        Log::Error("[Window] OpenGL {}.{} is below the 3.3 the renderer needs", epoxy_gl_version() / 10,
                   epoxy_gl_version() % 10);
        return nullptr;
    }
    SDL_GL_SetSwapInterval(options.vsync && !w->offscreen() ? 1 : 0);
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    w->glVersion_ = std::string(version ? version : "?") + " / " + (renderer ? renderer : "?");
    return w;
}

GlWindow::~GlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int GlWindow::width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int GlWindow::height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

int GlWindow::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int GlWindow::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void GlWindow::MakeCurrent() const {
    SDL_GL_MakeCurrent(window_, context_);
}

void GlWindow::Swap() const {
    SDL_GL_SwapWindow(window_);
}

void GlWindow::SetTitle(const std::string& title) const {
    SDL_SetWindowTitle(window_, title.c_str());
}

}  // namespace Engine
