#pragma once
#include "engine/di/di_container.h"

namespace Thornvale::Bowfolk::UI {

// Binds the reward-icon effect for the whole game: its settings, the attractors, the window
// provider and the ticked RewardParticles service.
void BindRewardParticles(Engine::DiContainer& container);

}  // namespace Thornvale::Bowfolk::UI
