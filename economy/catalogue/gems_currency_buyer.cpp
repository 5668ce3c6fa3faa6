#include "economy/catalogue/gems_currency_buyer.h"

#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "economy/contracts/wallet_transaction.h"
#include "engine/di/injector.h"

namespace Bowfolk::Catalogue {

namespace {

Thornvale::Wallet::Money Gems(float price) {
    return Thornvale::Wallet::Money(Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::Gem>(),
                                    static_cast<int32_t>(price));
}

}  // namespace

void GemsCurrencyBuyer::Inject(Engine::Injector& injector) {
    GameBuyer::Inject(injector);
    wallet_ = injector.TryGet<Thornvale::Wallet::IWallet>();
}

bool GemsCurrencyBuyer::CanBuy(const Thornvale::Shop::ResolvedPricing& pricing) {
    return wallet_ && wallet_->CanSpent(Gems(pricing.Price()));
}

void GemsCurrencyBuyer::Buy(const std::shared_ptr<Thornvale::Shop::ResolvedPurchase>& purchase,
                            const std::shared_ptr<const BowfolkTransactionInfo>&) {
    const Thornvale::Wallet::Money money = Gems(purchase->Price());
    if (!wallet_ || !CanBuy(PricingOf(*purchase)) || !Purchasable(*purchase)) {
        OnItemBoughtFailed(purchase);
        return;
    }
    Thornvale::Wallet::WalletTransaction pay(*wallet_);
    pay.Spend(money);
    try {
        PayAndComplete(purchase, *wallet_, pay.changes());
    } catch (const ItemEffectFailed& error) {
        // The spend was applied in memory but its write never happened; the credit restores the
        // balance and writes it, after the attempt's record is gone.
        if (Records) Records->Cancel(*purchase);
        wallet_->Add(money);
        EndAfterFailedEffect(purchase, error.what());
    } catch (const std::exception& error) {
        Engine::Log::Error("[GemsCurrencyBuyer] The purchase of '{}' failed after its goods were granted: {}",
                           purchase->Item()->Id(), error.what());
    }
}

}  // namespace Bowfolk::Catalogue
