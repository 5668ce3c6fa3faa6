/*
 * Runs the ways out of a lost level: the plain restart, the fast restart and the rewarded gold all
 * end in Restart, where restarting_ lets only the first one rebuild the scene. The reward's
 * availability is stored in one flag that both hides the ad group and tells the panel whether to
 * bring up its button. The rewarded action runs as a coroutine, with adRewardBusy_ keeping further
 * presses out until it has ended without a payment.
 */
#include "screens/results/ui_lose_screen.h"

#include <exception>
#include <string>

#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "economy/rewards/reward_service.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "persistence/game_configs/balance_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/results/result_level.h"
#include "screens/results/ui_lose_panel.h"
#include "services/ads_analytics/contracts/i_advertiser.h"

namespace Bowfolk {

void UILoseScreen::Inject(Engine::Injector& injector) {
    UIScreen::Inject(injector);
    level_ = BattleResultLevel::From(injector);
    gameStagesSave_ = injector.TryGet<Thornvale::Bowfolk::Save::GameStagesSave>();
    advertiser_ = injector.TryGet<IAdvertiser>();
    balanceConfig_ = injector.TryGet<Thornvale::Bowfolk::BalanceConfig>();
    rewardService_ = injector.TryGet<Davizer::IRewardService>();
    wallet_ = injector.TryGet<Thornvale::Wallet::IWallet>();
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
}

void UILoseScreen::Visit(Engine::FieldVisitor& v) {
    UIScreen::Visit(v);
    v.Field("losePanel", losePanel_);
    v.Field("adGroup", adGroup_);
    v.Field("adButton", adButton_);
    v.Field("adRewardText", adRewardText_);
    v.Field("restartButton", restartButton_);
    v.Field("fastRestartButton", fastRestartButton_);
}

void UILoseScreen::Awake() {
    // The restarts are wired at once: a player (or a test) may press them before the first frame.
    if (Engine::Button* button = restartButton_.Get())
        connections_.Add(button->onClick().Subscribe([this] { Restart(); }));
    else
        Engine::Log::Error("[UILoseScreen] '{}' has no restart button; the level cannot be restarted from it",
                           gameObject().name());
    if (Engine::Button* button = fastRestartButton_.Get())
        connections_.Add(button->onClick().Subscribe([this] { FastRestart(); }));
}

void UILoseScreen::OnStartShow() {
    UpdateAdRewardAvailability();
    // A lost battle has paid its kills too: the counters made on the menu count up to the wallet.
    if (Thornvale::UI::UIController* ui = controllers_ ? controllers_->instance() : nullptr)
        ui->UpdateNodes();
}

void UILoseScreen::Start() {
    // Refreshed just before the panel is animated, so the group's visibility and the panel's
    // button follow the same answer.
    UpdateAdRewardAvailability();
    if (UILosePanel* panel = losePanel_.Get()) {
        // The order matters: LoseAnim animates from the state StartPosition sets and uses the
        // rectangle it finds.
        panel->StartPosition();
        panel->LoseAnim(_canShowAdReward);
    } else {
        Engine::Log::Error("[UILoseScreen] '{}' has no lose panel; the battle's gold is not shown",
                           gameObject().name());
    }
    if (Engine::Button* button = adButton_.Get())
        connections_.Add(button->onClick().Subscribe([this] { AdReward(); }));
    // The label shows the same balance value that AdRewardAsync pays, or "+0" without a balance
    // config.
    if (Engine::Text* text = adRewardText_.Get())
        text->SetText("+" + std::to_string(balanceConfig_ ? balanceConfig_->GetCoinsForLose() : 0));
}

// Without a reward service the answer is no, which also keeps AdRewardAsync from being started
// with a null service.
bool UILoseScreen::CanShowAdReward() const {
    return rewardService_ && rewardService_->IsRewardAvailable(kRewardPlacement);
}

void UILoseScreen::UpdateAdRewardAvailability() {
    _canShowAdReward = CanShowAdReward();
    if (Engine::GameObject* group = adGroup_.Get()) group->SetActive(_canShowAdReward);
}

void UILoseScreen::AdReward() {
    // Availability is asked again on the press, because it may have changed since the group was
    // shown.
    if (adRewardBusy_ || restarting_ || !CanShowAdReward()) return;
    AdRewardAsync().Forget();
}

Engine::Owned<void> UILoseScreen::AdRewardAsync() {
    // Set before the wait, so a press made while the action is pending is turned away in AdReward.
    adRewardBusy_ = true;
    // Starting from Closed means that an exception is handled like a closed advertisement: nothing
    // is paid and the button works again.
    Davizer::Result result = Davizer::Result::Closed;
    try {
        result = co_await rewardService_->TryGetReward(kRewardPlacement);
    } catch (const std::exception& error) {
        Engine::Log::Error("[UILoseScreen] The rewarded action failed ({}); no consolation gold is paid",
                           error.what());
    }
    if (!Davizer::ShouldReceiveReward(result)) {
        // The flag is cleared only here. After a granted reward it stays set, so the gold cannot
        // be paid twice even if Restart finds no level.
        adRewardBusy_ = false;
        co_return;
    }
    // With no wallet or balance the error is logged and the level still restarts.
    if (wallet_ && balanceConfig_)
        wallet_->Add(Thornvale::Wallet::Money(Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::Gold>(),
                                              balanceConfig_->GetCoinsForLose()));
    else
        Engine::Log::Error("[UILoseScreen] There is no wallet or balance to pay the consolation gold into");
    Restart();
}

void UILoseScreen::TryShowInterstitial() {
    if (!advertiser_ || !level_) return;
    const int levelId = level_->LevelId();
    if (levelId < kFirstInterstitialLevel) return;
    // The fast restart is capped under its own placement, but the advertisement shows under the
    // lose screen's one either way: the analytics count them so.
    const bool fast = gameStagesSave_ && gameStagesSave_->FastRestart();
    const char* capping = fast ? kFastRestartCappingPlacement : kInterstitialPlacement;
    if (advertiser_->HasInterstitialAndNotCapped(capping, levelId))
        advertiser_->ShowInterstitialAd(kInterstitialPlacement).Forget();
}

// A missing level returns before restarting_ is set, so the screen still answers later presses.
void UILoseScreen::Restart() {
    if (restarting_) return;
    if (!level_) {
        Engine::Log::Error("[UILoseScreen] There is no level; the level is not restarted");
        return;
    }
    // Set before the interstitial and the rebuild, so that a press arriving during either cannot
    // start a second restart.
    restarting_ = true;
    // The advertisement is started but not waited for; the scene is rebuilt straight after the
    // request.
    TryShowInterstitial();
    // The lose screen rebuilds the scene itself, without the level's restart bookkeeping.
    level_->NewLevelScene();
}

void UILoseScreen::FastRestart() {
    // Checked before the save is touched, so a late press during a plain restart does not mark the
    // next start as fast.
    if (restarting_) return;
    if (gameStagesSave_)
        gameStagesSave_->SetFastRestart(true);
    else
        Engine::Log::Error(
            "[UILoseScreen] There is no stage save to mark the fast restart in; the level restarts "
            "through the menu");
    // The restart goes ahead even when the mark could not be saved.
    Restart();
}

}  // namespace Bowfolk
