#pragma once
#include "engine/di/fwd.h"

namespace Bowfolk::LevelFlow {

// Binds LevelStarted to the level-start flow: the start-animation wait, the start buffs, the hero
// balloon and the shooting tutorials, in that order. The signal must be declared first.
void BindLevelStartChain(Engine::DiContainer& container);

}  // namespace Bowfolk::LevelFlow
