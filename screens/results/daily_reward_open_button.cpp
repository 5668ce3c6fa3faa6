/*
 * Turns a click on the button beside it into a shown DailyRewardScreen. Start subscribes to the
 * click, Open looks up the UI controller and does nothing without one, and OpenPopup waits for the
 * screen to be added before showing it.
 */
#include "screens/results/daily_reward_open_button.h"

#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/ui/button.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "screens/results/daily_reward_screen.h"

namespace Bowfolk {

void DailyRewardOpenButton::Inject(Engine::Injector& injector) {
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
}

void DailyRewardOpenButton::Start() {
    if (Engine::Button* button = gameObject().GetComponent<Engine::Button>())
        click_ = button->onClick().Subscribe([this] { Open(); });
}

void DailyRewardOpenButton::OnDestroy() {
    click_.Disconnect();
}

void DailyRewardOpenButton::Open() {
    if (Thornvale::UI::UIController* ui = controllers_ ? controllers_->instance() : nullptr)
        OpenPopup(*ui).Forget();
}

Engine::Task<void> DailyRewardOpenButton::OpenPopup(Thornvale::UI::UIController& ui) {
    DailyRewardScreen* popup = co_await ui.AddScreenAsync<DailyRewardScreen>();
    if (!popup) co_return;
    // Must come before ShowScreen, because the popup passes the reason to analytics as it starts
    // to show.
    popup->SetupAnalytics(std::string(kShowReason));
    ui.ShowScreen(popup);
}

}  // namespace Bowfolk
