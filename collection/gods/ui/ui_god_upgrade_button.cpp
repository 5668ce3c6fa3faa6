/*
 * Prices the next level of one god, shows whether the player can pay for it, and handles the
 * press. SetGod only stores the god, so UpdateView has to follow before the labels and look match
 * it. A press does not rely on that look: it asks the shop again, then either opens an offer or
 * upgrades. Tokens are checked before the second currency in both paths, so the look and the offer
 * agree on what is short.
 */
#include "collection/gods/ui/ui_god_upgrade_button.h"

#include <fmt/format.h>

#include "collection/gods/god_currencies.h"
#include "collection/gods/god_level_access.h"
#include "collection/gods/gods_shop.h"
#include "collection/gods/ui/ui_god_card.h"
#include "collection/gods/ui/ui_god_cards_offer.h"
#include "economy/contracts/i_wallet.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/transform_tweens.h"
#include "framework/commands/provider.h"
#include "framework/services/sound_data_library.h"
#include "framework/services/sound_manager.h"
#include "framework/ui/ui_controller.h"
#include "screens/contracts/i_gem_offers.h"

namespace Gameplay::UI {

using Thornvale::Wallet::Money;

// Any of these may come back null; the methods below test each one before use, and a missing
// service reads as level 0, nothing affordable or no action.
void UIGodUpgradeButton::Inject(Engine::Injector& injector) {
    shop_ = injector.TryGet<Bowfolk::GodsShop>();
    levels_ = injector.TryGet<Bowfolk::GodLevelAccess>();
    currencies_ = injector.TryGet<Bowfolk::GodCurrencies>();
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    wallet_ = injector.TryGet<Thornvale::Wallet::IWallet>();
}

void UIGodUpgradeButton::UpdateView() {
    if (!asset_) return;
    const int32_t level = levels_ ? levels_->GetGodLevel(asset_) : 0;
    // The price is that of the level being bought: a god at level 2 asks for level 3. No table, or
    // no entry for that level, gives no price, and the labels show a dash.
    const auto price =
        asset_->PerkLevelingTable ? asset_->PerkLevelingTable->GetPriceForLevel(level + 1) : std::nullopt;
    for (const auto& label : priceLabels_)
        if (Engine::Text* live = label.Get()) live->SetText(price ? fmt::format("{}", price->Currency) : "-");
    const auto canSpend = [&](const Thornvale::Wallet::ICurrencyType* currency, int32_t amount) {
        return price && currency && wallet_ && wallet_->CanSpent(Money(*currency, amount));
    };
    const bool tokens = price && currencies_ && canSpend(currencies_->TokenOf(*asset_), price->Token);
    const bool currency = price && currencies_ && canSpend(currencies_->CurrencyOf(*asset_), price->Currency);
    // Tokens win when both are short. For a price of 10 tokens and 50 currency, a wallet with 4
    // and 20 gives NotEnoughCards, 12 and 20 gives NotEnoughGems, and 12 and 60 gives Ready.
    look_ = !tokens ? Look::NotEnoughCards : currency ? Look::Ready : Look::NotEnoughGems;
    SetShown(readyState_, look_ == Look::Ready);
    SetShown(notEnoughCardsState_, look_ == Look::NotEnoughCards);
    SetShown(notEnoughGemsState_, look_ == Look::NotEnoughGems);
}

void UIGodUpgradeButton::OnClick() {
    // A quick second press first finishes the running punch and resets the scale, so the new one
    // starts from full size and shrinkage cannot build up over repeated presses. This comes before
    // the checks, so a refused press still moves the button.
    if (clickTween_.IsActive()) clickTween_.Complete();
    transform().SetLocalScale(Engine::Vector3::one());
    clickTween_ = Engine::Tweens::PunchScale(transform(), {kScalePower, kScalePower, kScalePower},
                                             kTweenDuration, 1, 1.0f);
    clickTween_.SetLink(gameObject());
    if (!shop_ || !asset_) return;
    if (!shop_->CheckTokenAvailability(asset_)) {
        Play(upgradeNotAvailableSound_);
        OpenCardsOffer();
        return;
    }
    if (!shop_->CheckCurrencyAvailability(asset_)) {
        Play(upgradeNotAvailableSound_);
        OpenGemOffer();
        return;
    }
    // A refusal here ends quietly, with no sound and no refresh. On success the gods screen
    // redraws itself through the shop's UpgradeSucceededEvent, so this button does not call its
    // own UpdateView.
    if (!shop_->TryUpgrade(asset_)) return;
    if (auto* controller = controllers_ ? controllers_->instance() : nullptr) controller->UpdateNodes();
    Play(upgradeSound_);
}

// An unset sound or a missing manager means silence; the sound data is loaded only once a manager
// is found.
void UIGodUpgradeButton::Play(const std::string& sound) {
    if (sound.empty()) return;
    if (auto* manager = Bowfolk::SoundManager::Instance(world()))
        manager->PlaySound(world().GetOrCreateSystem<Bowfolk::SoundDataLibrary>().Load(sound));
}

void UIGodUpgradeButton::OpenCardsOffer() {
    if (Thornvale::UI::UIController* controller = controllers_ ? controllers_->instance() : nullptr)
        OpenGodCardsOffer(*controller, asset_, "not_enough_currency").Forget();
}

namespace {
// The gem offer lives with the offer screens: it is opened by its key and set up through its
// interface before it shows.
Engine::Task<void> OpenGemOfferScreen(Thornvale::UI::UIController& ui) {
    // The rest runs after the screen has loaded, possibly when the button is already gone, so the
    // coroutine uses only the controller. That is held by reference and must outlive the wait.
    Thornvale::UI::UIScreen* offer = co_await ui.AddScreenAsync<Thornvale::UI::UIScreen>(
        std::string(Bowfolk::IGemOfferPopup::kAddressableKey));
    if (!offer) co_return;
    if (auto* popup = offer->gameObject().GetComponent<Bowfolk::IGemOfferPopup>()) popup->Setup();
    ui.ShowScreen(offer);
}
}  // namespace

void UIGodUpgradeButton::OpenGemOffer() {
    // Forget lets the task run on its own: the press returns before the offer is on screen.
    if (Thornvale::UI::UIController* controller = controllers_ ? controllers_->instance() : nullptr)
        OpenGemOfferScreen(*controller).Forget();
}

void UIGodUpgradeButton::OnEnable() {
    if (Engine::Button* button = button_.Get()) click_ = button->onClick().Subscribe([this] { OnClick(); });
}

void UIGodUpgradeButton::OnDisable() {
    // The handler captures this, so it must not stay subscribed while the button is disabled;
    // OnEnable subscribes afresh.
    click_.Disconnect();
}

void UIGodUpgradeButton::OnDestroy() {
    if (clickTween_.IsActive()) clickTween_.Kill();
}

void UIGodUpgradeButton::Visit(Engine::FieldVisitor& v) {
    v.Field("readyState", readyState_);
    v.Field("notEnoughCardsState", notEnoughCardsState_);
    v.Field("notEnoughGemsState", notEnoughGemsState_);
    v.Field("priceLabels", priceLabels_);
    v.Field("button", button_);
    v.Field("upgradeSound", upgradeSound_);
    v.Field("upgradeNotAvailableSound", upgradeNotAvailableSound_);
}

}  // namespace Gameplay::UI
