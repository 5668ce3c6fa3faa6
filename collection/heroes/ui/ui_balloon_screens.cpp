#include "collection/heroes/ui/ui_balloon_screens.h"

#include "collection/heroes/ui/spotlight_popup.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_game_screen.h"

namespace Bowfolk {

namespace {

Engine::Task<void> OpenSpotlight(Thornvale::UI::UIController& ui, Engine::Ref<Engine::Transform> balloon,
                                 std::function<void()> onTap) {
    SpotlightPopup* popup = co_await ui.AddScreenAsync<SpotlightPopup>();
    Engine::Transform* target = balloon.Get();
    if (!popup) co_return;
    if (!target) {
        popup->Close(true);
        co_return;
    }
    popup->Setup(*target, std::move(onTap));
    ui.ShowScreen(popup);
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
    for (Thornvale::UI::UIScreen* screen : ui->ActiveScreens())
        if (screen && std::string_view(screen->TypeName()) == kRestartScreen) return true;
    return false;
}

bool UIControllerBalloonScreens::CheckInternetConnection() {
    Thornvale::UI::UIController* ui = Controller();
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
