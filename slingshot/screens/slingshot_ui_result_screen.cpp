/*
 * Runs the result screen from its staged reveal to the hand-over of the attempt. OnStartShow
 * stores the attempt id and picks the button group, and OnScreenShown unlocks the buttons. From
 * there Continue, with a possible interstitial, or DoubleReward, with a rewarded ad, starts a
 * coroutine that ends in CloseAndComplete. The flags busy_, closing_, shown_ and revealInProgress_
 * are shared by these steps, and RefreshView turns them into what the player sees and can press.
 */
#include "slingshot/screens/slingshot_ui_result_screen.h"

#include <exception>

#include "battle/level/level_service.h"
#include "economy/contracts/currencies.h"
#include "economy/rewards/reward_service.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/owner.h"
#include "engine/routines/task.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/commands/provider.h"
#include "framework/tools/string_util.h"
#include "framework/ui/failure_text.h"
#include "framework/ui/ui_controller.h"
#include "services/ads_analytics/contracts/i_advertiser.h"
#include "slingshot/screens/slingshot_distance_text.h"
#include "slingshot/screens/slingshot_level_progress_bar.h"
#include "slingshot/screens/slingshot_result_animation.h"
#include "slingshot/screens/slingshot_ui_rewards_result.h"
#include "slingshot/services/slingshot_ads_schedule_service.h"
#include "slingshot/services/slingshot_prizes_service.h"

