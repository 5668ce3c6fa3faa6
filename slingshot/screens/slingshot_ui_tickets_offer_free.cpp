#include "slingshot/screens/slingshot_ui_tickets_offer_free.h"

#include <fmt/format.h>

#include "economy/catalogue/bowfolk_transaction_info.h"
#include "economy/catalogue/slingshot_tickets_item.h"
#include "economy/shop/i_shop.h"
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
            ticketBought_.Invoke();
        }));
        listening_.push_back(item_->PricingsChanged().Subscribe([this] { Refresh(); }));
    }
    Refresh();
}

void SlingshotUITicketsOfferFree::Refresh() {
    if (!item_) return;
    if (Engine::Text* amount = amountText_.Get()) amount->SetText(fmt::format("+{}", item_->Amount));
    if (Engine::Text* price = priceText_.Get()) price->SetText(item_->CurrentPriceText());
}

void SlingshotUITicketsOfferFree::Buy() {
    if (IsClosing() || !item_ || !shop_) return;
    shop_->Buy(item_.get(), std::make_shared<Bowfolk::BowfolkTransactionInfo>(kSource));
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
