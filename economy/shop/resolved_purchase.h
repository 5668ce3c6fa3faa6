#pragma once
#include <any>
#include <memory>
#include <string>
#include <utility>

#include "economy/shop/resolved_pricing.h"
#include "economy/shop/transaction_info.h"
#include "engine/random/uuid.h"

namespace Thornvale::Shop {

// One purchase attempt: a fresh id (32 lower-case hex digits), the resolved price, a snapshot
// of it, and the pricing whose stacks a completed purchase consumes (the item's own when there
// is one, else the snapshot). Buyers keep pending attempts by id and drop repeated outcomes.
class ResolvedPurchase {
public:
    ResolvedPurchase(const ResolvedPricing& pricing, std::shared_ptr<const Shop::TransactionInfo> info)
        : attemptId_(Engine::Uuid::NewV4().ToCompactString()),
          item_(pricing.Item()),
          currency_(pricing.Currency()),
          price_(pricing.Price()),
          pricing_(pricing.CreatePricingSnapshot()),
          originalPricing_(pricing.OriginalPricing()),
          context_(pricing.Context()),
          transactionInfo_(std::move(info)) {}

    const std::string& AttemptId() const { return attemptId_; }
    const ShopItem* Item() const { return item_; }
    const std::shared_ptr<const Shop::Currency>& Currency() const { return currency_; }
    float Price() const { return price_; }
    const std::shared_ptr<Shop::Pricing>& Pricing() const { return pricing_; }
    Shop::Pricing* OriginalPricing() const { return originalPricing_; }
    const std::any& Context() const { return context_; }
    const std::shared_ptr<const Shop::TransactionInfo>& TransactionInfo() const { return transactionInfo_; }
    Shop::Pricing* FulfillmentPricing() const { return originalPricing_ ? originalPricing_ : pricing_.get(); }

private:
    std::string attemptId_;
    const ShopItem* item_;
    std::shared_ptr<const Shop::Currency> currency_;
    float price_;
    std::shared_ptr<Shop::Pricing> pricing_;
    Shop::Pricing* originalPricing_;
    std::any context_;
    std::shared_ptr<const Shop::TransactionInfo> transactionInfo_;
};

}  // namespace Thornvale::Shop
