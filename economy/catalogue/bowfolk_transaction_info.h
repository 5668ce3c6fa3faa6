#pragma once
#include <memory>
#include <string>
#include <utility>

#include "economy/shop/transaction_info.h"
#include "services/ads_analytics/contracts/offer_analytics_context.h"

namespace Bowfolk {

// Where the game's purchases start ("shop", "offer", ...) and the offer showing behind them.
class BowfolkTransactionInfo : public Thornvale::Shop::TransactionInfo {
public:
    BowfolkTransactionInfo() = default;
    explicit BowfolkTransactionInfo(std::string source,
                                    std::shared_ptr<const Bowfolk::OfferAnalyticsContext> context = nullptr)
        : Source(std::move(source)), OfferAnalyticsContext(std::move(context)) {}

    std::string Source;
    std::shared_ptr<const Bowfolk::OfferAnalyticsContext> OfferAnalyticsContext;
};

}  // namespace Bowfolk
