#pragma once
#include <memory>
#include <vector>

#include "economy/shop/i_shop.h"
#include "economy/shop/shop_currencies_storage.h"
#include "engine/di/fwd.h"

namespace Thornvale::Shop {

class Pricing;

// The shop: every buyer bound in the container, in binding order; the first that accepts a
// price's currency handles it. Refusals before a buyer takes the attempt (no price, no buyer,
// limit reached) reach only the item; a buyer's own refusal is also a signal.
class Shop final : public IShop {
public:
    Shop(std::vector<std::shared_ptr<IBuyer>> buyers, std::shared_ptr<const ShopCurrenciesStorage> currencies)
        : buyers_(std::move(buyers)), currencies_(std::move(currencies)) {}
    explicit Shop(Engine::Injector& injector);

    void Buy(ShopItem* item, Info info) override;
    void Buy(ShopItem* item, const Currency* currency, Info info) override;
    void BuyWithCurrencyOfType(ShopItem* item, std::type_index currencyClass, Info info) override;
    bool CanBuy(ShopItem* item) override;
    bool CanBuy(ShopItem* item, const Currency* currency) override;
    bool CanBuyWithCurrencyOfType(ShopItem* item, std::type_index currencyClass) override;
    std::shared_ptr<IBuyer> BuyerFor(ShopItem* item) override;
    std::shared_ptr<IBuyer> BuyerFor(const Currency* currency) override;
    std::shared_ptr<IBuyer> BuyerForCurrencyOfType(std::type_index currencyClass) override;
    std::shared_ptr<IBuyer> BuyerOfType(std::type_index buyerClass) override;
    bool BuyingAvailableForCurrency(ShopItem& item, const Currency& currency) override;

    using IShop::Buy;
    using IShop::BuyerFor;
    using IShop::BuyerOfType;
    using IShop::CanBuy;

private:
    Pricing* PricingOfClass(ShopItem& item, std::type_index currencyClass) const;
    // The buyer for a price in a currency, with the price, or none (absent, exhausted, no
    // such price, unavailable).
    std::shared_ptr<IBuyer> BuyerForPricing(ShopItem* item, Pricing* pricing);
    void BuyAt(ShopItem* item, Pricing* pricing, Info info);
    void StartPurchase(const std::shared_ptr<ResolvedPurchase>& purchase);

    std::vector<std::shared_ptr<IBuyer>> buyers_;
    std::shared_ptr<const ShopCurrenciesStorage> currencies_;
};

}  // namespace Thornvale::Shop
