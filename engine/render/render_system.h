#pragma once
#include <cstdint>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/render/render_settings.h"

namespace Engine {

class Input;

// A way of drawing the world: the GL backend draws into its window; headless worlds have none.
class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;
    // Draws every camera's view, then the UI over it.
    virtual void RenderFrame(World& world, const RenderSettings& settings) = 0;
};

// The world's drawing step: in the render phase, after the UI's layout has caught up, it gives
// every camera the screen's size (as it does in the input phase and on every resize) and lets the
// installed backend draw. Without a backend (headless
// runs) the phase costs nothing, and the game cannot tell the difference.
class RenderSystem : public WorldSystem {
public:
    // After the UI system's layout catch-up (order 0) in the render phase.
    static constexpr int kHookOrder = 100;

    explicit RenderSystem(World& world);
    ~RenderSystem() override;

    // Not owned; null stops drawing. The backend must be removed before it dies.
    void SetBackend(IRenderBackend* backend) { backend_ = backend; }
    IRenderBackend* backend() const { return backend_; }
    RenderSettings& settings() { return settings_; }
    const RenderSettings& settings() const { return settings_; }
    // Frames a backend drew.
    int64_t renderedFrames() const { return renderedFrames_; }
    // On request the backend draws only the frames asked for with RequestFrame: a headless
    // scripted run pictures its screenshots' frames, and drawing the thousands of frames between
    // them would only cost time (the game's state never depends on what is drawn).
    void SetDrawOnRequest(bool onRequest) { drawOnRequest_ = onRequest; }
    bool drawOnRequest() const { return drawOnRequest_; }
    // Has the next render phase draw (this frame's, when asked before it).
    void RequestFrame() { frameRequested_ = true; }

    // Tells every enabled camera the screen size Input has.
    void SyncCameraScreens();

private:
    void Render();

    World& world_;
    Input& input_;
    IRenderBackend* backend_ = nullptr;
    RenderSettings settings_;
    Connection hook_;
    Connection inputHook_;
    Connection resized_;
    int64_t renderedFrames_ = 0;
    bool drawOnRequest_ = false;
    bool frameRequested_ = false;
};

}  // namespace Engine
