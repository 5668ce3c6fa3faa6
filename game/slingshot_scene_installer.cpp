#include "game/slingshot_scene_installer.h"

#include "framework/services/taptic_manager.h"
#include "framework/ui/ui_controller.h"
#include "slingshot/flow/slingshot_global_installer.h"

namespace SlingshotGame {

SlingshotSceneInstaller::SlingshotSceneInstaller()
    : BowfolkSceneInstaller({"uiController", "tapticManager"}) {}

void SlingshotSceneInstaller::InstallBindings(Engine::DiContainer& container) {
    BindField<Thornvale::UI::UIController>(container, "uiController");
    // The shot's vibrations (aim, launch, fall) play through the scene's own manager.
    BindField<Bowfolk::TapticManager, Bowfolk::TapticManager, Engine::IInitializable>(container,
                                                                                      "tapticManager");
    BindSlingshotSceneServices(container);
}

}  // namespace SlingshotGame
