/*
 * Ties drawing to the world's frame phases: hooks and resize events keep the cameras' screen size
 * current, and the render hook hands the world to the backend.
 */
#include "engine/render/render_system.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace Engine {

RenderSystem::RenderSystem(World& world) : world_(world), input_(world.GetOrCreateSystem<Input>()) {
    hook_ = world_.AddHook(FramePhase::Render, kHookOrder, [this] { Render(); });
    // Before Update too, so cameras made last frame convert points with this screen's size.
    inputHook_ =
        world_.AddHook(FramePhase::Input, InputHookOrder::Input + 1, [this] { SyncCameraScreens(); });
    resized_ = input_.onScreenResized().Subscribe([this](int, int) { SyncCameraScreens(); });
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::SyncCameraScreens() {
    for (Camera* camera : Camera::allCameras(world_))
        camera->SetScreenSize(input_.screenWidth(), input_.screenHeight());
}

void RenderSystem::Render() {
    SyncCameraScreens();
    // Cameras are synced before this check, so they stay current in undrawn frames too. Without a
    // backend a request stays pending.
    if (!backend_ || (drawOnRequest_ && !frameRequested_)) return;
    frameRequested_ = false;
    backend_->RenderFrame(world_, settings_);
    ++renderedFrames_;
}

}  // namespace Engine
