/*
 * Answers the hero balloon's questions about open screens and shows its spotlight, through
 * whichever controller the provider holds at the time of the call. That controller may be null, so
 * each method has its own fallback. ShowSpotlight starts a coroutine and does not wait for it, so
 * the popup may appear after the call has returned.
 */
#include "collection/heroes/ui/ui_balloon_screens.h"

#include <string>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_game_screen.h"
#include "screens/contracts/level_start_screen_keys.h"

namespace Bowfolk {

namespace {

// The spotlight is one of the game's screens, above this layer: it is opened by its key and
// prepared through its contract.
Engine::Task<void> OpenSpotlight(Thornvale::UI::UIController& ui, Engine::Ref<Engine::Transform> balloon,
                                 std::function<void()> onTap) {
    Thornvale::UI::UIScreen* screen =
        co_await ui.AddScreenAsync<Thornvale::UI::UIScreen>(std::string(kSpotlightPopupKey));
    if (!screen) co_return;
    auto* popup = dynamic_cast<ISpotlightPopup*>(screen);
    // Read only after the await: the balloon may have been destroyed while the screen was being
    // added, which is why it travels as a Ref.
    Engine::Transform* target = balloon.Get();
    if (!popup || !target) {
        if (!popup)
            Engine::Log::Error(
                "[UIControllerBalloonScreens] '{}' is no spotlight popup; the hero comes at once",
                kSpotlightPopupKey);
        screen->Close(true);
        // A screen without the spotlight contract could never report a tap, so onTap runs now; if
        // only the balloon is gone, it is not run.
        if (!popup && onTap) onTap();
        co_return;
    }
    // Target and callback go in before the screen is shown.
    popup->Setup(*target, std::move(onTap));
    ui.ShowScreen(screen);
}

}  // namespace

Thornvale::UI::UIController* UIControllerBalloonScreens::Controller() const {
    return controllers_ ? controllers_->instance() : nullptr;
}

bool UIControllerBalloonScreens::IsBattleScreenOpen() const {
    Thornvale::UI::UIController* ui = Controller();
    return ui && ui->HasActiveScreen<Thornvale::UI::UIGameScreen>();
}

bool UIControllerBalloonScreens::IsRestartScreenOpen() const {
    Thornvale::UI::UIController* ui = Controller();
    if (!ui) return false;
    // The match is on the type name text, so renaming that screen class means changing
    // kRestartScreen too.
    for (Thornvale::UI::UIScreen* screen : ui->ActiveScreens())
        if (screen && std::string_view(screen->TypeName()) == kRestartScreen) return true;
    return false;
}

bool UIControllerBalloonScreens::CheckInternetConnection() {
    Thornvale::UI::UIController* ui = Controller();
    // With no controller to ask, the connection counts as present.
    return !ui || ui->CheckInternetConnection(true);
}

void UIControllerBalloonScreens::ShowNetworkProblemPopup() {
    if (Thornvale::UI::UIController* ui = Controller()) ui->ShowNetworkProblemPopup();
}

void UIControllerBalloonScreens::ShowSpotlight(Engine::Transform& balloon, std::function<void()> onTap) {
    Thornvale::UI::UIController* ui = Controller();
    if (!ui) {
        if (onTap) onTap();
        return;
    }
    OpenSpotlight(*ui, Engine::Ref<Engine::Transform>(&balloon), std::move(onTap)).Forget();
}

}  // namespace Bowfolk
