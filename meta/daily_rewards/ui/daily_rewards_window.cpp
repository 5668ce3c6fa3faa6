/*
 * Builds the day nodes from the settings list, reads their states from the calendar and sends
 * claims back to it. Start fills nodes_, whose positions are the day indices used by clicks, state
 * updates and closing alike. A tap claims one day through OnDayNodeClick; the close buttons and
 * the back button go through OnCloseClick, which closes at once or first claims what is left.
 * During that second kind of close closing_ blocks further input until the next OnStartShow, and
 * rewardClaimedThisSession_ carries the outcome to the analytics call in OnScreenClosed.
 */
#include "meta/daily_rewards/ui/daily_rewards_window.h"

#include "economy/chests/open_chest_screen_base.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/routine_waits.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_menu_screen.h"
#include "meta/daily_rewards/daily_rewards.h"
#include "meta/daily_rewards/daily_rewards_settings.h"
#include "meta/daily_rewards/ui/day_node_view.h"
#include "persistence/settings/settings_instance.h"
#include "services/ads_analytics/contracts/i_popup_analytics.h"

namespace Thornvale::Bowfolk::Meta::DailyRewards {

void DailyRewardsWindow::Inject(Engine::Injector& injector) {
    UIPopupScreen::Inject(injector);
    // TryGet can leave these pointers null, so their users check first: without a calendar the
    // nodes read Unavailable and closing skips the claims.
    calendar_ = injector.TryGet<DailyRewards>();
    settings_ = injector.TryGet<Thornvale::Settings::ISettingsInstance<DailyRewardsSettings>>();
    instantiator_ = &injector.container();
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    analytics_ = injector.TryGet<::Bowfolk::IPopupAnalytics>();
}

void DailyRewardsWindow::Visit(Engine::FieldVisitor& v) {
    UIPopupScreen::Visit(v);
    v.Field("minorDaysGroup", minorDaysGroup_);
    v.Field("majorDayNode", majorDayNode_);
    v.Field("root", root_);
    v.Field("closeButton", closeButton_);
    v.Field("fakeBgCloseButton", fakeBgCloseButton_);
}

void DailyRewardsWindow::Awake() {
    // Saved before OnStartShow sets the root to zero scale; PlayShowAnimation grows it back to
    // this value, so a root authored at another size than 1 keeps it.
    if (Engine::GameObject* root = root_.Get()) rootScale_ = root->transform().localScale();
}

void DailyRewardsWindow::Start() {
    for (Engine::Button* button : {closeButton_.Get(), fakeBgCloseButton_.Get()})
        if (button) buttons_.push_back(button->onClick().Subscribe([this] { OnCloseClick(); }));
    // A day that came due while the menu was open shows up in the window.
    if (calendar_) calendar_->CheckNextRewards();
    // Comes after the calendar check, because the nodes take their state from the calendar as they
    // are built.
    BuildNodes();
}

// The button handlers, the sequence's completion and the coroutine all use this window, so they
// are stopped before the base class tears down.
void DailyRewardsWindow::OnDestroy() {
    buttons_.clear();
    closeSequence_.Kill();
    Engine::StopCoroutine(closeRoutine_);
    UIPopupScreen::OnDestroy();
}

std::shared_ptr<DailyRewardsSettings> DailyRewardsWindow::Settings() const {
    return settings_ ? settings_->S() : nullptr;
}

// With 7 entries the loop makes Day1 to Day6 at indices 0 to 5, and entry 6 goes to the large node
// already in the window. With one entry the loop does not run and the large node is the whole
// calendar.
void DailyRewardsWindow::BuildNodes() {
    const std::shared_ptr<DailyRewardsSettings> settings = Settings();
    if (!settings || settings->DayNodes.empty()) {
        Engine::Log::Error("[DailyRewards] The calendar window has no days to show");
        return;
    }
    auto onClick = [this](DayNodeView& node) { OnDayNodeClick(node); };
    const int count = static_cast<int>(settings->DayNodes.size());
    bool templateReported = false;
    for (int index = 0; index + 1 < count; ++index) {
        DayNodeView* node = nullptr;
        if (instantiator_) {
            Engine::GameObject* made =
                instantiator_->InstantiateTemplate(settings->DayNodeViewPrefab, minorDaysGroup_.Get());
            node = made ? made->GetComponentInChildren<DayNodeView>(true) : nullptr;
            // An instance without a DayNodeView is destroyed, or it would stay in the group as a
            // dead slot.
            if (made && !node) world().Destroy(made);
        }
        if (!node && !templateReported) {
            // Positions in the list stay the day indices: the missing days are empty slots.
            templateReported = true;
            Engine::Log::Error("[DailyRewards] The day node template '{}' gives no DayNodeView",
                               settings->DayNodeViewPrefab);
        }
        if (node) {
            node->gameObject().SetName("Day" + std::to_string(index + 1));
            // Setup finds the day number by the entry's address, so it must get a reference into
            // the settings list, not a copy.
            node->Setup(settings->DayNodes[static_cast<size_t>(index)], GetDayNodeState(index), onClick);
        }
        nodes_.emplace_back(node);
    }
    DayNodeView* major = majorDayNode_.Get();
    if (major)
        major->Setup(settings->DayNodes.back(), GetDayNodeState(count - 1), onClick);
    else
        Engine::Log::Error("[DailyRewards] The calendar window has no node for its last day");
    nodes_.emplace_back(major);
}

// Compares addresses; -1 means the node is not one of this window's.
int DailyRewardsWindow::IndexOf(const DayNodeView& node) const {
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].Get() == &node) return static_cast<int>(i);
    return -1;
}

