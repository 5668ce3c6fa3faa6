#pragma once
#include <utility>
#include <vector>

#include "economy/contracts/i_wallet.h"

namespace Thornvale::Wallet {

// Several spends and credits that reach the wallet together: one preferences save, and the
// update events only once everything is booked. Payouts, chests and purchases use it so that a
// kill between two writes never leaves half a reward or a price paid without its goods.
//
//   WalletTransaction payout(wallet);
//   payout.Add(gems).Add(tokens);
//   if (!payout.Commit()) ...  // nothing changed
class WalletTransaction {
public:
    explicit WalletTransaction(IWallet& wallet) : wallet_(&wallet) {}

    WalletTransaction& Add(Money money) {
        changes_.push_back({WalletChange::Kind::Credit, std::move(money)});
        return *this;
    }
    WalletTransaction& Spend(Money money) {
        changes_.push_back({WalletChange::Kind::Spend, std::move(money)});
        return *this;
    }

    // Hands the changes to the wallet (IWallet::Apply); true when they were applied. A
    // transaction commits once: later calls change nothing and give the first answer.
    [[nodiscard]] bool Commit() {
        if (!committed_) {
            committed_ = true;
            applied_ = wallet_->Apply(changes_);
        }
        return applied_;
    }

    const std::vector<WalletChange>& changes() const { return changes_; }

private:
    IWallet* wallet_;
    std::vector<WalletChange> changes_;
    bool committed_ = false;
    bool applied_ = false;
};

}  // namespace Thornvale::Wallet
