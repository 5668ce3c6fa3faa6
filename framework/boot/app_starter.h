#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/scene/component_registry.h"
#include "framework/boot/app_root.h"
#include "framework/boot/component_reference.h"
#include "framework/boot/scene_context_component.h"

namespace Bowfolk {

// The loading scene's component: waits thirty frames for the engine to settle, runs the
// scene's injection context (and with it the application-wide one and every module), enables
// the application root and then the listed components, in list order (empty entries skipped).
class AppStarter final : public Engine::Component {
    BOWFOLK_COMPONENT(AppStarter)

public:
    static constexpr int kSettleFrames = 30;

    void Visit(Engine::FieldVisitor& visitor) override;

    void SetSceneContext(SceneContextComponent* context) { sceneContext_ = context; }
    void SetAppRoot(AppRoot* root) { appRoot_ = root; }
    std::vector<ComponentReference>& components() { return components_; }

protected:
    void Start() override;

private:
    Engine::Routine Run();

    Engine::Ref<SceneContextComponent> sceneContext_;
    Engine::Ref<AppRoot> appRoot_;
    std::vector<ComponentReference> components_;
};

}  // namespace Bowfolk
