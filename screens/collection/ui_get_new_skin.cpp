/*
 * Runs a popup that offers one skin, to buy or, once bought, to equip. Setup hands over the skin,
 * draws it through UpdateView and chooses which extra offers to show. While the popup is enabled,
 * events from the collection, the shop and the wallet bring it back to UpdateView. A press goes
 * through OnBuyClicked to Buy, a coroutine that waits for the shop and closes the popup if the
 * skin ends up bought. The buying_ flag, shared by these methods, hides the button and turns away
 * presses while an attempt runs.
 */
#include "screens/collection/ui_get_new_skin.h"

#include <exception>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "collection/contracts/i_skins_service.h"
#include "collection/contracts/i_skins_shop.h"
#include "collection/contracts/skins/skins.h"
#include "economy/contracts/amount.h"
#include "economy/contracts/i_currency_balances.h"
#include "economy/contracts/i_wallet.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_screen_animation.h"
#include "screens/offers/ui_davizer_offer.h"
#include "screens/offers/ui_gems_offer.h"

namespace Bowfolk {

namespace {

// The wallet's names of the two currencies the popup can offer more of.
constexpr std::string_view kGems = "Gem";
constexpr std::string_view kGold = "Gold";

// A template because the references here are of different types, such as images and offers; T only
// needs a gameObject().
template <typename T>
void SetShown(const Engine::Ref<T>& component, bool shown) {
    if (T* live = component.Get()) live->gameObject().SetActive(shown);
}

}  // namespace

// Any of these may be null, and the code checks each before use. Balances and logos are read
// through wallet_, while walletEvents_ serves only to report that a balance changed.
void UIGetNewSkin::Inject(Engine::Injector& injector) {
    skins_ = injector.TryGet<ISkinsService>();
    shop_ = injector.TryGet<ISkinsShop>();
    wallet_ = injector.TryGet<Thornvale::UI::ICurrencyBalances>();
    walletEvents_ = injector.TryGet<Thornvale::Wallet::IWallet>();
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
}

void UIGetNewSkin::OnEnable() {
    Listen();
}

void UIGetNewSkin::OnDisable() {
    listening_.Clear();
    UIPopupScreen::OnDisable();
}

void UIGetNewSkin::Listen() {
    // Starting from an empty set keeps a repeated call from doubling the handlers.
    listening_.Clear();
    if (Engine::Button* buy = buyButton_.Get())
        listening_.Add(buy->onClick().Subscribe([this] { OnBuyClicked(); }));
    if (Engine::Button* close = closeButton_.Get())
        listening_.Add(close->onClick().Subscribe([this] { OnCloseClicked(); }));
    if (Engine::Button* noThanks = noThanksButton_.Get())
        listening_.Add(noThanks->onClick().Subscribe([this] { NoThanksClicked(); }));
    if (skins_) listening_.Add(skins_->UpdatedEvent().Subscribe([this] { UpdateView(); }));
    // A ticked-up ad count or a change of ad availability.
    if (shop_) listening_.Add(shop_->UpdatedEvent().Subscribe([this] { UpdateView(); }));
    // The price mark follows the balance while the popup is open.
    if (walletEvents_) listening_.Add(walletEvents_->UpdatedEvent().Subscribe([this] { UpdateView(); }));
}

Engine::Sequence UIGetNewSkin::PlayShowAnimation() {
    // An animation set on the template replaces the base popup's own; without one the base class
    // decides. Closing works the same way.
    if (Thornvale::UI::UIScreenAnimation* animation = animation_.Get()) return animation->OnShow();
    return UIPopupScreen::PlayShowAnimation();
}

Engine::Sequence UIGetNewSkin::PlayCloseAnimation() {
    if (Thornvale::UI::UIScreenAnimation* animation = animation_.Get()) return animation->OnHide();
    return UIPopupScreen::PlayCloseAnimation();
}

void UIGetNewSkin::Setup(std::shared_ptr<Skins::ISkin> skin) {
    skin_ = std::move(skin);
    if (!skin_) Engine::Log::Error("[UIGetNewSkin] Set up without a skin; the popup offers nothing");
    // The skin is reported as presented as soon as the popup is set up with it, whatever the
    // player then does.
    if (skin_ && skins_) skins_->MarkNewSkinPopupShown(skin_.get());
    UpdateView();
    // Offers are chosen here and not in UpdateView, so later events refresh the price and button
    // but leave the offers as they are.
    if (skin_) SetupOffers();
}

void UIGetNewSkin::SetBuyButtonActive(bool active) {
    if (Engine::Button* buy = buyButton_.Get()) {
        buy->gameObject().SetActive(active);
        buy->SetInteractable(active);
    }
}

void UIGetNewSkin::SetPriceIconsActive(bool availableCurrency, bool notAvailableCurrency, bool ad) {
    SetShown(availableCurrencyIcon_, availableCurrency);
    SetShown(notAvailableCurrencyIcon_, notAvailableCurrency);
    SetShown(adIcon_, ad);
}

// Only the inactive picture is switched. It is shown for false and hidden for true.
void UIGetNewSkin::SetButtonSprite(bool active) {
    SetShown(buttonInactiveImage_, !active);
}

void UIGetNewSkin::UpdateView() {
    // Without a skin, the button and the price icons are hidden, so there is nothing to press.
    if (!skin_) {
        SetBuyButtonActive(false);
        SetPriceIconsActive(false, false, false);
        return;
    }
    // The popup has its own larger picture setting; a skin that leaves it empty falls back to its
    // ordinary icon.
    if (Engine::Image* icon = icon_.Get())
        icon->SetSpriteName(skin_->PopUpIcon().empty() ? skin_->Icon() : skin_->PopUpIcon());
    if (Engine::Text* name = skinNameText_.Get()) name->SetText(skin_->DisplayName());
    // The button is hidden during an attempt, for a locked skin and for one already equipped.
    // Without a service the skin counts as not equipped.
    SetBuyButtonActive(!buying_ && skin_->Unlocked() && !(skins_ && skins_->IsSkinActive(skin_.get())));
    Engine::Text* text = buyButtonText_.Get();
    if (skin_->Bought()) {
        if (text) text->SetText(selectText_);
        SetPriceIconsActive(false, false, false);
        SetButtonSprite(true);
        return;
    }
    // Affects only the icons and the button's look. The button stays pressable, and the shop
    // decides on the attempt.
    const bool canBuy = shop_ && shop_->CanBuy(*skin_);
    switch (skin_->PriceType()) {
        case Skins::SkinPriceType::Ads:
            SetPriceIconsActive(false, false, true);
            SetButtonSprite(canBuy);
            // The price counts ads here: with 2 watched of 5 the text is "2/5", and a price of 1
            // shows the claim text.
            if (text)
                text->SetText(skin_->Price() == 1
                                  ? claimText_
                                  : fmt::format("{}/{}", skin_->AdsWatchCount(), skin_->Price()));
            return;
        case Skins::SkinPriceType::Currency: {
            const std::string logo = wallet_ ? wallet_->LogoOf(skin_->Currency()) : std::string();
            for (const Engine::Ref<Engine::Image>* icon :
                 {&availableCurrencyIcon_, &notAvailableCurrencyIcon_})
                if (Engine::Image* live = icon->Get()) live->SetSpriteName(logo);
            if (text) text->SetText(Thornvale::Wallet::Amount(skin_->Price()).ToStringFormattedUp());
            // Exactly one of the two currency icons is asked to show, so the same logo can be set
            // on both beforehand.
            SetPriceIconsActive(canBuy, !canBuy, false);
            SetButtonSprite(canBuy);
            return;
        }
    }
}

// Shows the offer that fits how the skin is paid for and hides the rest. It looks at the price and
// balance alone, not at whether the skin is already bought.
void UIGetNewSkin::SetupOffers() {
    if (!skin_) return;
    ::UI::ScreensElements::UIDavizerOffer* davizer = davizerOffer_.Get();
    ::UI::ScreensElements::UIGemsOffer* gems = gemsOffer_.Get();
    ::UI::ScreensElements::UIGemsOffer* gold = goldOffer_.Get();
    const std::string placement(kOffersPlacement);
    if (skin_->PriceType() == Skins::SkinPriceType::Ads) {
        if (gems) gems->Hide();
        if (gold) gold->Hide();
        if (davizer) davizer->TryShow(placement);
        return;
    }
    if (skin_->PriceType() != Skins::SkinPriceType::Currency) return;
    const std::string& currency = skin_->Currency();
    ::UI::ScreensElements::UIGemsOffer* wanted = nullptr;
    ::UI::ScreensElements::UIGemsOffer* other = nullptr;
    // Sorts the two currency offers into the one for the skin's currency and the one to hide, so
    // the code below is written once for both.
    if (currency == kGems) {
        wanted = gems;
        other = gold;
    } else if (currency == kGold) {
        wanted = gold;
        other = gems;
    } else {
        return;  // no offer sells this currency: the template's own state stays
    }
    // A balance equal to the price is enough. At a price of 500, holding 500 hides the offer and
    // holding 499 shows it. Without a wallet the player counts as unable to pay, so the offer is
    // shown.
    const bool canPay = wallet_ && wallet_->GetAmountOf(currency) >= skin_->Price();
    if (wanted) {
        if (canPay)
            wanted->Hide();
        else
            wanted->Show(placement);
    }
    if (other) other->Hide();
    SetShown(davizerOffer_, false);
}

void UIGetNewSkin::OnBuyClicked() {
    // Presses are ignored without a skin, during an attempt and once the popup has begun to close.
    if (!skin_ || buying_ || IsClosing()) return;
    // A bought skin needs no shop: it is equipped at once and the popup closes.
    if (skin_->Bought()) {
        if (skins_) skins_->ActivateSkin(skin_.get());
        Close(false);
        return;
    }
    if (!shop_) {
        Engine::Log::Error("[UIGetNewSkin] No skins shop; skin '{}' cannot be bought here", skin_->ID());
        return;
    }
    Buy(skin_).Forget();
}

// Needs a non-null shop_, which OnBuyClicked has checked. The skin is passed by value so that the
// coroutine keeps it alive and goes on with the same one even if Setup replaces skin_ during the
// wait.
Engine::Owned<void> UIGetNewSkin::Buy(std::shared_ptr<Skins::ISkin> skin) {
    // A second press while an ad or the Davizer popup is up must not start another attempt.
    buying_ = true;
    // Redraws with the flag already set, which hides the button before the wait begins.
    UpdateView();
    try {
        // The returned value is not used; the skin's own Bought() decides at the end whether to
        // close.
        co_await shop_->TryBuy(skin, Skins::SkinBuySource::Offer);
    } catch (const std::exception& error) {
        Engine::Log::Error("[UIGetNewSkin] Buying skin '{}' failed: {}", skin->ID(), error.what());
    }
    // Has to be cleared before the UpdateView below, which would otherwise keep the button hidden
    // after a refused or failed attempt.
    buying_ = false;
    // The header under the popup shows the balance the purchase may have changed.
    if (Thornvale::UI::UIController* ui = controllers_ ? controllers_->instance() : nullptr)
        ui->UpdateNodes();
    UpdateView();
    // Bought: the skins service has equipped it as well.
    if (skin->Bought()) Close(false);
}

void UIGetNewSkin::Visit(Engine::FieldVisitor& v) {
    // The base popup has fields of its own, which are visited first.
    UIPopupScreen::Visit(v);
    v.Field("icon", icon_);
    v.Field("skinNameText", skinNameText_);
    v.Field("buyButton", buyButton_);
    v.Field("buyButtonText", buyButtonText_);
    v.Field("availableCurrencyIcon", availableCurrencyIcon_);
    v.Field("notAvailableCurrencyIcon", notAvailableCurrencyIcon_);
    v.Field("adIcon", adIcon_);
    v.Field("closeButton", closeButton_);
    v.Field("noThanksButton", noThanksButton_);
    v.Field("buttonInactiveImage", buttonInactiveImage_);
    v.Field("selectText", selectText_);
    v.Field("claimText", claimText_);
    v.Field("davizerOffer", davizerOffer_);
    v.Field("gemsOffer", gemsOffer_);
    v.Field("goldOffer", goldOffer_);
    v.Field("animation", animation_);
}

}  // namespace Bowfolk
