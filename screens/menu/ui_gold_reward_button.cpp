#include "screens/menu/ui_gold_reward_button.h"

#include "economy/contracts/i_wallet.h"
#include "engine/serialization/field_visitor.h"
#include "persistence/game_configs/balance_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/menu/menu_upgrade_scene.h"

namespace Bowfolk {

void UIGoldRewardButton::Visit(Engine::FieldVisitor& v) {
    AMenuUpgradeButton::Visit(v);
    v.Field("buttonGoldRewardSFX", buttonGoldRewardSFX_);
}

void UIGoldRewardButton::Awake() {
    AMenuUpgradeButton::Awake();
    SetMaxLevelState(false);
}

void UIGoldRewardButton::Start() {
    UpdateView();
}

void UIGoldRewardButton::OnEnable() {
    AMenuUpgradeButton::OnEnable();
    // An offer for a rewarded action stays until it is taken or the reward service changes.
    if (wallet_)
        walletUpdated_ = wallet_->UpdatedEvent().Subscribe([this] {
            if (CurrentState() != UpgradeButtonState::Ads) UpdateView();
        });
}

void UIGoldRewardButton::OnDisable() {
    walletUpdated_.Disconnect();
    AMenuUpgradeButton::OnDisable();
}

void UIGoldRewardButton::UpdateView() {
    UpdateLevel(economySave_ ? economySave_->KillRewardLevel() : 0);
    currentPrice_ = balance_ ? balance_->KillRewardPrice() : 0;
    if (CanSpendGold(currentPrice_))
        SetEnoughMoneyState();
    else
        SetNotEnoughMoneyState();
}

void UIGoldRewardButton::Upgrade() {
    // The signal only follows a payment that went through, so a refused tap reports nothing.
    if (!TrySpendGold(currentPrice_)) {
        SpendRefused();
        return;
    }
    FireUpgradeSignal("GoldReward", false, 0);
    BuyGoldReward();
}

void UIGoldRewardButton::UpgradeWithAds() {
    if (adsUpgradeCallback_) adsUpgradeCallback_();
    FireUpgradeSignal("GoldReward", true, 0);
    OnUpgradeWithAds.Invoke();
    BuyGoldReward();
}

void UIGoldRewardButton::BuyGoldReward() {
    if (scene_) scene_->UpdateKillReward(balance_ ? balance_->killRewardPerUpgrade : 1);
    PlayBuyAnimation();
    PlayUpgradeParticle();
    OnUpgrade.Invoke();
    PlayUpgradeTaptics();
    PlaySound(buttonGoldRewardSFX_);
    // No panel refreshes this button: it shows the next price (and state) itself, so the next
    // tap cannot pay the old one.
    UpdateView();
}

void UIGoldRewardButton::UpgradeWithUnavailable() {
    NotAvailable("Not enough money");
}

}  // namespace Bowfolk
