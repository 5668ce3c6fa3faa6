/*
 * Makes the balance simulator from its object template when the container's initializables run,
 * and logs one error if nothing comes of it.
 */
#include "slingshot/tools/slingshot_balance_placer.h"

#if BOWFOLK_DEVELOPMENT
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"

namespace SlingshotGame {

// Keeps a plain pointer to the injector's container, so the container must outlive the placer.
SlingshotBalanceSimulatorPlacer::SlingshotBalanceSimulatorPlacer(Engine::Injector& injector)
    : container_(&injector.container()) {}

void SlingshotBalanceSimulatorPlacer::Initialize() {
    if (!container_->InstantiateTemplate(kTemplate))
        Engine::Log::Error("[SlingshotBalanceSimulatorPlacer] The balance simulator '{}' could not be made",
                           kTemplate);
}

void BindSlingshotBalanceSimulatorPlacer(Engine::DiContainer& container) {
    container.Bind<Engine::IInitializable>().To<SlingshotBalanceSimulatorPlacer>().AsSingle();
}

}  // namespace SlingshotGame
#endif
