/*
 * Shows how many cards a god's pack holds and presents the claim after a purchase. While enabled
 * it listens to the gods' offer moving on and to the ShopItemView on the same object; both lead to
 * a new count.
 */
#include "economy/catalogue/ui/god_cards_item_view.h"

#include "collection/contracts/i_god_cards_shop.h"
#include "economy/catalogue/god_cards_item.h"
#include "economy/catalogue/ui/shop_item_view.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"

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
    // Inject and Awake have to run before this, since a source that is still null here stays
    // unheard until the next enable.
    if (gods_) advanced_ = gods_->OfferAdvanced().Subscribe([this] { Refresh(); });
    if (shopItemView_) bought_ = shopItemView_->OnItemBought().Subscribe([this] { OnBought(); });
    Refresh();
}

void GodCardsItemView::OnDisable() {
    advanced_.Disconnect();
    bought_.Disconnect();
}

void GodCardsItemView::Refresh() {
    if (Engine::Text* count = countText_.Get(); count && item_)
        count->SetText("x" + std::to_string(item_->GetRewardCount()));
}

void GodCardsItemView::OnBought() {
    Refresh();
    // Reads the result the item's grant stored, so it relies on the bought event coming after that
    // grant.
    if (item_ && gods_ && item_->LastClaimResult.IsSuccess()) gods_->ShowClaimResult(item_->LastClaimResult);
}

void GodCardsItemView::Visit(Engine::FieldVisitor& v) {
    v.Field("countText", countText_);
}

}  // namespace Bowfolk
