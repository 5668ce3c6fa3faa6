#include "meta/daily_rewards/show_daily_reward_command.h"

#include <exception>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "framework/commands/provider.h"
#include "framework/ui/failure_text.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_menu_screen.h"
#include "meta/daily_rewards/daily_rewards.h"
#include "meta/daily_rewards/ui/daily_rewards_window.h"
#include "meta/notifications/bowfolk/notification_permission_checker.h"
#include "meta/notifications/ui/ui_notifications_permission_popup.h"
#include "persistence/game_saves/notification_permission_save.h"

namespace Thornvale::Bowfolk::Meta::DailyRewards {

namespace {

// Releases the chain on every way out of the showing, a fault or a dropped task included.
struct UnlockOnExit {
    Thornvale::Core::LockableCommand& command;
    ~UnlockOnExit() { command.Unlock(); }
};

}  // namespace

void ShowDailyRewardCommand::Inject(Engine::Injector& injector) {
    DailyRewards = injector.TryGet<Thornvale::Bowfolk::Meta::DailyRewards::DailyRewards>();
    UIController = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    NotificationPermissionSave =
        injector.TryGet<Thornvale::Bowfolk::Notifications::NotificationPermissionSave>();
    NotificationPermissionChecker =
        injector.TryGet<Thornvale::Bowfolk::Notifications::NotificationPermissionChecker>();
}

Thornvale::UI::UIController* ShowDailyRewardCommand::Controller() const {
    return UIController ? UIController->instance() : nullptr;
}

void ShowDailyRewardCommand::Execute() {
    if (!DailyRewards || !DailyRewards->FeatureUnlocked()) return;
    if (!DailyRewards->HasAnyAvailableRewards() && !DailyRewards->MayHasAnyAvailableRewards()) return;
    Thornvale::UI::UIController* ui = Controller();
    if (!ui) {
        Engine::Log::Error("[DailyRewards] No screen controller; the calendar window is not shown");
        return;
    }
    // Before the menu is up the window would be closed by the menu's arrival; the menu's own
    // firing shows it.
    if (!ui->HasActiveScreen<Thornvale::UI::UIMenuScreen>() || ui->HasActiveScreen<DailyRewardsWindow>()) return;
    Lock();
    Show(std::static_pointer_cast<ShowDailyRewardCommand>(shared_from_this())).Forget();
}

Engine::Task<void> ShowDailyRewardCommand::Show(std::shared_ptr<ShowDailyRewardCommand> self) {
    UnlockOnExit unlock{*self};
    std::exception_ptr failure;
    try {
        bool claimed = false;
        if (Thornvale::UI::UIController* ui = self->Controller()) {
            DailyRewardsWindow* window = co_await ui->AddScreenAsync<DailyRewardsWindow>();
            if (!window) {
                Engine::Log::Error("[DailyRewards] The calendar window could not be made");
                co_return;
            }
            window->SetupAnalytics("launch");
            // Read as the window closes: its object goes right after.
            Engine::Connection closed =
                window->OnClosed().Subscribe([&claimed, ref = Engine::Ref<DailyRewardsWindow>(window)] {
                    if (ref) claimed = ref->RewardClaimedThisSession();
                });
            if (Thornvale::UI::UIController* still = self->Controller()) still->ShowScreen(window);
            co_await window->WaitUntilClosed();
        }
        if (claimed) co_await self->AskForPermission();
    } catch (const Engine::OperationCanceled&) {
        // The screens went away with their scene: nothing is left to wait for.
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        Engine::Log::Error("[DailyRewards] The calendar step failed: {}",
                           Thornvale::UI::FailureText(failure));
}

Engine::Task<void> ShowDailyRewardCommand::AskForPermission() {
    if (!NotificationPermissionSave) co_return;
    NotificationPermissionSave->IncrementCollection();
    if (!NotificationPermissionSave->ShouldShow()) co_return;
    if (NotificationPermissionChecker && NotificationPermissionChecker->HasPermission()) co_return;
    Thornvale::UI::UIController* ui = Controller();
    if (!ui) co_return;
    using Thornvale::Bowfolk::Notifications::UI::UINotificationsPermissionPopup;
    UINotificationsPermissionPopup* popup = co_await ui->AddScreenAsync<UINotificationsPermissionPopup>();
    if (!popup) {
        Engine::Log::Error("[DailyRewards] The notification permission popup could not be made");
        co_return;
    }
    if (Thornvale::UI::UIController* still = Controller()) still->ShowScreen(popup);
    co_await popup->WaitUntilClosed();
}

}  // namespace Thornvale::Bowfolk::Meta::DailyRewards