namespace SlingshotGame {

using Thornvale::Wallet::Amount;
using Thornvale::Wallet::Money;

void SlingshotUIResultScreen::Inject(Engine::Injector& injector) {
    s_.RewardService = injector.TryGet<Bowfolk::Davizer::IRewardService>();
    s_.Advertiser = injector.TryGet<Bowfolk::IAdvertiser>();
    s_.LevelService = injector.TryGet<Bowfolk::LevelService>();
    s_.UIController = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    s_.AdsSchedule = injector.TryGet<::SlingshotGame::Services::SlingshotAdsScheduleService>();
    s_.Prizes = injector.TryGet<SlingshotPrizesService>();
}

void SlingshotUIResultScreen::Visit(Engine::FieldVisitor& v) {
    UIScreen::Visit(v);
    v.Field("continueButton", continueButton_);
    v.Field("doubleCoinsButton", doubleCoinsButton_);
    v.Field("defaultGroup", defaultGroup_);
    v.Field("doubleRewardGroup", doubleRewardGroup_);
    v.Field("doubleButtonCountLabel", doubleButtonCountLabel_);
    v.Field("resultAnimation", resultAnimation_);
}

Thornvale::UI::UIController* SlingshotUIResultScreen::controller() const {
    return s_.UIController ? s_.UIController->instance() : nullptr;
}

// The bonus equals the attempt's coin reward, so claiming it on top doubles the income. Without
// the prizes service it is zero, which also hides the offer.
Money SlingshotUIResultScreen::RewardedReward() const {
    const Amount coins = s_.Prizes ? s_.Prizes->CoinsReward() : Amount(0);
    return Money(Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::SlingshotCoin>(), coins);
}

// Shows twice the amount RewardedReward returns: for 150 coins the number formatted is 300, with a
// plus in front.
std::string SlingshotUIResultScreen::RewardedRewardLabel() const {
    const Amount coins = s_.Prizes ? s_.Prizes->CoinsReward() : Amount(0);
    return "+" + Bowfolk::StringUtil::FormatNum(static_cast<float>((coins * 2).Value()), "#");
}

// Picks the first continue button that sits under the rewarded group, for the animation to treat
// apart from the group. Null when there is no such button or no group.
Engine::Transform* SlingshotUIResultScreen::GetRewardedContinueButton() const {
    const Engine::GameObject* group = doubleRewardGroup_.Get();
    if (!group) return nullptr;
    for (const auto& ref : continueButton_)
        if (Engine::Button* button = ref.Get(); button && button->transform().IsChildOf(group->transform()))
            return &button->transform();
    return nullptr;
}

// Checked before an action starts and again after each co_await, since the screen may have begun
// closing or a newer attempt may have replaced this one meanwhile. It is false without the prizes
// service.
bool SlingshotUIResultScreen::IsCurrent() const {
    return !closing_ && !IsClosing() && s_.Prizes && attemptId_ == s_.Prizes->AttemptId();
}

// The order matters: a zero bonus or one already claimed rules the offer out even for a subclass
// that shows it while no ad is available.
bool SlingshotUIResultScreen::CanShowRewarded() const {
    if (!(RewardedReward().Amount() > Amount(0))) return false;
    if (s_.Prizes && s_.Prizes->RewardedClaimed()) return false;
    if (ShowRewardedWhenUnavailable()) return true;
    return s_.RewardService && s_.RewardService->IsRewardAvailable(RewardPlacement());
}

void SlingshotUIResultScreen::SetGroupVisibility(bool showRewarded) {
    if (Engine::GameObject* group = defaultGroup_.Get()) group->SetActive(!showRewarded);
    if (Engine::GameObject* group = doubleRewardGroup_.Get()) group->SetActive(showRewarded);
}

void SlingshotUIResultScreen::Start() {
    UIScreen::Start();
    for (const auto& ref : continueButton_)
        if (Engine::Button* button = ref.Get())
            connections_.push_back(button->onClick().Subscribe([this] { Continue(); }));
    if (Engine::Button* button = doubleCoinsButton_.Get())
        connections_.push_back(button->onClick().Subscribe([this] { DoubleReward(); }));
    // Ad availability can change while the screen is open, so each update re-evaluates the offer
    // and its button.
    if (s_.RewardService) connections_.push_back(s_.RewardService->Updated().Subscribe([this] { RefreshView(); }));
    RefreshView();
}

void SlingshotUIResultScreen::OnDestroy() {
    // The callbacks capture this, so they are dropped before the screen goes away, including the
    // pending completion in closed_.
    connections_.clear();
    closed_.Disconnect();
    UIScreen::OnDestroy();
}

void SlingshotUIResultScreen::OnStartShow() {
    UIScreen::OnStartShow();
    shown_ = false;
    revealInProgress_ = true;
    // Stored before anything can be pressed; IsCurrent compares later actions with this id.
    attemptId_ = s_.Prizes ? s_.Prizes->AttemptId() : 0;
    // Evaluated once, so the visible group and the group the animation is configured for agree.
    const bool showRewarded = CanShowRewarded();
    SetGroupVisibility(showRewarded);
    if (SlingshotResultAnimation* animation = resultAnimation_.Get()) {
        Engine::GameObject& root = gameObject();
        Engine::GameObject* defaultGroup = defaultGroup_.Get();
        Engine::GameObject* rewardedGroup = doubleRewardGroup_.Get();
        animation->Configure(root.GetComponentInChildren<SlingshotDistanceText>(true),
                             root.GetComponentInChildren<SlingshotLevelProgressBar>(true),
                             root.GetComponentInChildren<SlingshotUIRewardsResult>(true),
                             defaultGroup ? &defaultGroup->transform() : nullptr,
                             rewardedGroup ? &rewardedGroup->transform() : nullptr, GetRewardedContinueButton(),
                             showRewarded, Engine::Owner(*this).Bind([this] { OnRewardedGroupRevealed(); }));
    }
    // revealInProgress_ is already set, so this call updates the label and buttons but leaves the
    // groups to the animation.
    RefreshView();
}

Engine::Sequence SlingshotUIResultScreen::PlayShowAnimation() {
    if (SlingshotResultAnimation* animation = resultAnimation_.Get()) return animation->OnShow();
    return UIScreen::PlayShowAnimation();
}

void SlingshotUIResultScreen::OnScreenShown() {
    UIScreen::OnScreenShown();
    // Both flags change before the refresh: it then enables the continue buttons and applies an
    // offer change that was held back during the reveal.
    shown_ = true;
    revealInProgress_ = false;
    RefreshView();
}

void SlingshotUIResultScreen::OnStartClose() {
    closing_ = true;
    UIScreen::OnStartClose();
}

Engine::Sequence SlingshotUIResultScreen::PlayCloseAnimation() {
    if (SlingshotResultAnimation* animation = resultAnimation_.Get()) return animation->OnHide();
    return UIScreen::PlayCloseAnimation();
}

void SlingshotUIResultScreen::RefreshView() {
    if (closing_ || IsClosing()) return;
    const bool showRewarded = CanShowRewarded();
    // Swapping groups in mid-reveal would contradict the configured animation. If the ad becomes
    // unavailable then, the group stays but the bonus button below is disabled at once.
    if (!revealInProgress_) SetGroupVisibility(showRewarded);
    if (Engine::Text* label = doubleButtonCountLabel_.Get()) label->SetText(RewardedRewardLabel());
    if (Engine::Button* button = doubleCoinsButton_.Get()) button->SetInteractable(!busy_ && showRewarded);
    for (const auto& ref : continueButton_)
        if (Engine::Button* button = ref.Get()) button->SetInteractable(shown_ && !busy_);
}

void SlingshotUIResultScreen::Continue() {
    if (!shown_ || busy_ || !IsCurrent()) return;
    // Set before the coroutine starts, so a second press, or the bonus button, is turned away
    // while the ad runs. It is not reset on this path, which ends in closing.
    busy_ = true;
    RefreshView();
    RunContinue().Forget();
}

Engine::Owned<void> SlingshotUIResultScreen::RunContinue() {
    try {
        const std::string placement = ContinuePlacement();
        const int level = s_.LevelService ? s_.LevelService->CurrentLevel() : 0;
        // The schedule is asked first and the advertiser only if an interstitial is due; a missing
        // service simply means no ad.
        if (s_.AdsSchedule && s_.AdsSchedule->ShouldShowInterstitial() && s_.Advertiser &&
            s_.Advertiser->HasInterstitialAndNotCapped(placement, level))
            (void)co_await s_.Advertiser->ShowInterstitialAd(placement);
    } catch (const Engine::OperationCanceled&) {
        // The advertisement was called off; the screen still goes on.
    } catch (...) {
        Engine::Log::Error("[SlingshotUIResultScreen] The continue interstitial failed: {}",
                           Thornvale::UI::FailureText(std::current_exception()));
    }
    // Reached whether the ad was shown, skipped, cancelled or failed, so an ad problem cannot hold
    // the player here. A screen that is no longer current is left alone.
    if (IsCurrent()) CloseAndComplete();
}

void SlingshotUIResultScreen::DoubleReward() {
    const Money reward = RewardedReward();
    if (busy_ || !IsCurrent() || (s_.Prizes && s_.Prizes->RewardedClaimed()) || !(reward.Amount() > Amount(0)))
        return;
    // The offer may be visible without an available ad, see ShowRewardedWhenUnavailable, so
    // availability is tested again on the press. The popup leaves busy_ unset and the player can
    // try again or continue.
    if (!s_.RewardService || !s_.RewardService->IsRewardAvailable(RewardPlacement())) {
        if (Thornvale::UI::UIController* ui = controller()) ui->ShowNetworkProblemPopup();
        return;
    }
    busy_ = true;
    RefreshView();
    RunDoubleReward(reward).Forget();
}

// The reward is taken by value, so the coroutine keeps the amount from the moment of the press
// across the wait.
Engine::Owned<void> SlingshotUIResultScreen::RunDoubleReward(Money reward) {
    try {
        const Bowfolk::Davizer::Result result = co_await s_.RewardService->TryGetReward(RewardPlacement());
        // The claim comes last because it has an effect: it is tried only for a current screen and
        // a result that earns the reward. The screen closes only if the claim succeeds; otherwise
        // it stays open.
        if (IsCurrent() && Bowfolk::Davizer::ShouldReceiveReward(result) && s_.Prizes &&
            s_.Prizes->TryClaimRewarded(attemptId_, reward))
            CloseAndComplete();
    } catch (const Engine::OperationCanceled&) {
        // Called off: nothing is granted and the buttons work again.
    } catch (...) {
        Engine::Log::Error("[SlingshotUIResultScreen] The rewarded bonus failed: {}",
                           Thornvale::UI::FailureText(std::current_exception()));
    }
    // Gives the buttons back after a refused, cancelled or failed ad. After a successful claim
    // closing_ is set, so the refresh returns early and the buttons stay locked.
    busy_ = false;
    RefreshView();
}

void SlingshotUIResultScreen::CloseAndComplete() {
    // Set ahead of Close so that IsCurrent is false and RefreshView idle from here on, even before
    // the base class reports closing.
    closing_ = true;
    if (!completeSubscribed_) {
        completeSubscribed_ = true;
        // Subscribed before Close, so the closed event cannot be missed. completeSubscribed_ keeps
        // a repeated call from adding a second subscription, and the callback disconnects itself,
        // so Complete runs once.
        closed_ = OnClosed().Subscribe([this] {
            closed_.Disconnect();
            ++completions_;
            Complete();
        });
    }
    Close(false);
}

}  // namespace SlingshotGame
