#pragma once
#include "engine/core/component.h"
#include "engine/routines/routine.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

// The boot scene's component: lets the engine settle for five frames, then loads the loading
// scene (build index 1) in place of the boot scene.
class Preloader final : public Engine::Component {
    BOWFOLK_COMPONENT(Preloader)

public:
    static constexpr int kLoadingSceneIndex = 1;
    static constexpr int kSettleFrames = 5;

    // Starts loading the loading scene; the load is not awaited.
    void LoadLoadingScene();

protected:
    void Start() override;

private:
    Engine::Routine Run();
};

}  // namespace Bowfolk
