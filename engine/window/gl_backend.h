#pragma once
#include <filesystem>
#include <memory>

#include "engine/core/fwd.h"
#include "engine/render/pixel_image.h"
#include "engine/window/window_options.h"

namespace Engine {

class FontLibrary;
class GlRenderer;
class GlWindow;
class SdlEventPump;

// The window backend installed into a world: an SDL2 window with its GL context, the GL renderer
// as the world's render backend, the real fonts as the UI's text measurer, the window's size as
// the screen size, and SDL's events fed to Input. The game runs unchanged; only what it looks
// like changes. Destroy it before the world; it puts the headless measurer back.
class GlBackend {
public:
    // Null after one error line when no window or GL context can be made (tests skip then).
    static std::unique_ptr<GlBackend> Create(World& world, const WindowOptions& options);
    ~GlBackend();
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    // Hands the window's waiting events to the world; false once the window was asked to close.
    bool PumpEvents();
    // Shows the frame the world last drew.
    void Present();
    // The frame the world last drew, rows from the top.
    PixelImage ReadFrame() const;
    // Writes that frame as PNG; false after one error line.
    bool SaveScreenshot(const std::filesystem::path& file) const;

    GlWindow& window() const { return *window_; }
    GlRenderer& renderer() const { return *renderer_; }
    SdlEventPump& events() const { return *events_; }
    const std::shared_ptr<FontLibrary>& fonts() const { return fonts_; }

private:
    explicit GlBackend(World& world);

    World& world_;
    std::unique_ptr<GlWindow> window_;
    std::shared_ptr<FontLibrary> fonts_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<SdlEventPump> events_;
};

}  // namespace Engine
