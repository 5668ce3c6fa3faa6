/*
 * Drives a hero popup that sells its item either for ad views, with a progress slider, or for
 * gems. OnStartShow looks up the item, subscribes to its events and the wallet's, hides the
 * buttons for the pop-in and draws the price; PlayShowAnimation then brings the parts in. Each
 * change of item or wallet leads back to UpdateAdProgress, which picks the price mode anew and
 * ends with the buttons' state. Buy hands the purchase to the shop, and the item's success event
 * closes the popup.
 */
#include "screens/offers/ui_ads_hero_popup.h"

#include <cmath>

#include "economy/catalogue/bowfolk_item.h"
#include "economy/catalogue/bowfolk_transaction_info.h"
#include "economy/catalogue/price_currencies.h"
#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "economy/shop/currency.h"
#include "economy/shop/i_shop.h"
#include "economy/shop/resolved_pricing.h"
#include "economy/shop/shop_items_storage.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/owner.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_menu_screen.h"
#include "persistence/game_saves/hero_info.h"
#include "persistence/game_saves/heroes_save.h"
#include "services/ads_analytics/contracts/i_advertiser.h"
#include "services/ads_analytics/contracts/i_offer_analytics.h"

namespace Bowfolk {

namespace {
constexpr float kBlockTime = 0.5f;
constexpr const char* kSource = "popup";

// Rounds to the nearest whole number, halves away from zero (2.5 gives "3"); std::to_string on the
// float itself would print "3.000000".
std::string PriceNumber(float price) {
    return std::to_string(static_cast<int64_t>(std::lround(price)));
}
}  // namespace

// Any of these may stay null, so each use in the popup checks its service first.
void UIAdsHeroPopup::Inject(Engine::Injector& injector) {
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    shop_ = injector.TryGet<Thornvale::Shop::IShop>();
    items_ = injector.TryGet<Thornvale::Shop::ShopItemsStorage>();
    analytics_ = injector.TryGet<IOfferAnalytics>();
    advertiser_ = injector.TryGet<IAdvertiser>();
    heroesSave_ = injector.TryGet<Thornvale::Bowfolk::Save::HeroesSave>();
    wallet_ = injector.TryGet<Thornvale::Wallet::IWallet>();
    heroes_.Inject(injector);
}

// Asked again at every use instead of being stored, so callers get the provider's current
// controller, or null when there is none.
Thornvale::UI::UIController* UIAdsHeroPopup::Controller() const {
    return controllers_ ? controllers_->instance() : nullptr;
}

void UIAdsHeroPopup::OnEnable() {
    // Drops the connections of an earlier enable; otherwise one click would run Buy twice.
    clicks_.clear();
    if (Engine::Button* buy = btnBuy_.Get()) clicks_.push_back(buy->onClick().Subscribe([this] { Buy(); }));
    if (Engine::CanvasGroup* close = btnClose_.Get())
        if (auto* button = close->gameObject().GetComponent<Engine::Button>())
            clicks_.push_back(button->onClick().Subscribe([this] { OnCloseClicked(); }));
}

// Counts the views saved for the hero, not for the shop item. An unknown hero, a missing save or a
// missing record all count as 0.
int32_t UIAdsHeroPopup::AdViews() const {
    const Settings::HeroArchetype* hero = HeroType();
    const auto record = hero && heroesSave_ ? heroesSave_->Of(hero->SaveName()) : nullptr;
    return record ? record->AdViewsCount() : 0;
}

// Resolves the pricing on every call, so the mode can change while the popup is open. True
// guarantees that item_ is set; without an item or a pricing the popup falls back to the ad
// display.
bool UIAdsHeroPopup::GemsPriced() {
    if (!item_) return false;
    const std::optional<Thornvale::Shop::ResolvedPricing> pricing = item_->ResolvePricing();
    return pricing && dynamic_cast<const GemsCurrency*>(pricing->Currency().get()) != nullptr;
}

void UIAdsHeroPopup::OnStartShow() {
    item_ = items_ ? std::dynamic_pointer_cast<BowfolkItem>(items_->ItemFor(shopItem_)) : nullptr;
    // A missing item or hero is logged but does not stop the show: the popup opens with its buy
    // buttons disabled or its views at 0.
    if (!item_) Engine::Log::Error("[UIAdsHeroPopup] The catalogue has no hero item '{}'", shopItem_);
    if (!HeroType())
        Engine::Log::Error("[UIAdsHeroPopup] No hero '{}' for {}", heroType_, gameObject().name());
    // Clears what a previous show may have left, so no event is handled twice.
    shown_.clear();
    if (item_) {
        shown_.push_back(item_->ItemBoughtSucceeded().Subscribe([this] {
            // The purchase may arrive while the popup is already on its way out, and Close must
            // not start again.
            if (!IsClosing()) Close(false);
        }));
        shown_.push_back(item_->OnItemStateChanged().Subscribe([this] { UpdateAdProgress(); }));
    }
    // A changed balance can alter whether the item is affordable, so the buttons are evaluated
    // again.
    if (wallet_) shown_.push_back(wallet_->UpdatedEvent().Subscribe([this] { UpdateAdProgress(); }));
    if (Engine::Button* gems = btnBuyGems_.Get())
        shown_.push_back(gems->onClick().Subscribe([this] { Buy(); }));

    // No buy button is passed yet, because which one is visible is settled only by
    // UpdateAdProgress below. Both are therefore scaled to zero here by hand. The returned color
    // is kept for Build.
    backgroundColor_ = HeroPopInSequence::Prepare(PopInParts(nullptr));
    for (Engine::Button* button : {btnBuy_.Get(), btnBuyGems_.Get()})
        if (button) button->transform().SetLocalScale(Engine::Vector3::zero());
    // Stays off until the callback given to Build in PlayShowAnimation turns it on, so the popup
    // cannot be closed by this button before then.
    if (Engine::CanvasGroup* close = btnClose_.Get()) close->SetInteractable(false);
    UpdateAdProgress();
    // Kept for the whole show: the later click and the purchase pass the same context, which ties
    // them to this showing.
    context_ = analytics_ && item_
                   ? analytics_->Show(*item_, "standard", "main_window", "end_level", "", false, 1, -1)
                   : nullptr;
}

void UIAdsHeroPopup::UpdateAdProgress() {
    const bool gems = GemsPriced();
    if (Engine::Button* buy = btnBuy_.Get()) buy->gameObject().SetActive(!gems);
    if (Engine::Button* buyGems = btnBuyGems_.Get()) buyGems->gameObject().SetActive(gems);
    Engine::Slider* slider = adCountSlider_.Get();
    Engine::Text* text = adCountText_.Get();
    if (gems) {
        if (slider) slider->gameObject().SetActive(false);
        // item_ needs no check here, since GemsPriced is false without one.
        const std::string price = item_->CurrentPriceText();
        if (text) text->SetText(price);
        if (Engine::Text* gemsText = gemsPriceText_.Get()) gemsText->SetText(price);
    } else {
        if (slider) slider->gameObject().SetActive(true);
        // Without an ad pricing the price is 0 and the label reads "0/0" for a hero with no views.
        // With a price of 5 and 2 views, the slider runs from 0 to 5, stands at 2, and the label
        // reads "2/5".
        const Thornvale::Shop::Pricing* ads = item_ ? item_->TryGetPricingFor<AdCurrency>() : nullptr;
        const float price = ads ? ads->Price : 0.0f;
        const int32_t views = AdViews();
        if (slider) {
            slider->SetMinValue(0.0f);
            slider->SetMaxValue(price);
            // Set without notifying, so drawing the progress does not set off the slider's value
            // listeners.
            slider->SetValueWithoutNotify(static_cast<float>(views));
        }
        if (text) text->SetText(std::to_string(views) + "/" + PriceNumber(price));
    }
    // Has to come last: it colors the gems price only if the gems button was made active above.
    UpdateBuyButtonState();
}

void UIAdsHeroPopup::UpdateBuyButtonState() {
    // Both the item and the shop must agree; a missing item or shop disables the buttons.
    const bool can = item_ && item_->CanBePurchased() && shop_ && shop_->CanBuy(item_.get());
    for (Engine::Button* button : {btnBuy_.Get(), btnBuyGems_.Get()})
        if (button) button->SetInteractable(can);
    Engine::Button* gems = btnBuyGems_.Get();
    if (gems && gems->gameObject().activeSelf())
        if (Engine::Text* text = gemsPriceText_.Get())
            text->SetColor(can ? availablePriceColor_ : notAvailablePriceColor_);
}

// Goes by the active flags that UpdateAdProgress sets, so it is meaningful only after that has
// run. May return null when the ad button is not assigned.
Engine::Button* UIAdsHeroPopup::GetVisibleBuyButton() const {
    Engine::Button* gems = btnBuyGems_.Get();
    return gems && gems->gameObject().activeSelf() ? gems : btnBuy_.Get();
}

// Starts from the shared pop-in references and adds this popup's own parts. The zero background
// duration replaces whatever the shared parts hold.
HeroPopInParts UIAdsHeroPopup::PopInParts(Engine::Button* buyButton) const {
    HeroPopInParts parts = popIn_.Parts();
    parts.saleIcon = saleIcon_.Get();
    parts.adCount = adCount_.Get();
    parts.buyButton = buyButton ? &buyButton->transform() : nullptr;
    parts.closeButton = btnClose_.Get();
    parts.backgroundDuration = 0.0f;
    return parts;
}

// Relies on OnStartShow having run: the background color comes from Prepare, and the visible
// button from the price mode set there. The first callback evaluates the buttons again, the second
// frees the close button.
Engine::Sequence UIAdsHeroPopup::PlayShowAnimation() {
    const Engine::Owner owner(*this);
    return HeroPopInSequence::Build(world(), PopInParts(GetVisibleBuyButton()), backgroundColor_, false,
                                    Engine::Color(), closeButtonShowDelay_,
                                    owner.Bind([this] { UpdateBuyButtonState(); }), owner.Bind([this] {
                                        if (Engine::CanvasGroup* close = btnClose_.Get())
                                            close->SetInteractable(true);
                                    }));
}

void UIAdsHeroPopup::Buy() {
    Thornvale::UI::UIController* ui = Controller();
    // Comes before every check, so a press that ends without a purchase blocks the screen too.
    if (ui) ui->BlockScreen(kBlockTime);
    // Only an ad-priced hero needs a video or a Davizer: a gems-priced one is bought for gems
    // whatever the ads are doing, so the network-problem popup would only get in its way.
    if (!GemsPriced() && ui && ui->CheckInternetConnection(true)) {
        const bool video = advertiser_ && advertiser_->HasRewardedVideos();
        const bool davizer =
            wallet_ && wallet_->GetAmountOf<Thornvale::Wallet::Davizer>() > Thornvale::Wallet::Amount(0);
        // One Davizer is enough to go on without a video. Showing the popup does not end the
        // method; the conditions below alone decide whether the shop is called.
        if (!video && !davizer) ui->ShowNetworkProblemPopup();
    }
    // Repeats the test behind the button state, because the item or the wallet may have changed
    // since it was drawn, and Buy can be called without a click.
    if (!item_ || !shop_ || !item_->CanBePurchased() || !shop_->CanBuy(item_.get())) return;
    // Reported before the purchase, so a click counts even if the purchase then fails.
    if (analytics_) analytics_->Click(item_.get(), context_);
    // Kept alive over the purchase: a first watched ad may close this popup before Buy returns.
    const std::shared_ptr<BowfolkItem> item = item_;
    shop_->Buy(item.get(), std::make_shared<BowfolkTransactionInfo>(kSource, context_));
    // A successful purchase may already have closed the popup through its event; only one still
    // open is drawn again.
    if (!IsClosing()) UpdateAdProgress();
}

void UIAdsHeroPopup::OnCloseClicked() {
    if (!IsClosing()) Close(false);
}

void UIAdsHeroPopup::OnStartClose() {
    // Done first, so item and wallet events no longer reach a closing popup.
    shown_.clear();
    gameObject().SetActive(false);
    // Follows the purchase or dismissal, letting an open menu screen refresh itself.
    Thornvale::UI::UIMenuScreen::UpdateIfOpen(Controller());
}

void UIAdsHeroPopup::Visit(Engine::FieldVisitor& v) {
    UIPopupScreen::Visit(v);
    // shopItem and heroType are set separately but must belong together: the first decides what is
    // bought, the second whose ad views are shown.
    v.Field("shopItem", shopItem_);
    v.Field("heroType", heroType_);
    popIn_.Visit(v);
    v.Field("adCount", adCount_);
    v.Field("saleIcon", saleIcon_);
    v.Field("adCountText", adCountText_);
    v.Field("adCountSlider", adCountSlider_);
    v.Field("btnBuy", btnBuy_);
    v.Field("btnBuyGems", btnBuyGems_);
    v.Field("gemsPriceText", gemsPriceText_);
    v.Field("availablePriceColor", availablePriceColor_);
    v.Field("notAvailablePriceColor", notAvailablePriceColor_);
    v.Field("btnClose", btnClose_);
    v.Field("closeButtonShowDelay", closeButtonShowDelay_);
}

}  // namespace Bowfolk
