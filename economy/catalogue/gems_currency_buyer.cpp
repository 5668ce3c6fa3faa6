/*
 * Charges a gem price to the wallet and passes the purchase on for completion, giving the gems
 * back when the item's effect fails. The affordability check and the purchase convert the float
 * price through the same helper, so they agree on the amount. The purchase repeats the check
 * itself instead of relying on an earlier answer. A wallet has to be set by Inject or SetWallet
 * first; without one, a purchase ends as failed.
 */
#include "economy/catalogue/gems_currency_buyer.h"

#include <optional>

#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "economy/contracts/wallet_transaction.h"
#include "engine/di/injector.h"

namespace Bowfolk {

namespace {

// An empty result means the price stands for no amount: -1 gives none, while 12.9 gives 12 gems
// and 0.5 gives 0.
std::optional<Thornvale::Wallet::Money> Gems(float price) {
    const std::optional<int32_t> gems = WholePrice(price);
    if (!gems) return std::nullopt;
    return Thornvale::Wallet::Money(Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::Gem>(), *gems);
}

}  // namespace

void GemsCurrencyBuyer::Inject(Engine::Injector& injector) {
    GameBuyer::Inject(injector);
    wallet_ = injector.TryGet<Thornvale::Wallet::IWallet>();
}

bool GemsCurrencyBuyer::CanBuy(const Thornvale::Shop::ResolvedPricing& pricing) {
    const std::optional<Thornvale::Wallet::Money> gems = Gems(pricing.Price());
    return wallet_ && gems && wallet_->CanSpent(*gems);
}

void GemsCurrencyBuyer::Buy(const std::shared_ptr<Thornvale::Shop::ResolvedPurchase>& purchase,
                            const std::shared_ptr<const BowfolkTransactionInfo>&) {
    const std::optional<Thornvale::Wallet::Money> gems = Gems(purchase->Price());
    // Leaves before the wallet is touched, so this failure needs no refund.
    if (!gems) {
        Engine::Log::Error(
            "[GemsCurrencyBuyer] The price {} of '{}' is no number of gems; nothing is charged",
            purchase->Price(), purchase->Item()->Id());
        OnItemBoughtFailed(purchase);
        return;
    }
    const Thornvale::Wallet::Money money = *gems;
    if (!wallet_ || !CanBuy(PricingOf(*purchase)) || !Purchasable(*purchase)) {
        OnItemBoughtFailed(purchase);
        return;
    }
    // The spend has to be made before pay.changes() is read below, so that the changes handed on
    // include it.
    Thornvale::Wallet::WalletTransaction pay(*wallet_);
    pay.Spend(money);
    try {
        PayAndComplete(purchase, *wallet_, pay.changes());
    } catch (const ItemEffectFailed& error) {
        // The spend was applied in memory but its write never happened; the credit restores the
        // balance and writes it, after the attempt's record is gone.
        if (Records) Records->Cancel(*purchase);
        // Returns the very amount that was spent, so balance and refund cannot differ by rounding.
        wallet_->Add(money);
        EndAfterFailedEffect(purchase, error.what());
    } catch (const std::exception& error) {
        Engine::Log::Error("[GemsCurrencyBuyer] The purchase of '{}' failed after its goods were granted: {}",
                           purchase->Item()->Id(), error.what());
    }
}

}  // namespace Bowfolk
