/*
 * Sells archers for the free unit places of the castle. UpdateView chooses the button's state from
 * the places, the gold and, once the places are full, the castle button's own state, so the castle
 * button has to be up to date before this one is refreshed. Paid and rewarded upgrades both go
 * through BuyNextArcher, which changes the scene and raises OnUpgrade.
 */
#include "screens/menu/ui_army_button.h"

#include "engine/core/game_object.h"
#include "engine/serialization/field_visitor.h"
#include "persistence/game_configs/balance_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/menu/menu_upgrade_scene.h"
#include "screens/menu/ui_castle_button.h"

namespace Bowfolk {

void UIArmyButton::Visit(Engine::FieldVisitor& v) {
    AMenuUpgradeButton::Visit(v);
    v.Field("castleButton", castleButton_);
    v.Field("adVisual", adVisual_);
    v.Field("adBowfolkCount", adBowfolkCount_);
    v.Field("buttonArmySFX", buttonArmySFX_);
}

void UIArmyButton::UpdateView() {
    UpdateLevel(economySave_ ? economySave_->ArmyLevel() : 0);
    currentPrice_ = balance_ ? balance_->ArmyPrice() : 0;
    const int places = scene_ ? scene_->UnitPlaces() : 0;
    const int placed = scene_ ? scene_->PlacedArchers() : 0;
    // Set before any state below, so code reacting to the state reads this refresh's count. With 5
    // places, 3 placed gives 2 free and true; 4 placed gives 1 free and false.
    canAddTwoBowfolk_ = places - placed > 1;
    if (placed < places) {
        SetMaxLevelState(false);
        if (CanSpendGold(currentPrice_))
            SetEnoughMoneyState();
        else
            SetNotEnoughMoneyState();
        return;
    }
    // Every place is taken: the army waits for the castle, unless the castle has no step left.
    const UICastleButton* castle = castleButton_.Get();
    // With no castle button linked this test fails, and a full castle shows as unavailable rather
    // than as the top level.
    if (castle && castle->CurrentState() == UpgradeButtonState::MaxLevel) {
        SetMaxLevelState(true);
        return;
    }
    SetMaxLevelState(false);
    SetUnavailableState();
}

void UIArmyButton::OnStateSet() {
    if (Engine::GameObject* badge = adVisual_.Get())
        badge->SetActive(CurrentState() == UpgradeButtonState::Ads && canAddTwoBowfolk_);
}

void UIArmyButton::Upgrade() {
    // Charges the price stored by the last UpdateView; a refused payment returns before any archer
    // is added.
    if (!TrySpendGold(currentPrice_)) {
        SpendRefused();
        return;
    }
    BuyNextArcher();
    // The level is read after the purchase and sent plus one: a saved 4 goes out as 5, a missing
    // save as 0.
    FireUpgradeSignal("Army", false, economySave_ ? economySave_->ArmyLevel() + 1 : 0);
}

void UIArmyButton::UpgradeWithAds() {
    // Read before the steps: each step refreshes the panel, which counts the places again.
    const int steps = canAddTwoBowfolk_ ? adBowfolkCount_ : 1;
    if (adsUpgradeCallback_) adsUpgradeCallback_();
    OnUpgradeWithAds.Invoke();
    // Each archer runs the whole step, so a reward of two raises OnUpgrade twice, while
    // OnUpgradeWithAds and the signal go out once.
    for (int i = 0; i < steps; ++i) BuyNextArcher();
    FireUpgradeSignal("Army", true, economySave_ ? economySave_->ArmyLevel() + 1 : 0);
}

void UIArmyButton::BuyNextArcher() {
    if (scene_) scene_->UpdateArmy();
    PlaySound(buttonArmySFX_);
    PlayUpgradeTaptics();
    PlayBuyAnimation();
    PlayUpgradeParticle();
    OnUpgrade.Invoke();
}

void UIArmyButton::UpgradeWithMaxLevel() {
    NotAvailable("Max upgrade");
}

void UIArmyButton::UpgradeWithUnavailable() {
    // Both causes can hold at once; lack of gold is reported first, and the castle is then not
    // pointed out.
    if (!CanSpendGold(currentPrice_)) {
        NotAvailable("Not enough money");
        return;
    }
    // The player could pay: it is the castle that has no room.
    NotAvailable("No places for units. Upgrade castle");
    OnNoSpaceInCastle.Invoke();
    if (UICastleButton* castle = castleButton_.Get()) castle->PlayPunchAnimation();
}

}  // namespace Bowfolk
