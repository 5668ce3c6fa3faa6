/*
 * Shows one item out of a list of candidates and sells it. Awake picks the item, OnEnable
 * subscribes to the buttons and to that item's purchase, and OnDisable drops the subscriptions.
 * Buy only starts the purchase; the popup closes when the item reports success or when Decline is
 * called.
 */
#include "screens/offers/ui_offer_popup.h"

#include "economy/catalogue/bowfolk_item.h"
#include "economy/catalogue/bowfolk_transaction_info.h"
#include "economy/shop/i_shop.h"
#include "economy/shop/shop_items_storage.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "framework/ui/ui_screen_animation.h"

namespace Bowfolk {

void UIOfferPopup::Inject(Engine::Injector& injector) {
    shop_ = injector.TryGet<Thornvale::Shop::IShop>();
    items_ = injector.TryGet<Thornvale::Shop::ShopItemsStorage>();
}

void UIOfferPopup::Awake() {
    // Has to come before OnEnable, which subscribes to the purchase of the item chosen here.
    PickItem();
}

// Takes the first candidate that can be bought now, else the first that exists. With ids A
// (unknown), B (not purchasable) and C (purchasable) it logs A, remembers B and picks C; without C
// it falls back to B. An empty list or no storage leaves the item null.
void UIOfferPopup::PickItem() {
    item_.reset();
    if (!items_) return;
    std::shared_ptr<::Bowfolk::BowfolkItem> first;
    for (const std::string& id : offerItems) {
        auto item = std::dynamic_pointer_cast<::Bowfolk::BowfolkItem>(items_->ItemFor(id));
        if (!item) {
            Engine::Log::Error("[UIOfferPopup] The catalogue has no item '{}' to offer", id);
            continue;
        }
        if (!first) first = item;
        if (item->CanBePurchased()) {
            item_ = std::move(item);
            break;
        }
    }
    if (!item_) item_ = std::move(first);
    if (::Bowfolk::ShopItemView* view = itemView_.Get(); view && item_) view->Initialize(item_);
}

void UIOfferPopup::OnEnable() {
    UIPopupScreen::OnEnable();
    listening_.clear();
    if (Engine::Button* buy = buyButton_.Get())
        listening_.push_back(buy->onClick().Subscribe([this] { Buy(); }));
    if (Engine::Button* close = closeButton_.Get())
        listening_.push_back(close->onClick().Subscribe([this] { Decline(); }));
    if (item_)
        listening_.push_back(item_->ItemBoughtSucceeded().Subscribe([this] {
            // Bought here or anywhere else: the offer has been taken.
            if (!IsClosing()) Close(false);
        }));
}

void UIOfferPopup::OnDisable() {
    listening_.clear();
    UIPopupScreen::OnDisable();
}

void UIOfferPopup::Buy() {
    if (IsClosing()) return;
    if (!item_ || !shop_) {
        Engine::Log::Warning("[UIOfferPopup] {} has nothing it can sell", gameObject().name());
        return;
    }
    shop_->Buy(item_.get(), std::make_shared<::Bowfolk::BowfolkTransactionInfo>(source_));
}

void UIOfferPopup::Decline() {
    if (IsClosing()) return;
    Close(false);
}

Engine::Sequence UIOfferPopup::PlayShowAnimation() {
    auto* animation = gameObject().GetComponent<Thornvale::UI::UIScreenAnimation>();
    // A show animation asked for while the popup is closing comes from the base class, not from
    // the UIScreenAnimation component.
    if (animation && !IsClosing()) return animation->OnShow();
    return UIPopupScreen::PlayShowAnimation();
}

Engine::Sequence UIOfferPopup::PlayCloseAnimation() {
    if (auto* animation = gameObject().GetComponent<Thornvale::UI::UIScreenAnimation>())
        return animation->OnHide();
    return UIPopupScreen::PlayCloseAnimation();
}

void UIOfferPopup::Visit(Engine::FieldVisitor& v) {
    UIPopupScreen::Visit(v);
    v.Field("offerItems", offerItems);
    v.Field("itemView", itemView_);
    v.Field("buyButton", buyButton_);
    v.Field("closeButton", closeButton_);
}

}  // namespace Bowfolk
