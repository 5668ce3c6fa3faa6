/*
 * Keeps the menu's calendar button in step with the calendar and opens the window on a tap. Awake
 * subscribes to the three calendar events, Start hooks the click and draws the first state, and
 * OnDestroy drops both sets of connections. Each event leads to the same full UpdateView, which
 * reads the calendar afresh, so the order of events does not matter.
 */
#include "meta/daily_rewards/ui/daily_rewards_button.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/task.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "meta/daily_rewards/daily_rewards.h"
#include "meta/daily_rewards/ui/daily_rewards_window.h"

namespace Thornvale::Bowfolk::Meta::DailyRewards {

namespace {

// The window is added first and shown last, so its analytics source is set before it appears; when
// none could be added, nothing is shown.
Engine::Task<void> OpenWindow(Thornvale::UI::UIController* ui) {
    DailyRewardsWindow* window = co_await ui->AddScreenAsync<DailyRewardsWindow>();
    if (!window) co_return;
    window->SetupAnalytics("tap");
    ui->ShowScreen(window);
}

}  // namespace

void DailyRewardsButton::Inject(Engine::Injector& injector) {
    calendar_ = injector.TryGet<DailyRewards>();
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
}

void DailyRewardsButton::Visit(Engine::FieldVisitor& v) {
    v.Field("button", button_);
    v.Field("marker", marker_);
    v.Field("label", label_);
}

void DailyRewardsButton::Awake() {
    if (!calendar_) return;
    calendarEvents_.push_back(calendar_->RewardClaimedEvent().Subscribe([this] { UpdateView(); }));
    calendarEvents_.push_back(calendar_->RewardAvailableEvent().Subscribe([this] { UpdateView(); }));
    calendarEvents_.push_back(calendar_->FeatureUnlockEvent().Subscribe([this] { UpdateView(); }));
}

void DailyRewardsButton::Start() {
    if (Engine::Button* button = button_.Get())
        clicked_ = button->onClick().Subscribe([this] { OnButtonClick(); });
    // The events report only changes, so the state the calendar already has must be drawn once
    // here.
    UpdateView();
}

// The callbacks capture `this`, so they must be disconnected before the object goes.
void DailyRewardsButton::OnDestroy() {
    calendarEvents_.clear();
    clicked_.Disconnect();
}

void DailyRewardsButton::UpdateView() {
    const bool unlocked = calendar_ && calendar_->FeatureUnlocked();
    // The button's own object: a hidden button still hears the calendar and shows at its unlock.
    Engine::GameObject* shown = button_.Get() ? &button_.Get()->gameObject() : &gameObject();
    // With no calendar `unlocked` is false, so the button is hidden before the return below.
    shown->SetActive(unlocked);
    if (!calendar_) return;
    if (Engine::Text* label = label_.Get()) label->SetText(fmt::format("Day {}", calendar_->CurrentDay()));
    if (Engine::GameObject* marker = marker_.Get()) marker->SetActive(calendar_->HasAnyAvailableRewards());
}

void DailyRewardsButton::OnButtonClick() {
    Thornvale::UI::UIController* ui = controllers_ ? controllers_->instance() : nullptr;
    if (!ui) {
        Engine::Log::Error("[DailyRewards] No screen controller; the calendar window does not open");
        return;
    }
    // A click handler cannot wait, so the task is left to finish by itself.
    OpenWindow(ui).Forget();
}

}  // namespace Thornvale::Bowfolk::Meta::DailyRewards
