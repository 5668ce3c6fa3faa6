/*
 * Asks the open battle screen to start its shooting tutorials; with no controller or no battle
 * screen it does nothing, and as it never calls Lock the flow passes straight through.
 */
#include "meta/flow/level_start/show_shoot_tutorials_command.h"

#include "engine/di/injector.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_game_screen.h"

namespace Bowfolk::LevelFlow {

void ShowShootTutorialsCommand::Inject(Engine::Injector& injector) {
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
}

void ShowShootTutorialsCommand::Execute() {
    Thornvale::UI::UIController* ui = controllers_ ? controllers_->instance() : nullptr;
    Thornvale::UI::UIGameScreen* game = nullptr;
    if (ui && ui->TryGetActiveScreen(game)) game->ShowShootTutorials();
}

}  // namespace Bowfolk::LevelFlow
