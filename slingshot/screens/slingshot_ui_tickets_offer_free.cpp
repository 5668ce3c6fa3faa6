#include "slingshot/screens/slingshot_ui_tickets_offer_free.h"

#include <fmt/format.h>

#include "economy/catalogue/bowfolk_transaction_info.h"
#include "economy/catalogue/slingshot_tickets_item.h"
#include "economy/shop/currency.h"
#include "economy/shop/i_shop.h"
#include "economy/shop/pricing.h"
#include "economy/shop/shop_items_storage.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace SlingshotGame {

namespace {
constexpr const char* kSource = "ticket_offer";
}

void SlingshotUITicketsOfferFree::Inject(Engine::Injector& injector) {
    shop_ = injector.TryGet<Thornvale::Shop::IShop>();
    items_ = injector.TryGet<Thornvale::Shop::ShopItemsStorage>();
}

void SlingshotUITicketsOfferFree::Visit(Engine::FieldVisitor& v) {
    UIScreen::Visit(v);
    v.Field("buyButton", buyButton_);
    v.Field("closeButton", closeButton_);
    v.Field("amountText", amountText_);
    v.Field("priceText", priceText_);
    v.Field("product", product_);
}

void SlingshotUITicketsOfferFree::OnStartShow() {
    listening_.clear();
    bought_ = false;
    item_ = items_ ? std::dynamic_pointer_cast<Bowfolk::SlingshotTicketsItem>(items_->ItemFor(product_))
                   : nullptr;
    if (!item_)
        Engine::Log::Error("[SlingshotUITicketsOfferFree] The catalogue has no ticket pack '{}'", product_);
    if (Engine::Button* button = buyButton_.Get())
        listening_.push_back(button->onClick().Subscribe([this] { Buy(); }));
    if (Engine::Button* button = closeButton_.Get())
        listening_.push_back(button->onClick().Subscribe([this] {
            if (!IsClosing()) Close(false);
        }));
    if (item_) {
        listening_.push_back(item_->ItemBoughtSucceeded().Subscribe([this] {
            Refresh();
            if (bought_) return;
            bought_ = true;
            ticketBought_.Invoke();
            if (!IsClosing()) Close(false);
        }));
        listening_.push_back(item_->PricingsChanged().Subscribe([this] { Refresh(); }));
    }
    Refresh();
}

void SlingshotUITicketsOfferFree::Refresh() {
    if (!item_) return;
    if (Engine::Text* amount = amountText_.Get()) amount->SetText(fmt::format("+{}", item_->Amount));
    if (Engine::Text* price = priceText_.Get()) {
        const Thornvale::Shop::Pricing* pricing = BuyablePricing();
        if (!pricing || !pricing->Currency)
            price->SetText(item_->CurrentPriceText());
        else if (pricing->Price > 0.0f)
            price->SetText(
                fmt::format("{}{:g}", pricing->Currency->Name, static_cast<double>(pricing->Price)));
        else
            price->SetText(pricing->Currency->Name);  // "Free"
    }
}

const Thornvale::Shop::Pricing* SlingshotUITicketsOfferFree::BuyablePricing() const {
    if (!item_ || !shop_) return nullptr;
    // The free pack refills on network time only; without it the pack is sold for its next price.
    for (const Thornvale::Shop::Pricing& pricing : item_->Pricings)
        if (pricing.Currency && shop_->CanBuy(item_.get(), pricing.Currency.get())) return &pricing;
    return nullptr;
}

void SlingshotUITicketsOfferFree::Buy() {
    if (IsClosing() || !item_ || !shop_) return;
    auto info = std::make_shared<Bowfolk::BowfolkTransactionInfo>(kSource);
    if (const Thornvale::Shop::Pricing* pricing = BuyablePricing())
        shop_->Buy(item_.get(), pricing->Currency.get(), std::move(info));
    else
        shop_->Buy(item_.get(), std::move(info));  // refused, with the shop's own line
}

bool SlingshotUITicketsOfferFree::TryCloseFromBackButton() {
    if (IsClosing()) return false;
    Close(false);
    return true;
}

void SlingshotUITicketsOfferFree::OnStartClose() {
    listening_.clear();
}

}  // namespace SlingshotGame