void DailyRewardsWindow::OnStartShow() {
    // Both flags belong to one showing: a closing_ left true would make a reopened window ignore
    // taps and its close buttons.
    closing_ = false;
    rewardClaimedThisSession_ = false;
    if (analytics_)
        analyticsSession_ = analytics_->Show(std::string(kPopupId), analyticsShowReason_, "main_menu");
    if (Engine::GameObject* root = root_.Get())
        root->transform().SetLocalScale(Engine::Vector3(0.0f, 0.0f, 0.0f));
}

// OutElastic overshoots rootScale_ before settling on it. Without a root the sequence is returned
// empty.
Engine::Sequence DailyRewardsWindow::PlayShowAnimation() {
    Engine::Sequence sequence = Engine::Tweens::CreateSequence(world());
    if (Engine::GameObject* root = root_.Get())
        sequence.Append(Engine::Tweens::Scale(root->transform(), rootScale_, 0.5f)
                            .SetEase(Engine::Ease::OutElastic, 1.2f, 0.3f));
    return sequence;
}

Engine::Sequence DailyRewardsWindow::PlayCloseAnimation() {
    Engine::Sequence sequence = Engine::Tweens::CreateSequence(world());
    if (Engine::GameObject* root = root_.Get())
        sequence.Append(Engine::Tweens::Scale(root->transform(), 0.0f, 0.2f).SetEase(Engine::Ease::InSine));
    return sequence;
}

// CurrentDay works as a count of opened days: at 3, indices 0 to 2 are Claimed or Available and
// index 3 onward is Unavailable. MaybeAvailable is not produced here.
DayNodeViewState DailyRewardsWindow::GetDayNodeState(int index) const {
    if (!calendar_ || index >= calendar_->CurrentDay()) return DayNodeViewState::Unavailable;
    return calendar_->IsRewardClaimed(index) ? DayNodeViewState::Claimed : DayNodeViewState::Available;
}

void DailyRewardsWindow::UpdateContent() {
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (DayNodeView* node = nodes_[i].Get()) node->SetState(GetDayNodeState(static_cast<int>(i)));
}

