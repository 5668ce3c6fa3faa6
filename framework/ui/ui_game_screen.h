#pragma once
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_screen.h"

namespace Thornvale::UI {

// The battle screen, shown while a level is played. The screen controller knows it by class; the
// game's battle screen fills in its panels (abilities, health bars, peeks).
class UIGameScreen : public UIScreen {
    BOWFOLK_COMPONENT(UIGameScreen)

public:
    // Starts the current level's shooting tutorial once the level-start flow is through. The plain
    // battle screen carries no shooting tutorial, so it has nothing to begin.
    virtual void ShowShootTutorials() {}
};

}  // namespace Thornvale::UI
