#pragma once
#include <memory>
#include <vector>

#include "engine/di/fwd.h"

namespace Bowfolk {
class LevelController;
class LevelService;

// A development hook for shooting tests: holds the level services and the levels it would
// block; no behaviour of its own.
class ShootTesterService {
public:
    void Inject(Engine::Injector& injector);

    std::shared_ptr<LevelController> LevelController_;
    std::shared_ptr<LevelService> LevelService_;
    std::shared_ptr<Engine::SignalBus> SignalBus_;
    std::vector<int> blockerLevels;
};

}  // namespace Bowfolk
