/*
 * Drives the loading scene's start-up as one coroutine, begun in Start, from references filled in
 * through Visit or the setters.
 */
#include "framework/boot/app_starter.h"

#include "engine/log/log.h"
#include "engine/routines/coroutine.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

void AppStarter::Visit(Engine::FieldVisitor& visitor) {
    visitor.Field("sceneContext", sceneContext_);
    visitor.Field("appRoot", appRoot_);
    visitor.Field("components", components_);
}

void AppStarter::Start() {
    (void)Engine::StartCoroutine(*this, Run());
}

Engine::Routine AppStarter::Run() {
    const Engine::WaitForEndOfFrame endOfFrame;
    for (int i = 0; i < kSettleFrames; ++i) co_await endOfFrame;

    // Both are required scene data; without them the start-up cannot go on.
    if (!sceneContext_ || !appRoot_) {
        // When both are missing, only the scene context is named.
        Engine::Log::Error("[AppStarter] The scene gives no {}",
                           !sceneContext_ ? "scene context" : "application root");
        co_return;
    }
    // The context has to run before the root is enabled: AppRoot::Start needs the signal bus that
    // injection gives it, and without one it logs an error and fires nothing.
    sceneContext_->Run();
    appRoot_->SetEnabled(true);
    for (const ComponentReference& entry : components_)
        if (Engine::Component* component = entry.Resolve()) component->SetEnabled(true);
    co_await Engine::NextFrame{};
}

}  // namespace Bowfolk
