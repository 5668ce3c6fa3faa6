/*
 * Runs a popup with two ways out. Showing it looks up the shop item, fills in the price, reports
 * the offer and subscribes both buttons; either press ends in Close(false). Only the path through
 * PlayWithAds sets PlayWithAdsSelected, so that flag tells the two outcomes apart afterwards.
 */
#include "screens/offers/ui_no_ads_choice_popup.h"

#include "economy/catalogue/bowfolk_item.h"
#include "economy/catalogue/bowfolk_transaction_info.h"
#include "economy/shop/i_shop.h"
#include "economy/shop/shop_items_storage.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "services/ads_analytics/contracts/i_offer_analytics.h"

namespace Bowfolk {

void UINoAdsChoicePopup::Inject(Engine::Injector& injector) {
    shop_ = injector.TryGet<Thornvale::Shop::IShop>();
    items_ = injector.TryGet<Thornvale::Shop::ShopItemsStorage>();
    analytics_ = injector.TryGet<IOfferAnalytics>();
}

void UINoAdsChoicePopup::OnStartShow() {
    // Starts from an empty list, so a second show does not stack another handler on each button.
    listening_.clear();
    if (Engine::Button* button = playWithAdsButton_.Get())
        listening_.push_back(button->onClick().Subscribe([this] { PlayWithAds(); }));
    if (Engine::Button* button = removeAdsButton_.Get())
        listening_.push_back(button->onClick().Subscribe([this] { RemoveAds(); }));
    // An item of another type casts to null and counts as missing: the error is logged, the price
    // text stays as it was, and RemoveAds merely closes.
    item_ = items_ ? std::dynamic_pointer_cast<BowfolkItem>(items_->ItemFor(noAdsProduct_)) : nullptr;
    if (!item_)
        Engine::Log::Error("[UINoAdsChoicePopup] The catalogue has no no-ads item '{}'", noAdsProduct_);
    if (Engine::Text* price = removeAdsPrice_.Get(); price && item_)
        price->SetText(item_->CurrentPriceText());
    if (analytics_ && item_)
        context_ = analytics_->Show(*item_, "noads", "main_window", "end_level", "", false, 1, -1);
}

void UINoAdsChoicePopup::PlayWithAds() {
    if (IsClosing()) return;
    // Set before Close, so code that reacts to the closing already reads the choice.
    PlayWithAdsSelected = true;
    Close(false);
}

bool UINoAdsChoicePopup::TryCloseFromBackButton() {
    if (IsClosing()) return false;
    // The back button plays on with advertisements.
    PlayWithAds();
    return true;
}

void UINoAdsChoicePopup::RemoveAds() {
    if (IsClosing()) return;
    if (item_) {
        // The context from Show goes to both the click and the transaction, which ties them to the
        // same showing.
        if (analytics_ && context_) analytics_->Click(item_.get(), context_);
        if (shop_) shop_->Buy(item_.get(), std::make_shared<BowfolkTransactionInfo>("popup", context_));
    }
    // Closed at once, whatever the purchase does: the choice is neither playing with ads nor
    // waiting for the shop.
    Close(false);
}

void UINoAdsChoicePopup::OnStartClose() {
    listening_.clear();
}

void UINoAdsChoicePopup::Visit(Engine::FieldVisitor& v) {
    UIPopupScreen::Visit(v);
    v.Field("playWithAdsButton", playWithAdsButton_);
    v.Field("removeAdsButton", removeAdsButton_);
    v.Field("removeAdsPrice", removeAdsPrice_);
    v.Field("noAdsProduct", noAdsProduct_);
}

}  // namespace Bowfolk
