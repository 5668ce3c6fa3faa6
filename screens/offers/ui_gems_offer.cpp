/*
 * Drives an offer block for one shop item, keeping its price and buy button in step with the
 * wallet and the catalogue. Show activates the block, resolves the item, subscribes to its events
 * and reports the offer; RefreshView then redraws on wallet, pricing and failed-purchase events.
 * BuyItem sends the item to the shop with the analytics context, and the success event hides the
 * block before listeners are told. Disabling the object drops the subscriptions until the next
 * Show.
 */
#include "screens/offers/ui_gems_offer.h"

#include <fmt/format.h>

#include "economy/catalogue/bowfolk_item.h"
#include "economy/catalogue/bowfolk_transaction_info.h"
#include "economy/catalogue/price_currencies.h"
#include "economy/contracts/i_wallet.h"
#include "economy/shop/i_shop.h"
#include "economy/shop/shop_items_storage.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "screens/offers/offer_reasons.h"
#include "services/ads_analytics/contracts/i_offer_analytics.h"

namespace UI::ScreensElements {

namespace {
constexpr float kBlockTime = 0.5f;
constexpr const char* kSource = "in_game_offer";
}  // namespace

void UIGemsOffer::Inject(Engine::Injector& injector) {
    wallet_ = injector.TryGet<Thornvale::Wallet::IWallet>();
    shop_ = injector.TryGet<Thornvale::Shop::IShop>();
    items_ = injector.TryGet<Thornvale::Shop::ShopItemsStorage>();
    analytics_ = injector.TryGet<::Bowfolk::IOfferAnalytics>();
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
}

void UIGemsOffer::Show(const std::string& placement) {
    Show(placement, std::string());
}

// Can be called again while the block is visible. An empty reason is replaced by one derived from
// the placement.
void UIGemsOffer::Show(const std::string& placement, const std::string& reason) {
    placement_ = placement;
    gameObject().SetActive(true);
    // Calling Show on an active block does not trigger OnDisable, so the earlier subscriptions are
    // removed here to avoid duplicate handlers.
    if (subscribed_) Unsubscribe();
    // The item is looked up once and kept, so later calls reuse it. If the lookup fails the block
    // still appears, with a dash for the price and a disabled button, and the next Show tries
    // again.
    if (!item_ && items_) {
        item_ = std::dynamic_pointer_cast<::Bowfolk::BowfolkItem>(items_->ItemFor(gemsItem_));
        if (!item_) Engine::Log::Error("[UIGemsOffer] The catalogue has no item '{}' to offer", gemsItem_);
    }
    // A change in the wallet can alter the answer of CanBuy, and with it the button's state.
    if (wallet_) subscriptions_.push_back(wallet_->UpdatedEvent().Subscribe([this] { RefreshView(); }));
    if (item_) {
        subscriptions_.push_back(item_->PricingsChanged().Subscribe([this] { RefreshView(); }));
        subscriptions_.push_back(item_->ItemBoughtFailed().Subscribe([this] { RefreshView(); }));
    }
    subscribed_ = true;
    RefreshView();
    if (Engine::Text* count = gemsCountText_.Get(); count && item_)
        count->SetText(fmt::format("+{}", item_->GetRewardCount()));
    if (Engine::Button* buy = buyButton_.Get())
        subscriptions_.push_back(buy->onClick().Subscribe([this] { BuyItem(); }));
    if (item_) subscriptions_.push_back(item_->ItemBoughtSucceeded().Subscribe([this] { ItemBought(); }));
    context_.reset();
    // An item without a current price is not reported, and context_ then stays null from the reset
    // above.
    if (item_ && item_->CurrentPricing() && analytics_)
        context_ = analytics_->Show(*item_, "standard", placement,
                                    reason.empty() ? ::Bowfolk::Offers::ReasonOfPlacement(placement) : reason,
                                    "", false, 1, -1);
}

void UIGemsOffer::Hide() {
    gameObject().SetActive(false);
}

void UIGemsOffer::Unsubscribe() {
    subscriptions_.clear();
    subscribed_ = false;
}

void UIGemsOffer::OnDisable() {
    Unsubscribe();
}

// False when the item or the shop is absent; otherwise both the item and the shop have to agree.
bool UIGemsOffer::CanBuy() const {
    return item_ && item_->CanBePurchased() && shop_ && shop_->CanBuy(item_.get());
}

// Rebuilds the price text and button state from scratch, so it can run on any event and in any
// order.
void UIGemsOffer::RefreshView() {
    const auto pricing = item_ ? item_->CurrentPricing() : nullptr;
    const auto currency = item_ && pricing ? item_->CurrentCurrency() : nullptr;
    std::string price = currency ? currency->GetPriceTextFor(*item_) : std::string("\u2014");
    if (Engine::Button* buy = buyButton_.Get()) buy->SetInteractable(CanBuy());
    Engine::Text* priceText = priceText_.Get();
    if (Engine::GameObject* icon = gemPriceIcon_.Get()) {
        const bool gems = currency && dynamic_cast<const ::Bowfolk::GemsCurrency*>(currency.get()) != nullptr;
        icon->SetActive(gems);
        if (gems && priceText) {
            // The icon sits before the price, which leaves room for it.
            auto* rect = icon->GetComponent<Engine::RectTransform>();
            const float width = rect ? rect->rect().width : 0.0f;
            // The bare price is set first because preferredWidth must measure it without the space
            // tag. For a price 80 wide and an icon 30 wide, the icon goes to x = -45 and the final
            // text starts with a space of 40. If text and icon are both centred, the icon spans
            // -60 to -30 and the price -20 to 60, which leaves a gap of 10.
            priceText->SetText(price);
            if (rect) rect->SetAnchoredPosition({-0.5f * priceText->preferredWidth() - 5.0f, 0.0f});
            price = fmt::format("<space={}>{}", width + 10.0f, price);
        }
    }
    if (priceText) priceText->SetText(price);
}

void UIGemsOffer::BuyItem() {
    // Checked again at the press, since the button state dates from the last refresh. Passing it
    // also guarantees that item_ and shop_ are not null below.
    if (!CanBuy()) return;
    if (analytics_) {
        // The price may have changed since Show, so the context is renewed before it goes into the
        // click and the transaction.
        context_ = analytics_->RefreshPrice(item_.get(), context_);
        if (context_) analytics_->Click(item_.get(), context_);
    }
    if (Thornvale::UI::UIController* ui = controllers_ ? controllers_->instance() : nullptr)
        ui->BlockScreen(kBlockTime);
    shop_->Buy(item_.get(), std::make_shared<::Bowfolk::BowfolkTransactionInfo>(kSource, context_));
}

void UIGemsOffer::ItemBought() {
    // Comes before the event, so a listener that calls Show again keeps its new offer visible.
    Hide();
    onItemBought_.Invoke();
}

void UIGemsOffer::Visit(Engine::FieldVisitor& v) {
    v.Field("gemsItem", gemsItem_);
    v.Field("buyButton", buyButton_);
    v.Field("priceText", priceText_);
    v.Field("gemsCountText", gemsCountText_);
    v.Field("gemPriceIcon", gemPriceIcon_);
}

}  // namespace UI::ScreensElements
