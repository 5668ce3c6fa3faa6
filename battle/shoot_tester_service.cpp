/*
 * Looks up the level controller, level service and signal bus in the injector and shares ownership
 * of those it finds.
 */
#include "battle/shoot_tester_service.h"

#include "battle/level/level_controller.h"
#include "battle/level/level_service.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"

namespace Bowfolk {

void ShootTesterService::Inject(Engine::Injector& injector) {
    LevelController_ = injector.TryGet<LevelController>();
    LevelService_ = injector.TryGet<LevelService>();
    SignalBus_ = injector.TryGet<Engine::SignalBus>();
}

}  // namespace Bowfolk
