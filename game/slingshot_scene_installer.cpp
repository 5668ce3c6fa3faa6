#include "game/slingshot_scene_installer.h"

#include "framework/ui/ui_controller.h"
#include "slingshot/flow/slingshot_global_installer.h"

namespace SlingshotGame {

SlingshotSceneInstaller::SlingshotSceneInstaller() : BowfolkSceneInstaller({"uiController"}) {}

void SlingshotSceneInstaller::InstallBindings(Engine::DiContainer& container) {
    BindField<Thornvale::UI::UIController>(container, "uiController");
    BindSlingshotSceneServices(container);
}

}  // namespace SlingshotGame
