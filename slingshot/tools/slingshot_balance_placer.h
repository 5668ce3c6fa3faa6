#pragma once
// Development builds only: a release knows nothing of the balance simulator, so the slingshot
// scene's data cannot carry it; a development build places it from code.
#if BOWFOLK_DEVELOPMENT
#include <string_view>

#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"

namespace SlingshotGame {

// Puts the balance simulator into the slingshot scene when the scene's context starts.
class SlingshotBalanceSimulatorPlacer final : public Engine::IInitializable {
public:
    static constexpr std::string_view kTemplate = "Slingshot/Debug/BalanceSimulator";

    explicit SlingshotBalanceSimulatorPlacer(Engine::Injector& injector);
    void Initialize() override;

private:
    Engine::DiContainer* container_;
};

// Binds the placer in the slingshot scene's container.
void BindSlingshotBalanceSimulatorPlacer(Engine::DiContainer& container);

}  // namespace SlingshotGame
#endif
