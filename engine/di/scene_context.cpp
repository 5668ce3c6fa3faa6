#include "engine/di/scene_context.h"

#include "engine/di/project_context.h"

namespace Engine {

SceneContext::SceneContext(World& world, Scene& scene, ProjectContext& parent)
    : Context(world, &parent.container()), scene_(&scene), parent_(&parent) {
    container().SetWorld(world, &scene);
}

void SceneContext::BeforeInstall() {
    if (!parent_->isRunning()) parent_->Run();
    // Only the scene's own objects: what the bindings make from here on is injected as it is made.
    sceneRoots_.clear();
    for (GameObject* root : scene_->GetRootGameObjects()) sceneRoots_.emplace_back(root);
}

void SceneContext::InjectSceneObjects() {
    for (auto& ref : sceneRoots_)
        if (GameObject* root = ref.Get()) container().InjectGameObject(*root);
    for (auto& ref : sceneRoots_)
        if (GameObject* root = ref.Get()) world().ReleaseLifecycle(*root);
    sceneRoots_.clear();
}

}  // namespace Engine
