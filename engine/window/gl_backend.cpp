/*
 * Builds the window, fonts, renderer and event pump, hooks them into the world's systems, and
 * unhooks them on destruction. The other methods use these parts without a null check, so they
 * rely on Create having succeeded. In a frame, PumpEvents comes first, then the world draws, then
 * ReadFrame or SaveScreenshot may copy the picture, and Present shows it.
 */
#include "engine/window/gl_backend.h"

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/text/font_library.h"
#include "engine/render/text/ttf_text_measurer.h"
#include "engine/ui/ui_system.h"
#include "engine/window/gl_window.h"
#include "engine/window/sdl_event_pump.h"

namespace Engine {

GlBackend::GlBackend(World& world) : world_(world) {}

std::unique_ptr<GlBackend> GlBackend::Create(World& world, const WindowOptions& options) {
    std::unique_ptr<GlBackend> b(new GlBackend(world));
    b->window_ = GlWindow::Open(options);
    // Returning early destroys the half-built backend, which is why the destructor tests each part
    // before using it.
    if (!b->window_) return nullptr;
    const std::filesystem::path assets = world.GetOrCreateSystem<AssetStore>().root();
    b->fonts_ = std::make_shared<FontLibrary>(assets);
    b->renderer_ = GlRenderer::Create(assets, b->fonts_);
    if (!b->renderer_) return nullptr;
    b->events_ = std::make_unique<SdlEventPump>(world, *b->window_);

    world.GetOrCreateSystem<Input>().SetScreenSize(b->window_->drawableWidth(), b->window_->drawableHeight());
    // Without usable fonts the UI keeps the measurer it already has.
    if (b->fonts_->available())
        world.GetOrCreateSystem<UiSystem>().SetTextMeasurer(std::make_shared<TtfTextMeasurer>(b->fonts_));
    auto& render = world.GetOrCreateSystem<RenderSystem>();
    // The render system gets a raw pointer while the backend keeps ownership, so the destructor
    // has to take it back before the renderer goes.
    render.SetBackend(b->renderer_.get());
    render.SyncCameraScreens();
    Log::Info("[Window] {} x {} on the {} driver, OpenGL {}", b->window_->drawableWidth(),
              b->window_->drawableHeight(), b->window_->videoDriver(), b->window_->glVersion());
    return b;
}

GlBackend::~GlBackend() {
    // Clears the render backend only while it is still this renderer; one set later by other code
    // stays.
    if (auto* render = world_.TryGetSystem<RenderSystem>();
        render && renderer_ && render->backend() == renderer_.get())
        render->SetBackend(nullptr);
    if (renderer_)
        if (auto* ui = world_.TryGetSystem<UiSystem>()) ui->SetTextMeasurer(nullptr);
    // GL calls act on the current context, so it is made current before the renderer goes. The
    // window deletes the context and is referenced by the event pump, so it goes last.
    if (window_) window_->MakeCurrent();
    renderer_.reset();
    events_.reset();
    window_.reset();
}

bool GlBackend::PumpEvents() {
    return events_->Pump();
}

void GlBackend::Present() {
    renderer_->BlitToWindow(window_->drawableWidth(), window_->drawableHeight());
    window_->Swap();
}

PixelImage GlBackend::ReadFrame() const {
    return renderer_->ReadPixels();
}

bool GlBackend::SaveScreenshot(const std::filesystem::path& file) const {
    const PixelImage frame = ReadFrame();
    if (!frame.WritePng(file)) return false;
    Log::Info("[Screenshot] {} x {} written to {}", frame.width(), frame.height(), file.string());
    return true;
}

}  // namespace Engine
