#pragma once
// Development builds only: the table lists commands that edit saves and run checks.
#if BOWFOLK_DEVELOPMENT
#include <vector>

#include "services/consent_social_profile/debug/debug_menu.h"

namespace Bowfolk {

// Every marked developer command, in menu order. C++ cannot scan for marked methods, so a
// command is marked by its row here.
const std::vector<DebugMethodEntry>& DebugMethods();

// The "Level check" command: runs the battle scene's level check, when a battle is loaded.
void RunLevelCheck(Engine::World& world, Engine::DiContainer* services);

// The tavern tutorial's hero back to not bought, off the castle, at level 0, and the tutorial
// due again, through the heroes' save and preferences of the menu's container.
void ClearTavernTutorPrefs(Engine::World& world, Engine::DiContainer* services);

}  // namespace Bowfolk
#endif
