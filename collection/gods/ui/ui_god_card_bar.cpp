/*
 * Shows the tokens held for a god against the price of its next level. UpdateView works everything
 * out afresh from the level, the price table and the wallet, so it has to be called again after
 * one of them changes. It does nothing until a god is set.
 */
#include "collection/gods/ui/ui_god_card_bar.h"

#include <fmt/format.h>
#include <algorithm>

#include "collection/gods/god_currencies.h"
#include "collection/gods/god_level_access.h"
#include "collection/gods/ui/ui_god_card.h"
#include "economy/contracts/i_wallet.h"
#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"

namespace Gameplay::UI {

void UIGodCardBar::Inject(Engine::Injector& injector) {
    levels_ = injector.TryGet<Bowfolk::GodLevelAccess>();
    currencies_ = injector.TryGet<Bowfolk::GodCurrencies>();
    wallet_ = injector.TryGet<Thornvale::Wallet::IWallet>();
}

void UIGodCardBar::Awake() {
    // The authored sprite is saved before UpdateView can replace it; the fill goes back to it
    // whenever tokens are short.
    if (Engine::Image* fill = sliderFill_.Get()) startSliderSprite_ = fill->spriteName();
}

void UIGodCardBar::UpdateView() {
    if (!asset_) return;
    const int32_t level = levels_ ? levels_->GetGodLevel(asset_) : 0;
    const auto price =
        asset_->PerkLevelingTable ? asset_->PerkLevelingTable->GetPriceForLevel(level + 1) : std::nullopt;
    // No table or no price for the next level makes needed 0, so the bar is full and counts as
    // enough: 7 held reads "7/0".
    const int32_t needed = price ? price->Token : 0;
    const Thornvale::Wallet::ICurrencyType* token = currencies_ ? currencies_->TokenOf(*asset_) : nullptr;
    const int32_t held = token && wallet_ ? wallet_->GetAmountOf(*token).Value() : 0;
    if (Engine::Text* count = countLabel_.Get()) count->SetText(fmt::format("{}/{}", held, needed));
    // The test on needed also avoids a division by zero. 3 of 10 gives 0.3, and 12 of 10 is held
    // at 1.
    const float filled =
        needed <= 0 ? 1.0f : std::clamp(static_cast<float>(held) / static_cast<float>(needed), 0.0f, 1.0f);
    if (Engine::Slider* slider = slider_.Get()) slider->SetValueWithoutNotify(filled);
    const bool enough = held >= needed;
    if (Engine::Image* fill = sliderFill_.Get())
        fill->SetSpriteName(enough ? sliderFilledSprite_ : startSliderSprite_);
    SetShown(cardIcon_, !enough);
    SetShown(availableUpgrade_, enough);
}

void UIGodCardBar::Visit(Engine::FieldVisitor& v) {
    v.Field("countLabel", countLabel_);
    v.Field("slider", slider_);
    v.Field("sliderFill", sliderFill_);
    v.Field("cardIcon", cardIcon_);
    v.Field("availableUpgrade", availableUpgrade_);
    v.Field("sliderFilledSprite", sliderFilledSprite_);
}

}  // namespace Gameplay::UI
