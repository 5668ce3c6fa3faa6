#pragma once
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "economy/contracts/i_wallet.h"
#include "economy/shop/i_buyer.h"
#include "economy/shop/purchase_record_book.h"
#include "economy/shop/shop_currencies_storage.h"
#include "economy/shop/shop_item.h"
#include "economy/shop/shop_signals.h"
#include "economy/shop/transaction_info.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"

namespace Thornvale::Shop {

// Base of every buyer: keeps the pending attempts by id so each attempt ends once, takes its
// currency from the catalogue at start-up, and books and announces the outcomes. A concrete
// buyer takes the payment in Buy and ends the attempt with exactly one of
// OnItemBoughtSucceeded, OnItemBoughtFailed or DiscardPurchase, at once or later.
template <typename TCurrency, typename TTransactionInfo>
class Buyer : public IBuyer, public IBuyerPurchaseDispatcher {
    static_assert(std::is_base_of_v<Currency, TCurrency> && std::is_default_constructible_v<TCurrency>);
    static_assert(std::is_base_of_v<TransactionInfo, TTransactionInfo>);

public:
    // The signal bus is optional: without one the outcomes are booked but not announced.
    void Inject(Engine::Injector& injector) {
        SignalBus = injector.TryGet<Engine::SignalBus>();
        CurrenciesStorage = injector.TryGet<ShopCurrenciesStorage>();
        Records = injector.TryGet<PurchaseRecordBook>();
    }

    bool IsInitialized() const override { return isInitialized_; }
    void InitExternal() override {
        isInitialized_ = false;
        currency = CurrenciesStorage ? CurrenciesStorage->CurrencyFor(typeid(TCurrency)) : nullptr;
        Init();
        isInitialized_ = true;
    }
    bool AcceptCurrency(const Currency* other) const override { return currency.get() == other; }
    bool AcceptCurrencyOfType(std::type_index currencyClass) const override {
        return AcceptCurrency(CurrenciesStorage ? CurrenciesStorage->CurrencyFor(currencyClass).get()
                                                : nullptr);
    }

    void StartBuying(const std::shared_ptr<ResolvedPurchase>& purchase) override {
        if (!purchase || !purchase->Item() || purchases_.contains(purchase->AttemptId())) return;
        purchases_.emplace(purchase->AttemptId(), purchase);
        auto info = std::dynamic_pointer_cast<const TTransactionInfo>(purchase->TransactionInfo());
        Buy(purchase, info);
    }

    std::shared_ptr<Engine::SignalBus> SignalBus;
    std::shared_ptr<ShopCurrenciesStorage> CurrenciesStorage;
    // Optional: without it a purchase whose goods live in the save can lose them to a crash.
    std::shared_ptr<PurchaseRecordBook> Records;

    size_t PendingCount() const { return purchases_.size(); }

protected:
    void SetIsInitialized(bool value) { isInitialized_ = value; }
    virtual void Init() {}
    virtual void Buy(const std::shared_ptr<ResolvedPurchase>& purchase,
                     const std::shared_ptr<const TTransactionInfo>& info) = 0;

    // Whether a completion can still be booked: two overlapping attempts of one limited item
    // may both be under way, and only the stacks and bought limit left decide. A buyer that
    // pays up front asks this before taking the payment.
    static bool CanComplete(const ResolvedPurchase& purchase) {
        const ShopItem* item = purchase.Item();
        if (!item || item->BoughtLimitExhausted()) return false;
        const Pricing* pricing = purchase.FulfillmentPricing();
        return !(pricing && pricing->LimitedQuantity && pricing->CurrentStack() <= 0);
    }

    // The one-step purchase of a buyer that takes a wallet payment up front: pays, records the
    // attempt and books it on the item (goods, count, stacks, event, signal) in one durable
    // preferences write, or fails the attempt with nothing paid when it can no longer complete
    // or the wallet refuses the payment. True when the purchase went through.
    bool PayAndComplete(const std::shared_ptr<ResolvedPurchase>& purchase, Wallet::IWallet& wallet,
                        const std::vector<Wallet::WalletChange>& payment) {
        if (!purchase || !IsPending(*purchase)) return false;
        if (!CanComplete(*purchase)) {
            OnItemBoughtFailed(purchase);
            return false;
        }
        bool booked = false;
        const bool paid = wallet.ApplyWith(payment, [&] {
            if (Records) Records->Open(*purchase);
            OnItemBoughtSucceeded(purchase);
            booked = true;
        });
        if (!paid) OnItemBoughtFailed(purchase);
        return paid && booked;
    }

    virtual void OnItemBoughtSucceeded(const std::shared_ptr<ResolvedPurchase>& purchase) {
        if (!TakeOut(purchase)) return;
        auto* item = const_cast<ShopItem*>(purchase->Item());
        if (!CanComplete(*purchase)) {
            Engine::Log::Warning(
                "[Buyer] A purchase of '{}' completed with no stack or bought count left; it ends as a "
                "failure",
                item->Id());
            Fail(purchase, *item);
            return;
        }
        item->OnItemBoughtSucceeded(purchase->FulfillmentPricing());
        if (SignalBus) SignalBus->TryFire(MakePurchaseSignal<ItemBoughtSucceeded>(purchase));
    }
    virtual void OnItemBoughtFailed(const std::shared_ptr<ResolvedPurchase>& purchase) {
        if (!TakeOut(purchase)) return;
        Fail(purchase, *const_cast<ShopItem*>(purchase->Item()));
    }
    // Ends the attempt without an outcome; false when it was not pending.
    bool DiscardPurchase(const std::shared_ptr<ResolvedPurchase>& purchase) { return TakeOut(purchase); }

    std::shared_ptr<const Currency> currency;

    bool IsPending(const ResolvedPurchase& purchase) const {
        auto at = purchases_.find(purchase.AttemptId());
        return at != purchases_.end() && at->second.get() == &purchase;
    }

private:
    void Fail(const std::shared_ptr<ResolvedPurchase>& purchase, ShopItem& item) {
        item.OnItemBoughtFailed();
        if (SignalBus) SignalBus->TryFire(MakePurchaseSignal<ItemBoughtFailed>(purchase));
    }
    bool TakeOut(const std::shared_ptr<ResolvedPurchase>& purchase) {
        if (!purchase || !purchase->Item() || purchase->AttemptId().empty()) return false;
        auto at = purchases_.find(purchase->AttemptId());
        if (at == purchases_.end() || at->second != purchase) return false;
        purchases_.erase(at);
        return true;
    }

    std::map<std::string, std::shared_ptr<ResolvedPurchase>> purchases_;
    bool isInitialized_ = true;
};

}  // namespace Thornvale::Shop
