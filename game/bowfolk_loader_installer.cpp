/*
 * Binds the one component this scene supplies through a field, or logs an error when it is
 * missing.
 */
#include "game/bowfolk_loader_installer.h"

#include "framework/ui/ui_controller.h"

namespace Bowfolk {

BowfolkLoaderInstaller::BowfolkLoaderInstaller() : BowfolkSceneInstaller({"uiController"}) {}

void BowfolkLoaderInstaller::InstallBindings(Engine::DiContainer& container) {
    BindField<Thornvale::UI::UIController>(container, "uiController");
}

}  // namespace Bowfolk
