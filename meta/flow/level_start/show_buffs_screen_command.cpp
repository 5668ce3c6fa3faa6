/*
 * Offers the start buffs before a battle and keeps the level-start flow locked meanwhile. Execute
 * makes the quick decisions (battle screen, unlock level, tutorial flag), then locks and starts
 * ShowAsync, which waits out a restart screen, opens the buffs and unlocks once they close.
 * Screens and the controller can vanish during a wait, so they are looked up again or held through
 * Ref after each one.
 */
#include "meta/flow/level_start/show_buffs_screen_command.h"

#include <exception>
#include <string>
#include <string_view>

#include "battle/level/level_service.h"
#include "engine/core/ref.h"
#include "engine/di/injector.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "framework/commands/provider.h"
#include "framework/services/player_prefs_stored_value.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_game_screen.h"
#include "persistence/configs/features_config.h"
#include "screens/contracts/level_start_screen_keys.h"

namespace Bowfolk::LevelFlow {

namespace {

// Compares the text of the class name, since the restart screen's type is not known here;
// string_view makes it a comparison of contents, not of pointers.
Thornvale::UI::UIScreen* OpenRestartScreen(Thornvale::UI::UIController& ui) {
    for (Thornvale::UI::UIScreen* screen : ui.ActiveScreens())
        if (screen && std::string_view(screen->TypeName()) == ShowBuffsScreenCommand::kRestartScreen)
            return screen;
    return nullptr;
}

// Waits for a screen's close; a screen that went with its scene counts as closed.
Engine::Task<void> WaitClosed(Thornvale::UI::UIScreen& screen) {
    // Swallowing the exception lets ShowAsync carry on to its Unlock; if it escaped, the flow
    // would stay locked.
    try {
        co_await screen.WaitUntilClosed();
    } catch (const std::exception&) {
    }
}

// The tutorial drives itself over the buffs screen; nobody waits for it. Both belong to the game
// screens above this layer and are opened by their keys.
Engine::Task<void> OpenTutorial(Engine::Ref<Thornvale::UI::UIController> controller) {
    Thornvale::UI::UIController* ui = controller.Get();
    if (!ui) co_return;
    Thornvale::UI::UIScreen* tutorial = nullptr;
    try {
        tutorial = co_await ui->AddScreenAsync<Thornvale::UI::UIScreen>(std::string(kStartBuffsTutorialKey));
    } catch (const std::exception&) {
    }
    // The controller is fetched again inside the condition, because it may have gone while the
    // screen was being made. The assignment also gives ShowScreen below a fresh pointer.
    if (!tutorial || !(ui = controller.Get())) {
        Engine::Log::Error("[ShowBuffsScreenCommand] The start-buffs tutorial could not be opened");
        co_return;
    }
    ui->ShowScreen(tutorial);
}

}  // namespace

void ShowBuffsScreenCommand::Inject(Engine::Injector& injector) {
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    featuresConfig_ = injector.TryGet<Thornvale::Bowfolk::FeaturesConfig>();
    levelService_ = injector.TryGet<::Bowfolk::LevelService>();
    prefs_ = injector.TryGet<Engine::Prefs>();
}

Thornvale::UI::UIController* ShowBuffsScreenCommand::Controller() const {
    return controllers_ ? controllers_->instance() : nullptr;
}

void ShowBuffsScreenCommand::Execute() {
    Thornvale::UI::UIController* ui = Controller();
    if (!ui || !ui->HasActiveScreen<Thornvale::UI::UIGameScreen>()) return;
    const int32_t level = levelService_ ? levelService_->CurrentLevel() : 0;
    // Without a bound config, the default-constructed one supplies the unlock level, so the gate
    // still applies.
    const int32_t unlockLevel = featuresConfig_
                                    ? featuresConfig_->StartBuffsUnlockAtLevel
                                    : Thornvale::Bowfolk::FeaturesConfig().StartBuffsUnlockAtLevel;
    // The unlock level itself counts: with 5, level 4 returns and level 5 goes on. A missing level
    // service counts as level 0.
    if (level < unlockLevel) return;
    // Read fresh at every level start: the tutorial may have been taught since the last one.
    bool tutorialShown = false;
    if (prefs_) {
        Thornvale::Utils::PlayerPrefsStoredValue<bool> stored(
            *prefs_, std::string(kStartBuffsTutorialShownKey), false);
        tutorialShown = stored.Value();
    }
    // Locked before the task starts, as every way out of ShowAsync ends in Unlock. The shared
    // pointer passed along keeps the command alive while the forgotten task runs.
    Lock();
    ShowAsync(shared_from_this(), tutorialShown).Forget();
}

Engine::Task<void> ShowBuffsScreenCommand::ShowAsync(std::shared_ptr<Thornvale::Core::ICommand> owner,
                                                     bool tutorialShown) {
    if (Thornvale::UI::UIController* ui = Controller())
        if (Thornvale::UI::UIScreen* restart = OpenRestartScreen(*ui)) co_await WaitClosed(*restart);

    // Asked again after the restart screen's wait, during which the battle screen that Execute saw
    // may have closed.
    Thornvale::UI::UIController* ui = Controller();
    if (!ui || !ui->HasActiveScreen<Thornvale::UI::UIGameScreen>()) {
        Unlock();
        co_return;
    }
    const Engine::Ref<Thornvale::UI::UIController> controller(ui);
    Thornvale::UI::UIScreen* opened = nullptr;
    try {
        opened = co_await ui->AddScreenAsync<Thornvale::UI::UIScreen>(std::string(kStartBuffsScreenKey));
    } catch (const std::exception&) {
    }
    ui = controller.Get();
    if (!opened || !ui) {
        Engine::Log::Error(
            "[ShowBuffsScreenCommand] The start-buffs screen could not be opened; the battle starts without "
            "it");
        Unlock();
        co_return;
    }
    // Showing the screen and starting the tutorial both happen before the wait, so the pointer is
    // not reused directly; a screen already gone means there is nothing to wait for.
    const Engine::Ref<Thornvale::UI::UIScreen> buffs(opened);
    ui->ShowScreen(opened);
    if (!tutorialShown) OpenTutorial(controller).Forget();
    if (Thornvale::UI::UIScreen* screen = buffs.Get()) co_await WaitClosed(*screen);
    Unlock();
    // This may drop the last reference to the command, so it comes after Unlock and no member may
    // be touched beyond it.
    owner.reset();
}

}  // namespace Bowfolk::LevelFlow
