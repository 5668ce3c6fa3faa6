#pragma once
#include <memory>

#include "economy/catalogue/game_buyer.h"
#include "economy/catalogue/price_currencies.h"

namespace Thornvale::Wallet {
class IWallet;
}

namespace Bowfolk {

// Pays gem prices from the wallet in the one-step purchase; when the item's goods can not be
// granted the gems go back.
class GemsCurrencyBuyer final : public GameBuyer<GemsCurrency> {
public:
    void Inject(Engine::Injector& injector);
    void SetWallet(std::shared_ptr<Thornvale::Wallet::IWallet> wallet) { wallet_ = std::move(wallet); }
    // The wallet can spend the price, cut down to whole gems.
    bool CanBuy(const Thornvale::Shop::ResolvedPricing& pricing) override;

protected:
    void Buy(const std::shared_ptr<Thornvale::Shop::ResolvedPurchase>& purchase,
             const std::shared_ptr<const BowfolkTransactionInfo>& info) override;

private:
    std::shared_ptr<Thornvale::Wallet::IWallet> wallet_;
};

}  // namespace Bowfolk
