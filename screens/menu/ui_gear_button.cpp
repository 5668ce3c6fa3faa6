/*
 * Sells gear steps and counts each one on a tier bar kept in the economy save. Both the paid and
 * the rewarded path run BuyGear, which updates the scene, moves the bar and then tells the
 * listeners. A filled bar starts the next tier at zero progress and launches a task that shows a
 * popup, waits for it to close and only then refreshes the archers' look. The save is written
 * before that task starts, so the task itself changes no progress.
 */
#include "screens/menu/ui_gear_button.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/routines/tasks.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/commands/provider.h"
#include "framework/game/progression_signals.h"
#include "framework/ui/ui_controller.h"
#include "persistence/game_configs/balance_config.h"
#include "persistence/game_configs/gear_upgrade_bar_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/menu/menu_upgrade_scene.h"
#include "screens/menu/ui_units_level_up_popup.h"

namespace Bowfolk {

void UIGearButton::Inject(Engine::Injector& injector) {
    AMenuUpgradeButton::Inject(injector);
    // May be null; the bar then counts as full and stops advancing, while gear itself can still be
    // bought.
    gearBarConfig_ = injector.TryGet<GearUpgradeBarConfig>();
}

void UIGearButton::Visit(Engine::FieldVisitor& v) {
    AMenuUpgradeButton::Visit(v);
    v.Field("buttonGearSFX", buttonGearSFX_);
    v.Field("progressBar", progressBar_);
    v.Field("barProgressLabel", barProgressLabel_);
    v.Field("maxBarReachedObject", maxBarReachedObject_);
}

void UIGearButton::Awake() {
    AMenuUpgradeButton::Awake();
    // Cleared once here, as UpdateView never sets or clears it: gear has no top level of its own,
    // only the bar does.
    SetMaxLevelState(false);
}

void UIGearButton::UpdateView() {
    UpdateLevel(economySave_ ? economySave_->GearLevel() : 0);
    currentPrice_ = balance_ ? balance_->GearPrice() : 0;
    if (CanSpendGold(currentPrice_))
        SetEnoughMoneyState();
    else
        SetNotEnoughMoneyState();
    UpdateProgressBar();
}

void UIGearButton::Upgrade() {
    if (!TrySpendGold(currentPrice_)) {
        SpendRefused();
        return;
    }
    BuyGear();
    FireUpgradeSignal("Gear", false, economySave_ ? economySave_->GearLevel() + 1 : 0);
}

void UIGearButton::UpgradeWithAds() {
    if (adsUpgradeCallback_) adsUpgradeCallback_();
    OnUpgradeWithAds.Invoke();
    BuyGear();
    FireUpgradeSignal("Gear", true, economySave_ ? economySave_->GearLevel() + 1 : 0);
}

void UIGearButton::UpgradeWithUnavailable() {
    NotAvailable("Not enough money");
}

void UIGearButton::BuyGear() {
    if (scene_) scene_->UpdateGear();
    // The bar moves before OnUpgrade is raised, so listeners that read the save find the new
    // progress and tier.
    AdvanceBarProgress();
    PlayBuyAnimation();
    PlayUpgradeParticle();
    OnUpgrade.Invoke();
    PlaySound(buttonGearSFX_);
}

void UIGearButton::AdvanceBarProgress() {
    if (!economySave_) return;
    const int32_t barLevel = economySave_->GearBarLevel();
    // On the last tier, or without a config, the step is not counted and the save stays untouched;
    // the bar is only redrawn as full.
    if (!gearBarConfig_ || gearBarConfig_->IsMaxBarLevel(barLevel)) {
        UpdateProgressBar();
        return;
    }
    economySave_->SetGearBarProgress(economySave_->GearBarProgress() + 1);
    // The requirement is that of the tier being filled. If it is 3 and the progress was 2, this
    // step makes 3, so the progress returns to 0 and the tier rises by one. Anything above the
    // requirement is dropped, not carried over.
    if (economySave_->GearBarProgress() >= gearBarConfig_->GetUpgradesRequired(barLevel)) {
        economySave_->SetGearBarProgress(0);
        economySave_->SetGearBarLevel(barLevel + 1);
        OnBarLevelUp(barLevel, barLevel + 1);
    }
    UpdateProgressBar();
}

void UIGearButton::UpdateProgressBar() {
    const int32_t barLevel = economySave_ ? economySave_->GearBarLevel() : 0;
    // A missing config counts as full, which is also what lets the code after the early return use
    // the config without a test.
    const bool full = !gearBarConfig_ || gearBarConfig_->IsMaxBarLevel(barLevel);
    if (Engine::GameObject* reached = maxBarReachedObject_.Get()) reached->SetActive(full);
    Engine::Slider* bar = progressBar_.Get();
    Engine::Text* label = barProgressLabel_.Get();
    if (full) {
        if (bar) bar->SetValue(1.0f);
        if (label) label->gameObject().SetActive(false);
        return;
    }
    const int32_t required = gearBarConfig_->GetUpgradesRequired(barLevel);
    const int32_t progress = economySave_ ? economySave_->GearBarProgress() : 0;
    // The casts keep the fraction: 2 of 5 gives 0.4, where whole-number division would give 0. A
    // requirement below 1 shows an empty bar instead of dividing by zero.
    if (bar) bar->SetValue(required < 1 ? 0.0f : static_cast<float>(progress) / static_cast<float>(required));
    if (label) {
        label->gameObject().SetActive(true);
        label->SetText(fmt::format("{}/{}", progress, required));
    }
}

int UIGearButton::GetPowerForBarLevel(int barLevel) const {
    if (!scene_ || !scene_->HasTierTemplate(barLevel)) return 0;
    const int base = static_cast<int>(scene_->TierStrength(barLevel));
    // Tiers count from zero, so with 3 templates tier 2 is the last one and gives 0 here. Tier 4
    // gives 4 - 3 + 1 = 2, and an increment of 5 then adds 10 to the base.
    const int beyond = std::max(0, barLevel - scene_->TierTemplateCount() + 1);
    const int increment = gearBarConfig_ ? gearBarConfig_->powerIncrement : 0;
    return base + increment * beyond;
}

void UIGearButton::OnBarLevelUp(int prevBarLevel, int newBarLevel) {
    const int prevPower = GetPowerForBarLevel(prevBarLevel);
    const int currentPower = GetPowerForBarLevel(newBarLevel);
    const std::string icon = scene_ ? scene_->SkinIcon(newBarLevel) : std::string();
    // Keeping the task in the member lets levelUp() show it to callers; a later tier replaces it
    // with its own task.
    levelUp_ = ShowLevelUp(Engine::Ref<UIGearButton>(this), &world(), controllers_, scene_, signalBus_, icon,
                           newBarLevel, prevPower, currentPower);
    levelUp_.Forget();
}

// Static, with the strings and shared pointers taken by value: the task outlives the call that
// started it, so a reference to the caller's local icon would dangle. The world is a plain pointer
// and has to outlive the task.
Engine::Task<void> UIGearButton::ShowLevelUp(
    Engine::Ref<UIGearButton> self, Engine::World* world,
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> ui,
    std::shared_ptr<IMenuUpgradeScene> scene, std::shared_ptr<Engine::SignalBus> signals, std::string icon,
    int newBarLevel, int prevPower, int currentPower) {
    // Stays zero when there is no controller or no popup; the steps after the popup then run at
    // once, and the scene still gets the new tier.
    float afterCloseDelay = 0.0f;
    if (Thornvale::UI::UIController* controller = ui ? ui->instance() : nullptr) {
        UIUnitsLevelUpPopup* popup = co_await controller->AddScreenAsync<UIUnitsLevelUpPopup>();
        if (popup) {
            popup->Setup(icon, newBarLevel, prevPower, currentPower);
            afterCloseDelay = popup->afterCloseDelay();
            // Asked for before the popup is shown, so the wait already exists by the time the
            // player can close it.
            Engine::Task<void> closed = popup->WaitUntilClosed();
            // The controller is fetched again because the provider may hold another one, or none,
            // after the wait for the popup to load.
            if ((controller = ui->instance())) controller->ShowScreen(popup);
            co_await closed;
        }
    }
    if (afterCloseDelay > 0.0f) co_await Engine::Tasks::Delay(*world, afterCloseDelay);
    if (signals) signals->Fire(Signals::PlayerArrowSkinLeveledUp{});
    // The new look and its effect come after the popup and its delay, so they are not played
    // behind it.
    if (scene) {
        scene->RefreshUnitSkin();
        scene->PlayLevelUpVfx();
    }
    // The reference is resolved only now, after the last wait; a pointer taken earlier could
    // belong to a destroyed button.
    if (UIGearButton* button = self.Get()) button->PlayBuyAnimation();
}

}  // namespace Bowfolk
