/*
 * Turns a buy request into one purchase attempt and hands it to the buyer that accepts its
 * currency. A request without a currency lets the item resolve its price, while one naming a
 * currency or a currency class looks up a matching price of the item first. Both routes end in
 * StartPurchase, which picks the buyer and dispatches. The CanBuy methods follow the same lookups
 * without starting anything, then put the final question to the buyer.
 */
#include "economy/shop/shop.h"

#include "economy/shop/shop_item.h"
#include "engine/di/injector.h"
#include "engine/di/type_name.h"
#include "engine/log/log.h"

namespace Thornvale::Shop {

Shop::Shop(Engine::Injector& injector)
    : buyers_(injector.GetAll<IBuyer>()), currencies_(injector.TryGet<ShopCurrenciesStorage>()) {}

void Shop::Buy(ShopItem* item, Info info) {
    if (!item) return;
    auto resolved = item->ResolvePricing();
    if (!resolved) {
        item->OnItemBoughtFailed();
        return;
    }
    StartPurchase(std::make_shared<ResolvedPurchase>(*resolved, std::move(info)));
}

void Shop::Buy(ShopItem* item, const Currency* currency, Info info) {
    BuyAt(item, item && currency ? item->TryGetPricingFor(*currency) : nullptr, std::move(info));
}

void Shop::BuyWithCurrencyOfType(ShopItem* item, std::type_index currencyClass, Info info) {
    BuyAt(item, item ? PricingOfClass(*item, currencyClass) : nullptr, std::move(info));
}

// A null price reaches this point when the lookup found none, and BuyerForPricing refuses it along
// with an unavailable price or a spent limit. The buyer found here serves just as a test;
// StartPurchase looks it up again by currency.
void Shop::BuyAt(ShopItem* item, Pricing* pricing, Info info) {
    if (BuyerForPricing(item, pricing)) {
        const ResolvedPricing resolved(item, pricing->Currency, pricing->Price, pricing);
        StartPurchase(std::make_shared<ResolvedPurchase>(resolved, std::move(info)));
    } else if (item) {
        item->OnItemBoughtFailed();
    }
}

bool Shop::CanBuy(ShopItem* item) {
    auto buyer = BuyerFor(item);
    if (!buyer) return false;
    auto resolved = item->ResolvePricing();
    return resolved && buyer->CanBuy(*resolved);
}

bool Shop::CanBuy(ShopItem* item, const Currency* currency) {
    Pricing* pricing = item && currency ? item->TryGetPricingFor(*currency) : nullptr;
    auto buyer = BuyerForPricing(item, pricing);
    // Reading the price is sound here because a non-null buyer implies a non-null item and price.
    return buyer && buyer->CanBuy(ResolvedPricing(item, pricing->Currency, pricing->Price, pricing));
}

bool Shop::CanBuyWithCurrencyOfType(ShopItem* item, std::type_index currencyClass) {
    Pricing* pricing = item ? PricingOfClass(*item, currencyClass) : nullptr;
    auto buyer = BuyerForPricing(item, pricing);
    return buyer && buyer->CanBuy(ResolvedPricing(item, pricing->Currency, pricing->Price, pricing));
}

std::shared_ptr<IBuyer> Shop::BuyerFor(ShopItem* item) {
    if (!item || item->BoughtLimitExhausted()) return nullptr;
    auto resolved = item->ResolvePricing();
    if (!resolved || !resolved->Currency()) return nullptr;
    return BuyerFor(resolved->Currency().get());
}

std::shared_ptr<IBuyer> Shop::BuyerFor(const Currency* currency) {
    if (!currency) return nullptr;
    for (const auto& buyer : buyers_)
        if (buyer && buyer->AcceptCurrency(currency)) return buyer;
    return nullptr;
}

std::shared_ptr<IBuyer> Shop::BuyerForCurrencyOfType(std::type_index currencyClass) {
    for (const auto& buyer : buyers_)
        if (buyer && buyer->AcceptCurrencyOfType(currencyClass)) return buyer;
    return nullptr;
}

std::shared_ptr<IBuyer> Shop::BuyerOfType(std::type_index buyerClass) {
    // Compares the exact runtime class, so a buyer derived from the requested class does not
    // match.
    for (const auto& buyer : buyers_)
        if (buyer && std::type_index(typeid(*buyer)) == buyerClass) return buyer;
    return nullptr;
}

bool Shop::BuyingAvailableForCurrency(ShopItem& item, const Currency& currency) {
    if (Pricing* pricing = item.TryGetPricingFor(currency)) return pricing->Available();
    Engine::Log::Error("[Shop] Item {}, does not have prising of {}", item.DisplayName(),
                       Engine::ShortTypeName(typeid(currency)));
    return false;
}

Pricing* Shop::PricingOfClass(ShopItem& item, std::type_index currencyClass) const {
    // The first price whose currency is the asset registered for that class; an item's prices
    // name assets, and the catalogue holds one asset per class.
    auto registered = currencies_ ? currencies_->CurrencyFor(currencyClass) : nullptr;
    // A price whose currency has exactly this class wins. The registered asset is tried after the
    // loop, when no price matched, and without a currency storage this loop is the whole search.
    for (Pricing& pricing : item.Pricings)
        if (pricing.Currency && std::type_index(typeid(*pricing.Currency)) == currencyClass) return &pricing;
    return registered ? item.TryGetPricingFor(*registered) : nullptr;
}

std::shared_ptr<IBuyer> Shop::BuyerForPricing(ShopItem* item, Pricing* pricing) {
    if (!item || item->BoughtLimitExhausted() || !pricing || !pricing->Available()) return nullptr;
    return BuyerFor(pricing->Currency.get());
}

void Shop::StartPurchase(const std::shared_ptr<ResolvedPurchase>& purchase) {
    if (!purchase || !purchase->Item()) return;
    // The purchase holds its item as const, but reporting a failure calls a non-const method on
    // it.
    auto* item = const_cast<ShopItem*>(purchase->Item());
    // Needed here because Buy without a currency arrives with a resolved price and no earlier
    // limit check; BuyAt has already made one.
    if (item->BoughtLimitExhausted()) {
        item->OnItemBoughtFailed();
        return;
    }
    auto buyer = BuyerFor(purchase->Currency().get());
    if (!buyer) {
        item->OnItemBoughtFailed();
        return;
    }
    // Buyers are held as IBuyer, and starting a purchase belongs to a separate interface, so the
    // cast finds out whether this buyer has it.
    auto* dispatcher = dynamic_cast<IBuyerPurchaseDispatcher*>(buyer.get());
    if (!dispatcher) {
        // A configuration error: the purchase fails instead of stopping the game.
        Engine::Log::Error("[Shop] Buyer {} must derive from Buyer<TCurrency, TTransactionInfo>.",
                           Engine::ShortTypeName(typeid(*buyer)));
        item->OnItemBoughtFailed();
        return;
    }
    dispatcher->StartBuying(purchase);
}

}  // namespace Thornvale::Shop
