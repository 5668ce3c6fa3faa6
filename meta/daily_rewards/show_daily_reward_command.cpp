/*
 * Runs the calendar's turn in the popup chain. Execute decides whether there is anything to show
 * and hands the chain a task to wait on; Show is that task, opening the window, noting at its
 * closing whether a day was claimed, and only then moving on to AskForPermission. An early return
 * from Execute starts no task.
 */
#include "meta/daily_rewards/show_daily_reward_command.h"

#include <functional>
#include <memory>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "meta/daily_rewards/daily_rewards.h"
#include "meta/daily_rewards/ui/daily_rewards_window.h"
#include "meta/flow/step_base/popup_chain_step.h"
#include "meta/notifications/bowfolk/notification_permission_checker.h"
#include "meta/notifications/ui/ui_notifications_permission_popup.h"
#include "persistence/game_saves/notification_permission_save.h"

namespace Thornvale::Bowfolk::Meta::DailyRewards {

void ShowDailyRewardCommand::Inject(Engine::Injector& injector) {
    DailyRewards = injector.TryGet<Thornvale::Bowfolk::Meta::DailyRewards::DailyRewards>();
    UIController = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    NotificationPermissionSave =
        injector.TryGet<Thornvale::Bowfolk::Notifications::NotificationPermissionSave>();
    NotificationPermissionChecker =
        injector.TryGet<Thornvale::Bowfolk::Notifications::NotificationPermissionChecker>();
}

// Asks the provider each time, since it may be bound while its instance is still null.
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
    if (!Flow::MenuIsUp(UIController) || ui->HasActiveScreen<DailyRewardsWindow>()) return;
    // Show takes a shared pointer to this command, so the coroutine keeps the command and its
    // services alive while it is suspended.
    Flow::HoldUntilDone(*this, Show(std::static_pointer_cast<ShowDailyRewardCommand>(shared_from_this())),
                        "[DailyRewards] The calendar step");
}

Engine::Task<void> ShowDailyRewardCommand::Show(std::shared_ptr<ShowDailyRewardCommand> self) {
    // Read as the window closes: its object goes right after.
    auto claimed = std::make_shared<bool>(false);
    // Shared with the setup callback, so the connection made there is still held by this coroutine
    // while the window is open.
    auto listening = std::make_shared<Engine::Connection>();
    std::function<void(DailyRewardsWindow&)> setup = [claimed, listening](DailyRewardsWindow& window) {
        window.SetupAnalytics("launch");
        DailyRewardsWindow* closing = &window;
        *listening = window.OnClosed().Subscribe(
            [claimed, closing] { *claimed = closing->RewardClaimedThisSession(); });
    };
    Engine::Task<void> showing =
        Flow::ShowScreenAndWait<DailyRewardsWindow>(self->UIController, std::move(setup));
    co_await showing;
    // Closing the window without a claim ends the step here, so such a visit is not counted
    // towards the permission request.
    if (!*claimed) co_return;
    Engine::Task<void> asking = self->AskForPermission();
    co_await asking;
}

// A plain function, not a coroutine: it returns either a finished task or the popup's own, and
// Show awaits both alike.
Engine::Task<void> ShowDailyRewardCommand::AskForPermission() {
    if (!NotificationPermissionSave) return Engine::Task<void>::CompletedTask();
    // Counted before ShouldShow is asked, so the answer takes this claim into account; it is
    // counted even when permission is already held.
    NotificationPermissionSave->IncrementCollection();
    if (!NotificationPermissionSave->ShouldShow()) return Engine::Task<void>::CompletedTask();
    // With no checker bound, ShouldShow alone decides.
    if (NotificationPermissionChecker && NotificationPermissionChecker->HasPermission())
        return Engine::Task<void>::CompletedTask();
    return Flow::ShowScreenAndWait<Thornvale::Bowfolk::Notifications::UI::UINotificationsPermissionPopup>(
        UIController);
}

}  // namespace Thornvale::Bowfolk::Meta::DailyRewards
