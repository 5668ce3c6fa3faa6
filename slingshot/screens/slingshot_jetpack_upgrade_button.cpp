/*
 * Shows the jetpack access state on one button and turns a tap into a free activation or a
 * rewarded one. The service, wallet and upgrade events subscribed in Start lead to Refresh, which
 * rebuilds the whole view from the services instead of keeping a state of its own. The one thing
 * held here is rewardInProgress_, which locks the button while a rewarded grant is awaited. A tap
 * goes through ActivateAccess, which picks the free path first and otherwise starts the rewarded
 * coroutine.
 */
#include "slingshot/screens/slingshot_jetpack_upgrade_button.h"

#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "economy/rewards/reward_service.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/commands/provider.h"
#include "framework/ui/rewarded_ad_view.h"
#include "framework/ui/ui_controller.h"
#include "slingshot/screens/slingshot_upgrade_rewards.h"
#include "slingshot/services/slingshot_jetpack_service.h"

namespace SlingshotGame {

// Each lookup may come back empty, so the other methods test a service before using it; without
// the upgrades or the jetpack service the button stays hidden.
void SlingshotJetpackUpgradeButton::Inject(Engine::Injector& injector) {
    Jetpack_ = injector.TryGet<Services::SlingshotJetpackService>();
    Upgrades_ = injector.TryGet<ISlingshotUpgradesService>();
    RewardService_ = injector.TryGet<Bowfolk::Davizer::IRewardService>();
    UIController_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    Wallet_ = injector.TryGet<Thornvale::Wallet::IWallet>();
}

void SlingshotJetpackUpgradeButton::Visit(Engine::FieldVisitor& v) {
    v.Field("button", button_);
    v.Field("durationText", durationText_);
    v.Field("stateIcon", stateIcon_);
    v.Field("freeMarker", freeMarker_);
    v.Field("giftIcon", giftIcon_);
    v.Field("clockIcon", clockIcon_);
    v.Field("rewardedAdIcon", rewardedAdIcon_);
    v.Field("davizerIcon", davizerIcon_);
}

// Null when there is no provider or the provider holds no controller. Asked for at each use, so no
// controller pointer is kept between taps.
Thornvale::UI::UIController* SlingshotJetpackUpgradeButton::controller() const {
    return UIController_ ? UIController_->instance() : nullptr;
}

void SlingshotJetpackUpgradeButton::Start() {
    if (Engine::Button* button = button_.Get())
        clicked_ = button->onClick().Subscribe([this] { ActivateAccess(); });
    if (Jetpack_) stateChanged_ = Jetpack_->StateChanged().Subscribe([this] { Refresh(); });
    if (Wallet_) walletUpdated_ = Wallet_->UpdatedEvent().Subscribe([this] { Refresh(); });
    // The unlock test in Refresh depends on upgrade levels, so a level gained while the menu is
    // open has to trigger it too.
    if (Upgrades_)
        levelUp_ = Upgrades_->UpgradeLevelUpEvent().Subscribe(
            [this](SlingshotUpgradeType type) { OnUpgradeLevelUp(type); });
    Refresh();
}

// The handlers capture this, so they must be disconnected before the component goes away.
void SlingshotJetpackUpgradeButton::OnDestroy() {
    clicked_.Disconnect();
    stateChanged_.Disconnect();
    walletUpdated_.Disconnect();
    levelUp_.Disconnect();
}

void SlingshotJetpackUpgradeButton::OnUpgradeLevelUp(SlingshotUpgradeType type) {
    // The jetpack unlocks at an aerodynamics level.
    if (type == SlingshotUpgradeType::Aerodynamics || type == SlingshotUpgradeType::Jetpack) Refresh();
}

// Picks one of three states in a fixed order: running, free, rewarded. Safe to call repeatedly,
// since it sets every part from the current service values.
void SlingshotJetpackUpgradeButton::Refresh() {
    // Also the null guard for the rest of the method: past the early return Jetpack_ is known to
    // be set.
    const bool unlocked =
        Upgrades_ && Jetpack_ && Jetpack_->HasSetup() && Upgrades_->IsUnlocked(SlingshotUpgradeType::Jetpack);
    // Hiding turns off the button's own object, but the subscriptions last until OnDestroy, so a
    // later event can still show it again.
    gameObject().SetActive(unlocked);
    if (!unlocked) return;
    // Running wins over free: with access active and a free activation left, the gift stays hidden
    // and the countdown shows.
    const bool running = Jetpack_->HasAccess();
    const bool free = !running && Jetpack_->HasFreeActivation();
    // The time left while running, otherwise the length of the access that a tap would give.
    const float duration = running ? Jetpack_->AccessRemainingDuration()
                           : free  ? Jetpack_->FreeAccessDuration()
                                   : Jetpack_->RewardedAccessDuration();
    if (Engine::Text* text = durationText_.Get()) {
        text->gameObject().SetActive(true);
        text->SetText(running ? FormatCountdown(duration) : FormatInactiveDuration(duration));
    }
    if (Engine::GameObject* marker = freeMarker_.Get()) marker->SetActive(free);
    // The rewarded state's icon is the ad widget's (the Davizer while one pays instead); the other
    // states set theirs and keep the widget off it.
    Thornvale::UI::RewardedAdView* adView = gameObject().GetComponent<Thornvale::UI::RewardedAdView>();
    // Must be off in the running and free states, or the widget could replace the clock or gift
    // icon set below.
    if (adView) adView->SetUpdateView(!running && !free);
    if (Engine::Image* icon = stateIcon_.Get()) {
        icon->gameObject().SetActive(true);
        if (running) {
            icon->SetSpriteName(clockIcon_);
        } else if (free) {
            icon->SetSpriteName(giftIcon_);
        } else if (!adView) {
            // Used only when no ad widget sits on this object. A balance of 1 gives the Davizer
            // icon, a balance of 0 the ad icon.
            const bool davizer =
                Wallet_ && Wallet_->GetAmountOf<Thornvale::Wallet::Davizer>() > Thornvale::Wallet::Amount(0);
            icon->SetSpriteName(davizer ? davizerIcon_ : rewardedAdIcon_);
        }
    }
    // Matches the early return in ActivateAccess, so a button that looks active also reacts to the
    // tap.
    if (Engine::Button* button = button_.Get()) button->SetInteractable(!rewardInProgress_ && !running);
}

// The conditions are tested again here because the state may have changed since the last Refresh,
// and the method is public.
void SlingshotJetpackUpgradeButton::ActivateAccess() {
    if (rewardInProgress_ || !Jetpack_ || Jetpack_->HasAccess()) return;
    if (Jetpack_->HasFreeActivation()) {
        (void)Jetpack_->TryActivateFreeAccess();
        // Redraws whether or not the activation succeeded, so the button shows what the service
        // now reports.
        Refresh();
        return;
    }
    ActivateRewardedAccess().Forget();
}

Engine::Owned<void> SlingshotJetpackUpgradeButton::ActivateRewardedAccess() {
    Thornvale::UI::UIController* ui = controller();
    // Holds off further taps for half a second while the reward is checked and started;
    // rewardInProgress_ takes over after that.
    if (ui) ui->BlockScreen(kRewardBlockSeconds);
    if (!RewardService_ || !RewardService_->IsRewardAvailable(std::string(RewardPlacement))) {
        // Only a missing reward is the network's fault: offline the no-internet popup, else the
        // network-problem one. A loaded ad plays offline too.
        if (ui && ui->CheckInternetConnection(true)) ui->ShowNetworkProblemPopup();
        co_return;
    }
    // Set before Refresh, which reads it to disable the button.
    rewardInProgress_ = true;
    Refresh();
    // Started apart from this body: a menu closed during the ad still grants the watched ad's access.
    Engine::Task<bool> grant = GrantRewardedJetpackAccess(RewardService_, Jetpack_);
    // Without the catch a failed grant would leave this body early, and rewardInProgress_ would
    // keep the button locked.
    try {
        (void)co_await grant;
    } catch (...) {
        // A failed action leaves the button usable; the task machinery has reported it.
    }
    // Cleared before Refresh for the same reason it was set before it; the redraw then shows the
    // countdown if access was granted.
    rewardInProgress_ = false;
    Refresh();
}

}  // namespace SlingshotGame
