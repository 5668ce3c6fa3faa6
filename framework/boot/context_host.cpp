/*
 * Ties the injection contexts to the life of the world's scenes. The constructor subscribes to the
 * scene manager, so a built scene gets its contexts run and an unloading one gets them disposed.
 * The application-wide context is made separately, the first time RunProjectContext is called.
 * Shutdown takes everything down in the opposite direction.
 */
#include "framework/boot/context_host.h"

#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/di/binder.h"
#include "engine/di/installer.h"
#include "engine/log/log.h"
#include "engine/routines/operation_canceled.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template_instantiator.h"
#include "framework/boot/asset_resource_loader.h"
#include "framework/boot/scene_context_component.h"
#include "framework/boot/world_template_instantiator.h"

namespace Bowfolk {

namespace {

// The scene context components of a scene, inactive ones included, in hierarchy order.
std::vector<SceneContextComponent*> ContextsOf(const Engine::Scene& scene) {
    std::vector<SceneContextComponent*> found;
    for (Engine::GameObject* root : scene.GetRootGameObjects())
        for (SceneContextComponent* c : root->GetComponentsInChildren<SceneContextComponent>(true))
            found.push_back(c);
    return found;
}

}  // namespace

ContextHost::ContextHost(Engine::World& world) : world_(world) {
    auto& scenes = world.GetOrCreateSystem<Engine::SceneManager>();
    built_ = scenes.sceneBuilt.Subscribe([this](Engine::Scene& scene) { OnSceneBuilt(scene); });
    unloading_ = scenes.sceneUnloading.Subscribe([this](Engine::Scene& scene) { OnSceneUnloading(scene); });
}

// Covers an owner that never called Shutdown; after an explicit call this one is a repeat.
ContextHost::~ContextHost() {
    Shutdown();
}

// If Run throws, project_ is already set, so the next call runs the same context again without
// repeating the bindings. A disposed context is returned as it is, neither run again nor replaced.
Engine::ProjectContext& ContextHost::RunProjectContext() {
    if (!project_) MakeProjectContext();
    if (!project_->isRunning() && !project_->isDisposed()) {
        project_->Run();
    }
    return *project_;
}

void ContextHost::MakeProjectContext() {
    project_ = std::make_unique<Engine::ProjectContext>(world_);
    Engine::DiContainer& container = project_->container();
    // These services are bound in code ahead of the template's installers, so the installers can
    // count on them.
    container.Bind<Engine::IClock>().FromInstance(world_.sharedClock());
    container.Bind<Engine::IResourceLoader>().FromInstance(
        std::make_shared<AssetResourceLoader>(world_.GetOrCreateSystem<Engine::AssetStore>()));
    container.Bind<Engine::ITemplateInstantiator>().FromInstance(
        std::make_shared<WorldTemplateInstantiator>(world_));
    if (projectBindings_) projectBindings_(container);

    // The context's own object survives every scene load; its installer components run in
    // the context, in hierarchy order.
    Engine::InstantiateOptions options;
    options.scene = &world_.dontDestroyOnLoadScene();
    Engine::GameObject* root = nullptr;
    // The callback is how the root object gets out of the instantiation; if it was never called,
    // root stays null and the check below treats that as a failure too.
    options.inject = [&root](Engine::GameObject& made) { root = &made; };
    auto& templates = world_.GetOrCreateSystem<Engine::TemplateInstantiator>();
    // On failure the context stays made, with the bindings above but no installers, and
    // RunProjectContext still runs it.
    if (!templates.Instantiate(kProjectContextTemplate, options) || !root) {
        Engine::Log::Error(
            "[ContextHost] No application-wide installers: the template '{}' could not be made",
            kProjectContextTemplate);
        return;
    }
    projectObject_ = root;
    for (Engine::Installer* installer : root->GetComponentsInChildren<Engine::Installer>(true))
        project_->AddInstaller(*installer);
}

void ContextHost::OnSceneBuilt(Engine::Scene& scene) {
    for (SceneContextComponent* context : ContextsOf(scene)) {
        // A context that does not run by itself is left to other code, as AppStarter does with its
        // scene's context.
        if (!context->autoRun()) continue;
        // A broken composition is reported here; the scene still comes up, uninjected.
        try {
            // The try block sits inside the loop, so one failing context does not keep the scene's
            // others from running.
            context->Run();
        } catch (...) {
            Engine::Log::Error("[ContextHost] The context of scene '{}' failed to run: {}", scene.name(),
                               Engine::DescribeException(std::current_exception()));
        }
    }
}

void ContextHost::OnSceneUnloading(Engine::Scene& scene) {
    const auto contexts = ContextsOf(scene);
    // Reverse of the order they are run in: contexts A, B, C are disposed as C, B, A.
    for (auto it = contexts.rbegin(); it != contexts.rend(); ++it) (*it)->DisposeContext();
}

void ContextHost::Shutdown() {
    // Children before their parent: every scene's context, newest scene first, then the
    // application-wide one.
    const std::vector<Engine::Scene*> scenes = world_.scenes();
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) OnSceneUnloading(**it);
    OnSceneUnloading(world_.dontDestroyOnLoadScene());
    // The pointer is kept, so projectContext() still returns the context after its disposal.
    if (project_) project_->Dispose();
}

}  // namespace Bowfolk
