#pragma once
#include <vector>

#include "engine/core/ref.h"
#include "engine/di/context.h"

namespace Engine {

// The context of one scene, below the project context. Run brings the project context up
// first if it has not run, and injects the objects the scene held when Run began (hierarchies
// parents first, inactive ones included) before releasing their held-back Awake. The scene
// manager calls Dispose when the scene goes.
class SceneContext : public Context {
public:
    SceneContext(World& world, Scene& scene, ProjectContext& parent);

    Scene& scene() const { return *scene_; }
    ProjectContext& parentContext() const { return *parent_; }

protected:
    void BeforeInstall() override;
    void InjectSceneObjects() override;

private:
    Scene* scene_;
    ProjectContext* parent_;
    std::vector<Ref<GameObject>> sceneRoots_;
};

}  // namespace Engine