void DailyRewardsWindow::OnDayNodeClick(DayNodeView& node) {
    if (node.State() != DayNodeViewState::Available || closing_ || !calendar_) return;
    const int index = IndexOf(node);
    // A node keeps its look while it animates; the calendar already holds the claim.
    if (index < 0 || calendar_->IsRewardClaimed(index)) return;
    // The claim is recorded before the menu refresh, so the menu reads the new state, and before
    // the animation, so cutting that short does not lose the reward.
    calendar_->ApplyAndClaimReward(index);
    rewardClaimedThisSession_ = true;
    RefreshMenu();
    node.PlayClaimAnimation();
}

void DailyRewardsWindow::OnCloseClick() {
    if (closing_) return;
    // A missing calendar counts as nothing to claim. RunCloseSequence uses calendar_ unchecked and
    // relies on this test.
    if (calendar_ && calendar_->HasAnyAvailableRewards()) {
        RunCloseSequence();
        return;
    }
    CloseWithNotificationCheck();
}

void DailyRewardsWindow::RunCloseSequence() {
    // Set before the first claim, so that taps and further close presses are ignored while the
    // sequence runs.
    closing_ = true;
    closeSequence_ = Engine::Tweens::CreateSequence(world());
    closeSequence_.SetLink(gameObject());
    const std::shared_ptr<DailyRewardsSettings> settings = Settings();
    bool chest = false;
    for (const int32_t index : calendar_->GetAvailableRewards()) {
        calendar_->ApplyAndClaimReward(index);
        rewardClaimedThisSession_ = true;
        // A day with no node is still claimed; it just adds no animation.
        if (static_cast<size_t>(index) < nodes_.size())
            if (DayNodeView* node = nodes_[static_cast<size_t>(index)].Get())
                closeSequence_.Join(node->PlayClaimAnimation());
        if (settings && static_cast<size_t>(index) < settings->DayNodes.size() &&
            RewardTypeExtension::IsChest(settings->DayNodes[static_cast<size_t>(index)].Reward.Type))
            chest = true;
    }
    // Joined claims play side by side, so several days take no longer than one. A node with the
    // default timings needs 0.2 s plus 0.3 s, and this pause brings the total to about 0.9 s.
    closeSequence_.AppendInterval(kCloseDelay);
    // chest is captured by value because the local is gone by the time the sequence completes.
    closeSequence_.OnComplete([this, chest] {
        if (chest)
            closeRoutine_ = Engine::StartCoroutine(*this, CloseAfterChest());
        else
            CloseWithNotificationCheck();
    });
    // The claims are already made, so the menu updates while the nodes are still animating.
    RefreshMenu();
}

// Looks for a chest screen once the claim animations are over. If one is open, the window waits
// until it has gone; if none is, it closes straight away.
Engine::Routine DailyRewardsWindow::CloseAfterChest() {
    auto chestOpen = [this] {
        Thornvale::UI::UIController* ui = controllers_ ? controllers_->instance() : nullptr;
        return ui && ui->HasActiveScreen<::Bowfolk::OpenChestScreenBase>();
    };
    if (chestOpen()) co_await Engine::WaitWhile(chestOpen);
    CloseWithNotificationCheck();
}

void DailyRewardsWindow::CloseWithNotificationCheck() {
    Close(false);
}

// Back acts like the close button and so also claims the open days. During the closing sequence
// the press changes nothing but still returns true; false comes back once the base popup is
// closing.
bool DailyRewardsWindow::TryCloseFromBackButton() {
    if (IsClosing()) return false;
    OnCloseClick();
    return true;
}

void DailyRewardsWindow::OnScreenClosed() {
    // The result is "get" if a day was claimed by tap or by closing, else "close". Dropping the
    // session afterwards keeps it from being completed twice.
    if (analyticsSession_) analyticsSession_->Complete(rewardClaimedThisSession_ ? "get" : "close");
    analyticsSession_.reset();
    UIPopupScreen::OnScreenClosed();
}

void DailyRewardsWindow::RefreshMenu() {
    Thornvale::UI::UIMenuScreen::UpdateIfOpen(controllers_ ? controllers_->instance() : nullptr);
}

}  // namespace Thornvale::Bowfolk::Meta::DailyRewards
