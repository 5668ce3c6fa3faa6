#pragma once
#include <memory>
#include <typeindex>

#include "economy/shop/currency.h"
#include "economy/shop/i_buyer.h"
#include "economy/shop/transaction_info.h"

namespace Thornvale::Shop {

class ShopItem;

// The one way screens and services buy shop items: the shop picks the price, hands the attempt
// to the buyer of its currency, and the outcome reaches the item's events and the signals.
class IShop {
public:
    virtual ~IShop() = default;
    using Info = std::shared_ptr<const TransactionInfo>;

    virtual void Buy(ShopItem* item, Info info) = 0;
    virtual void Buy(ShopItem* item, const Currency* currency, Info info) = 0;
    virtual void BuyWithCurrencyOfType(ShopItem* item, std::type_index currencyClass, Info info) = 0;
    virtual bool CanBuy(ShopItem* item) = 0;
    virtual bool CanBuy(ShopItem* item, const Currency* currency) = 0;
    virtual bool CanBuyWithCurrencyOfType(ShopItem* item, std::type_index currencyClass) = 0;
    virtual std::shared_ptr<IBuyer> BuyerFor(ShopItem* item) = 0;
    virtual std::shared_ptr<IBuyer> BuyerFor(const Currency* currency) = 0;
    virtual std::shared_ptr<IBuyer> BuyerForCurrencyOfType(std::type_index currencyClass) = 0;
    virtual std::shared_ptr<IBuyer> BuyerOfType(std::type_index buyerClass) = 0;
    // The Available flag of the item's price in that currency; false, after an error line
    // naming the item and the currency class, when the item has no such price.
    virtual bool BuyingAvailableForCurrency(ShopItem& item, const Currency& currency) = 0;

    template <typename T>
    void Buy(ShopItem* item, Info info) {
        BuyWithCurrencyOfType(item, typeid(T), std::move(info));
    }
    template <typename T>
    bool CanBuy(ShopItem* item) {
        return CanBuyWithCurrencyOfType(item, typeid(T));
    }
    template <typename T>
    std::shared_ptr<IBuyer> BuyerFor() {
        return BuyerForCurrencyOfType(typeid(T));
    }
    template <typename T>
    std::shared_ptr<T> BuyerOfType() {
        return std::dynamic_pointer_cast<T>(BuyerOfType(typeid(T)));
    }
};

}  // namespace Thornvale::Shop
