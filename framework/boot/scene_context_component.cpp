/*
 * Builds and runs a scene's injection context on top of the project context, with context_
 * doubling as the has-run flag.
 */
#include "framework/boot/scene_context_component.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/installer.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "framework/boot/context_host.h"

namespace Bowfolk {

void SceneContextComponent::Visit(Engine::FieldVisitor& visitor) {
    visitor.Field("autoRun", autoRun_);
}

void SceneContextComponent::Run() {
    if (context_) {
        Engine::Log::Warning("[SceneContext] The context of '{}' has already run", gameObject().name());
        return;
    }
    Engine::World& world = this->world();
    Engine::ProjectContext& project = world.GetOrCreateSystem<ContextHost>().RunProjectContext();
    // Assigned before the installers run: if one throws, hasRun() is already true and another
    // Run() only warns.
    context_ = std::make_unique<Engine::SceneContext>(world, *gameObject().scene(), project);
    for (Engine::Installer* installer : gameObject().GetComponentsInChildren<Engine::Installer>(true))
        context_->AddInstaller(*installer);
    context_->Run();
}

void SceneContextComponent::DisposeContext() {
    // The pointer is kept after disposal, so Run() cannot start a second context.
    if (context_) context_->Dispose();
}

}  // namespace Bowfolk
