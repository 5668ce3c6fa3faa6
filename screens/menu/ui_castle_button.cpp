/*
 * Sells the castle's next step and tells how many unit places it would add. UpdateView compares
 * the saved level with the scene's module count to find the top, and otherwise prices the step and
 * checks the gold. Paid and rewarded upgrades share BuyNextCastle, which changes the scene and
 * then raises OnUpgrade. The punch animation is started from outside and keeps its tween here, so
 * that it can be restarted or stopped.
 */
#include "screens/menu/ui_castle_button.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/transform_tweens.h"
#include "persistence/game_configs/balance_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/menu/menu_upgrade_scene.h"

namespace Bowfolk {

void UICastleButton::Visit(Engine::FieldVisitor& v) {
    AMenuUpgradeButton::Visit(v);
    v.Field("buttonCastleSFX", buttonCastleSFX_);
}

void UICastleButton::UpdateView() {
    const int32_t level = economySave_ ? economySave_->CastleLevel() : 0;
    UpdateLevel(level);
    // No castle counts as no step left: there is nothing to build on.
    const int modules = scene_ ? scene_->CastleModuleCount() : -1;
    // Levels count from zero, so the last module is modules - 1: with 5 modules, level 3 gives 4
    // >= 5 and can still grow, level 4 is the top. The 64-bit sum cannot overflow, and a count of
    // -1 makes every saved level from zero up the top.
    const bool atMax = int64_t{level} + 1 >= modules;
    SetMaxLevelState(atMax);
    // At the top no price is read, so currentPrice_ keeps its earlier value.
    if (atMax) return;
    currentPrice_ = balance_ ? balance_->CastlePrice() : 0;
    if (CanSpendGold(currentPrice_))
        SetEnoughMoneyState();
    else
        SetNotEnoughMoneyState();
}

std::string UICastleButton::GetInfoHighlightText() const {
    const int32_t next = (economySave_ ? economySave_->CastleLevel() : 0) + 1;
    const int modules = scene_ ? scene_->CastleModuleCount() : -1;
    // Also guards the scene pointer used below: without a scene the count is -1 and the method has
    // returned by then. With 5 modules, a next step of 4 is still looked up and 5 gives "+0".
    if (modules < 0 || next < 0 || next > modules - 1) return "+0";
    // A step that would lose places shows "+0", never a minus behind the plus sign.
    const int extra = std::max(0, scene_->ExtraPlacesAfterStep(next));
    return fmt::format("+{}", extra);
}

void UICastleButton::Upgrade() {
    if (!TrySpendGold(currentPrice_)) {
        SpendRefused();
        return;
    }
    BuyNextCastle();
    FireUpgradeSignal("Castle", false, economySave_ ? economySave_->CastleLevel() + 1 : 0);
}

void UICastleButton::UpgradeWithAds() {
    // The callback and the event come before the purchase, so their listeners run ahead of the
    // scene's castle update.
    if (adsUpgradeCallback_) adsUpgradeCallback_();
    OnUpgradeWithAds.Invoke();
    BuyNextCastle();
    FireUpgradeSignal("Castle", true, economySave_ ? economySave_->CastleLevel() + 1 : 0);
}

void UICastleButton::BuyNextCastle() {
    PlayBuyAnimation();
    if (scene_) scene_->UpdateCastle();
    PlaySound(buttonCastleSFX_);
    PlayUpgradeTaptics();
    PlayUpgradeParticle();
    OnUpgrade.Invoke();
}

void UICastleButton::UpgradeWithMaxLevel() {
    NotAvailable("Max upgrade");
}

void UICastleButton::UpgradeWithUnavailable() {
    NotAvailable("Not enough money");
}

void UICastleButton::PlayPunchAnimation() {
    // A punch cut short can leave the button at an in-between scale. Stopping it and resetting to
    // one lets the new punch start from the normal size, so repeated taps do not add up.
    if (punchTween_.IsActive()) punchTween_.Kill();
    transform().SetLocalScale(Engine::Vector3::one());
    punchTween_ =
        Engine::Tweens::PunchScale(transform(), Engine::Vector3(kPunchPower, kPunchPower, kPunchPower),
                                   kPunchSeconds, kPunchVibrato, kPunchElasticity);
    punchTween_.SetLink(gameObject());
}

void UICastleButton::OnDestroy() {
    // The tween works on this transform, so it is stopped before the base class tears down.
    if (punchTween_.IsActive()) punchTween_.Kill();
    AMenuUpgradeButton::OnDestroy();
}

}  // namespace Bowfolk
