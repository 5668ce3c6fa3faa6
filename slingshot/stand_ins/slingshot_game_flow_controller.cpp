#include "slingshot/stand_ins/slingshot_game_flow_controller.h"

#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/routines/task.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "slingshot/contracts/i_slingshot_level_area_parent.h"
#include "slingshot/contracts/i_slingshot_level_provider.h"
#include "slingshot/contracts/slingshot_signals.h"
#include "slingshot/stand_ins/slingshot_menu_screen.h"

namespace SlingshotGame {

namespace {

// The controller is read again after the load: the scene may have gone meanwhile.
Engine::Task<void> ShowMenu(
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> screens) {
    Thornvale::UI::UIController* ui = screens ? screens->instance() : nullptr;
    if (!ui) {
        Engine::Log::Error(
            "[SlingshotGameFlowController] No screen controller; the mode's menu is not shown");
        co_return;
    }
    SlingshotMenuScreen* menu = co_await ui->SwitchScreenToAsync<SlingshotMenuScreen>();
    ui = screens->instance();
    if (menu && ui) ui->ShowScreen(menu);
}

}  // namespace

void SlingshotGameFlowController::Inject(Engine::Injector& injector) {
    SignalBus_ = injector.TryGet<Engine::SignalBus>();
    LevelParent_ = injector.TryGet<Thornvale::Core::IProvider<ISlingshotLevelAreaParent>>();
    LevelProvider_ = injector.TryGet<ISlingshotLevelProvider>();
    Screens_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
}

void SlingshotGameFlowController::Initialize() {
    if (!SignalBus_) {
        Engine::Log::Error("[SlingshotGameFlowController] No signal bus; the mode's menu never opens");
        return;
    }
    switchToMenu_ = SignalBus_->Subscribe<SlingshotSwitchToMenu>([this] { SwitchToMenu(); });
    SignalBus_->Fire<SlingshotSwitchToMenu>();
}

void SlingshotGameFlowController::Dispose() {
    switchToMenu_ = {};
}

void SlingshotGameFlowController::SwitchToMenu() {
    ISlingshotLevelAreaParent* parent = LevelParent_ ? LevelParent_->instance() : nullptr;
    if (!parent) {
        Engine::Log::Error(
            "[SlingshotGameFlowController] The scene has no level area parent; no level is built");
    } else {
        const int levelNumber = LevelProvider_ ? LevelProvider_->CurrentLevelNumber() : 1;
        if (parent->CreateLevel(levelNumber)) SignalBus_->Fire<SlingshotLevelCreated>();
    }
    ShowMenu(Screens_).Forget();
}

}  // namespace SlingshotGame
