#pragma once
// The level-complete rewards are records of the mode's remote config, which lives with the other
// configs; the world reads them from there.
#include "persistence/game_configs/slingshot_level_complete_rewards.h"
