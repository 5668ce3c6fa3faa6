#include "screens/offers/shop_item_view.h"

#include "economy/catalogue/bowfolk_item.h"
#include "economy/catalogue/bowfolk_transaction_info.h"
#include "economy/catalogue/god_cards_item.h"
#include "economy/shop/i_shop.h"
#include "economy/shop/shop_items_storage.h"
#include "economy/shop/shop_signals.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"
#include "services/ads_analytics/contracts/i_advertiser.h"
#include "services/ads_analytics/contracts/i_offer_analytics.h"

namespace Bowfolk {

void ShopItemView::Inject(Engine::Injector& injector) {
    shop_ = injector.TryGet<Thornvale::Shop::IShop>();
    items_ = injector.TryGet<Thornvale::Shop::ShopItemsStorage>();
    signals_ = injector.TryGet<Engine::SignalBus>();
    analytics_ = injector.TryGet<IOfferAnalytics>();
    advertiser_ = injector.TryGet<IAdvertiser>();
}

void ShopItemView::Initialize() {
    std::shared_ptr<BowfolkItem> item;
    if (items_ && !shopItemId_.empty())
        item = std::dynamic_pointer_cast<BowfolkItem>(items_->ItemFor(shopItemId_));
    if (!item) {
        Engine::Log::Warning("[ShopItemView] '{}' names no item of the catalogue; the view is hidden",
                             shopItemId_);
        gameObject().SetActive(false);
        return;
    }
    Initialize(std::move(item));
}

void ShopItemView::Initialize(std::shared_ptr<BowfolkItem> item) {
    // A second set-up replaces the first one's listeners.
    buyClick_.Disconnect();
    itemEvents_.clear();
    shopSignals_.clear();
    item_ = std::move(item);
    if (!item_) return;
    shopItemId_ = item_->Id();
    if (Engine::Button* button = button_.Get())
        buyClick_ = button->onClick().Subscribe([this] { BuyItem(); });
    itemEvents_.push_back(item_->PricingsChanged().Subscribe([this] { UpdateView(); }));
    itemEvents_.push_back(item_->ItemBoughtFailed().Subscribe([this] { UpdateView(); }));
    itemEvents_.push_back(item_->ItemBoughtSucceeded().Subscribe([this] { ItemBoughtSucceeded(); }));
    // Any purchase can change what this item costs or whether it can be afforded.
    if (signals_ && signals_->IsDeclared<Thornvale::Shop::ItemBoughtSucceeded>())
        shopSignals_.push_back(signals_->Subscribe<Thornvale::Shop::ItemBoughtSucceeded>(
            [this](const Thornvale::Shop::ItemBoughtSucceeded& bought) {
                // The view's own purchase is handled by its item's event, which the shop raises
                // after this signal: hiding the view here would drop that handler first.
                if (bought.Item != item_.get()) UpdateView();
            }));
    // An ad-paid price can be paid only while a rewarded ad is ready: a failed or cancelled ad
    // leaves the button off until the next one has loaded, so the view follows the ads.
    if (advertiser_)
        shopSignals_.push_back(
            advertiser_->RewardedAdAvailabilityChanged().Subscribe([this](bool) { UpdateView(); }));
    initialized_ = true;
    ShowItem();
    UpdateView();
    if (IsGodCards() && item_->CanBePurchased() && analytics_) {
        context_ = analytics_->Show(*item_, "standard", "shop_window", "icon_click", "", false, 1, -1);
    }
}

void ShopItemView::OnDisable() {
    shopSignals_.clear();
    // A view that hides itself because its item sold out keeps its item's events: the item
    // changes its pricing before it reports the purchase, and the view still has to report it.
    if (!hidingSelf_) itemEvents_.clear();
}

bool ShopItemView::IsGodCards() const {
    return dynamic_cast<const GodCardsItem*>(item_.get()) != nullptr;
}

bool ShopItemView::ShouldBeShown() const {
    return item_ && item_->CanBePurchased();
}

bool ShopItemView::IsAvailable() const {
    return ShouldBeShown() && shop_ && shop_->CanBuy(item_.get());
}

void ShopItemView::ShowItem() {
    if (Engine::Image* icon = icon_.Get(); icon && !item_->Icon.empty()) icon->SetSpriteName(item_->Icon);
    if (Engine::Text* name = nameText_.Get()) name->SetText(item_->DisplayName());
    if (Engine::Text* count = countText_.Get()) {
        const int32_t units = item_->GetRewardCount();
        count->SetText(units > 0 ? "x" + std::to_string(units) : std::string());
    }
}

void ShopItemView::Refresh() {
    // A view whose item is missing from the catalogue stays hidden.
    if (!item_) return;
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    UpdateView();
}

void ShopItemView::UpdateView() {
    if (!item_) return;
    const bool available = IsAvailable();
    if (Engine::Button* button = button_.Get()) button->SetInteractable(available);
    if (hideButton_) {
        hidingSelf_ = true;
        gameObject().SetActive(item_->CanBePurchased());
        hidingSelf_ = false;
    }
    Engine::Text* price = price_.Get();
    if (price && changePriceText_)
        price->SetColor(available ? availablePriceColor_ : notAvailablePriceColor_);
    ShowItem();
    if (!item_->CurrentPricing()) return;
    if (!price) return;
    price->SetText(item_->CurrentPriceText());
    if (setSold_ && !item_->CanBePurchased()) price->SetText(std::string(kSoldText));
}

const std::string& ShopItemView::priceText() const {
    static const std::string kNone;
    const Engine::Text* price = price_.Get();
    return price ? price->text() : kNone;
}

void ShopItemView::BuyItem() {
    if (!item_ || !shop_) return;
    const bool cards = IsGodCards();
    if (cards && analytics_ && context_) analytics_->Click(context_);
    shop_->Buy(item_.get(), std::make_shared<BowfolkTransactionInfo>("shop", cards ? context_ : nullptr));
}

void ShopItemView::ItemBoughtSucceeded() {
    UpdateView();
    if (hideButton_) buyClick_.Disconnect();
    itemBought_.Invoke();
}

void ShopItemView::Visit(Engine::FieldVisitor& v) {
    v.Field("shopItem", shopItemId_);
    v.Field("price", price_);
    v.Field("changePriceText", changePriceText_);
    v.Field("availablePriceColor", availablePriceColor_);
    v.Field("notAvailablePriceColor", notAvailablePriceColor_);
    v.Field("button", button_);
    v.Field("hideButton", hideButton_);
    v.Field("setSold", setSold_);
    v.Field("icon", icon_);
    v.Field("nameText", nameText_);
    v.Field("countText", countText_);
}

}  // namespace Bowfolk
