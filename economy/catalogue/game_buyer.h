#pragma once
// What the game's three buyers share: the transaction information they take and the refusal of
// an item that would grant nothing now.
#include <exception>
#include <memory>
#include <string_view>

#include "economy/catalogue/bowfolk_item.h"
#include "economy/catalogue/bowfolk_transaction_info.h"
#include "economy/shop/buyer.h"
#include "engine/log/log.h"

namespace Bowfolk {

// Base of the game's buyers of one price currency.
template <typename TCurrency>
class GameBuyer : public Thornvale::Shop::Buyer<TCurrency, BowfolkTransactionInfo> {
protected:
    // Whether the item can be bought now: a game item that would grant nothing (a hero already
    // recruited, the no-ads item once bought) is refused, so its price is never charged twice.
    static bool Purchasable(const Thornvale::Shop::ResolvedPurchase& purchase) {
        auto* item = dynamic_cast<BowfolkItem*>(const_cast<Thornvale::Shop::ShopItem*>(purchase.Item()));
        if (!item || item->CanBePurchased()) return true;
        Engine::Log::Info("[Buyer] '{}' can not be bought now; nothing is charged", item->Id());
        return false;
    }
    // Books a purchase whose payment (if any) is already taken, without the wallet's write. False
    // when the item's own goods could not be granted: the attempt then ends as a failure and the
    // caller puts the payment back. An error after the goods were granted is only logged.
    bool CompleteTaken(const std::shared_ptr<Thornvale::Shop::ResolvedPurchase>& purchase) {
        try {
            if (this->Records) this->Records->Open(*purchase);
            this->OnItemBoughtSucceeded(purchase);
            return true;
        } catch (const ItemEffectFailed& error) {
            EndAfterFailedEffect(purchase, error.what());
            return false;
        } catch (const std::exception& error) {
            Engine::Log::Error("[Buyer] The purchase of '{}' failed after its goods were granted: {}",
                               purchase->Item()->Id(), error.what());
            return true;
        }
    }
    // Ends an attempt whose item's goods could not be granted: its record goes, the item and the
    // signal hear of a failure.
    void EndAfterFailedEffect(const std::shared_ptr<Thornvale::Shop::ResolvedPurchase>& purchase,
                              std::string_view error) {
        if (this->Records) this->Records->Cancel(*purchase);
        auto* item = const_cast<Thornvale::Shop::ShopItem*>(purchase->Item());
        Engine::Log::Error("[Buyer] The goods of '{}' could not be granted ({}); the purchase is undone",
                           item->Id(), error);
        item->OnItemBoughtFailed();
        if (this->SignalBus)
            this->SignalBus->TryFire(
                Thornvale::Shop::MakePurchaseSignal<Thornvale::Shop::ItemBoughtFailed>(purchase));
    }
    static Thornvale::Shop::ResolvedPricing PricingOf(const Thornvale::Shop::ResolvedPurchase& purchase) {
        return Thornvale::Shop::ResolvedPricing(purchase.Item(), purchase.Currency(), purchase.Price(),
                                                purchase.OriginalPricing(), purchase.Context());
    }
};

}  // namespace Bowfolk
