/*
 * Writes a pack's card count and passes a purchase's result on to be displayed. Both subscriptions
 * last from OnEnable to OnDisable, and enabling refreshes at once to catch up on changes missed
 * while disabled.
 */
#include "screens/offers/god_cards_item_view.h"

#include "collection/contracts/i_god_cards_shop.h"
#include "economy/catalogue/god_cards_item.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"
#include "screens/offers/shop_item_view.h"

namespace Bowfolk {

void GodCardsItemView::Inject(Engine::Injector& injector) {
    gods_ = injector.TryGet<IGodCardsShop>();
}

void GodCardsItemView::Awake() {
    shopItemView_ = gameObject().GetComponent<ShopItemView>();
}

void GodCardsItemView::SetItem(std::shared_ptr<GodCardsItem> item) {
    item_ = std::move(item);
    Refresh();
}

void GodCardsItemView::OnEnable() {
    if (gods_) advanced_ = gods_->OfferAdvanced().Subscribe([this] { Refresh(); });
    if (shopItemView_) bought_ = shopItemView_->OnItemBought().Subscribe([this] { OnBought(); });
    Refresh();
}

void GodCardsItemView::OnDisable() {
    advanced_.Disconnect();
    bought_.Disconnect();
}

// An item given through SetItem takes precedence, and one found through the item view is kept for
// later calls. If that view holds another kind of item the cast gives null and the text stays as
// it was. A count of 30 reads "x30".
void GodCardsItemView::Refresh() {
    // On the shop's template the pack is the one its item view holds.
    if (!item_ && shopItemView_) item_ = std::dynamic_pointer_cast<GodCardsItem>(shopItemView_->sharedItem());
    if (Engine::Text* count = countText_.Get(); count && item_)
        count->SetText("x" + std::to_string(item_->GetRewardCount()));
}

void GodCardsItemView::OnBought() {
    Refresh();
    // Refresh has run first, so item_ is filled in here if the view holds a pack. A failed claim
    // shows no cards.
    if (item_ && gods_ && item_->LastClaimResult.IsSuccess()) gods_->ShowClaimResult(item_->LastClaimResult);
}

void GodCardsItemView::Visit(Engine::FieldVisitor& v) {
    v.Field("countText", countText_);
}

}  // namespace Bowfolk
