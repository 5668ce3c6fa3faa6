/*
 * Shows one shop item's icon, name, count and price, and passes clicks on its buy button to the
 * shop. Initialize and OnEnable may come in either order: whichever is second finds both the item
 * and an active view and makes the full set of subscriptions. The item's events lead to Refresh,
 * which reads the texts anew from the item.
 */
#include "economy/catalogue/ui/shop_item_view.h"

#include "economy/catalogue/bowfolk_item.h"
#include "economy/catalogue/bowfolk_transaction_info.h"
#include "economy/shop/i_shop.h"
#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

void ShopItemView::Inject(Engine::Injector& injector) {
    shop_ = injector.TryGet<Thornvale::Shop::IShop>();
}

void ShopItemView::Initialize(std::shared_ptr<BowfolkItem> item) {
    item_ = std::move(item);
    if (icon_.Get() && item_ && !item_->Icon.empty()) icon_.Get()->SetSpriteName(item_->Icon);
    // A view that is not active leaves the subscribing to OnEnable.
    if (isActiveAndEnabled()) Listen();
    Refresh();
}

void ShopItemView::OnEnable() {
    Listen();
    Refresh();
}

void ShopItemView::OnDisable() {
    connections_.clear();
}

void ShopItemView::Listen() {
    // Listen runs again on an enable or a new item, so the old connections go first; otherwise one
    // click would buy twice and the former item would still be heard.
    connections_.clear();
    if (Engine::Button* buy = buyButton_.Get())
        connections_.push_back(buy->onClick().Subscribe([this] { Buy(); }));
    if (!item_) return;
    // The texts are renewed before the view's own event goes out, so its listeners find them up to
    // date.
    connections_.push_back(item_->ItemBoughtSucceeded().Subscribe([this] {
        Refresh();
        itemBought_.Invoke();
    }));
    connections_.push_back(item_->ItemBoughtFailed().Subscribe([this] { Refresh(); }));
    connections_.push_back(item_->PricingsChanged().Subscribe([this] { Refresh(); }));
    connections_.push_back(item_->OnItemStateChanged().Subscribe([this] { Refresh(); }));
}

void ShopItemView::Refresh() {
    if (!item_) return;
    if (Engine::Text* name = nameText_.Get()) name->SetText(item_->DisplayName());
    if (Engine::Text* count = countText_.Get()) {
        const int32_t units = item_->GetRewardCount();
        // One unit shows as "x1"; a count of 0 or less leaves the text empty.
        count->SetText(units > 0 ? "x" + std::to_string(units) : std::string());
    }
    // Asked before the currency is read, because the check can itself change the prices: the
    // slingshot tickets refresh their free price in it.
    const bool purchasable = item_->CanBePurchased();
    if (Engine::Text* price = priceText_.Get()) {
        const auto currency = item_->CurrentCurrency();
        if (purchasable)
            price->SetText(currency ? currency->GetPriceTextFor(*item_) : std::string());
        else
            price->SetText(item_->BoughtAtLeastOnce() ? "Bought" : "Unavailable");
    }
}

const std::string& ShopItemView::priceText() const {
    // The static empty string gives the returned reference something lasting to refer to when
    // there is no price text.
    static const std::string kNone;
    const Engine::Text* price = priceText_.Get();
    return price ? price->text() : kNone;
}

void ShopItemView::Buy() {
    if (!item_ || !shop_) return;
    shop_->Buy(item_.get(), std::make_shared<BowfolkTransactionInfo>("shop"));
    // Brings the view up to date after the call, whether or not an item event already did.
    Refresh();
}

void ShopItemView::Visit(Engine::FieldVisitor& v) {
    v.Field("icon", icon_);
    v.Field("nameText", nameText_);
    v.Field("countText", countText_);
    v.Field("priceText", priceText_);
    v.Field("buyButton", buyButton_);
}

}  // namespace Bowfolk
