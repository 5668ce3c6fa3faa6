/*
 * Sells cards through the god cards service, which gives the pack's size, knows which tokens have
 * a god and makes the claim. The sale check asks for the service, the god, the card count and the
 * shop in that order and stops at the first refusal. A grant either keeps the claim for later
 * display or throws ItemEffectFailed.
 */
#include "economy/catalogue/god_cards_item.h"

#include "economy/shop/i_shop.h"
#include "engine/log/log.h"

namespace Bowfolk {

int32_t GodCardsItem::GetRewardCount() const {
    const auto& gods = services().godCards;
    return gods ? gods->CardsCountFor(cardType) : 0;
}

bool GodCardsItem::CanBePurchased() {
    const auto& gods = services().godCards;
    if (!gods) return false;
    if (!gods->HasGodFor(cardType)) {
        // The sale check can run many times, so the flag keeps a bad token to one log line per
        // item object.
        if (!reportedMissing_) {
            reportedMissing_ = true;
            Engine::Log::Error(
                "[GodCardsItem] The item '{}' names the god token '{}', which no god has; it is not sold",
                Id(), cardType);
        }
        return false;
    }
    if (gods->CardsCountFor(cardType) < 1) return false;
    const auto shop = services().shop.lock();
    return shop && shop->CanBuy(this);
}

void GodCardsItem::Grant() {
    // Cleared first, so that a throw below cannot leave the previous purchase's claim behind to be
    // shown again.
    LastClaimResult = {};
    const auto& gods = services().godCards;
    if (!gods) throw ItemEffectFailed("no gods for the cards item '" + Id() + "'");
    IGodCardsShop::Claim claim;
    // A refused claim gave nothing, so the payment is undone.
    if (!gods->ClaimSelected(cardType, claim))
        throw ItemEffectFailed("the gods granted no cards of '" + cardType + "' for '" + Id() + "'");
    LastClaimResult = std::move(claim);
}

void GodCardsItem::Visit(Engine::FieldVisitor& v) {
    BowfolkItem::Visit(v);
    v.Field("cardType", cardType);
}

}  // namespace Bowfolk
