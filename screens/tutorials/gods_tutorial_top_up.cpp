#include "screens/tutorials/gods_tutorial_top_up.h"

#include <algorithm>
#include <limits>

#include "collection/gods/god_currencies.h"
#include "economy/contracts/i_wallet.h"
#include "economy/contracts/money.h"
#include "engine/log/log.h"
#include "persistence/contracts/god_asset.h"

namespace Bowfolk {

namespace {

// Adds the part of `price` the wallet cannot pay, in `type`; returns what it added.
int64_t AddMissing(Thornvale::Wallet::IWallet& wallet, const Thornvale::Wallet::ICurrencyType* type,
                   int32_t price) {
    if (!type || price <= 0) return 0;
    const Thornvale::Wallet::Money cost(*type, price);
    if (wallet.CanSpent(cost)) return 0;
    const int64_t missing = std::clamp<int64_t>(int64_t{price} - wallet.GetAmountOf(*type).Value(), 0,
                                                std::numeric_limits<int32_t>::max());
    if (missing > 0) wallet.Add(Thornvale::Wallet::Money(*type, static_cast<int32_t>(missing)));
    return missing;
}

}  // namespace

GodsTutorialTopUp TopUpFirstPerkPrice(const Thornvale::Bowfolk::GodAsset& god,
                                      Thornvale::Wallet::IWallet& wallet, const GodCurrencies& currencies) {
    GodsTutorialTopUp added;
    const auto price = god.PerkLevelingTable ? god.PerkLevelingTable->GetPriceForLevel(1) : std::nullopt;
    if (!price) {
        Engine::Log::Warning(
            "[GodsTutorial] God '{}' has no price for its first perk level; nothing is added", god.Name);
        return added;
    }
    // Each part of the price in its own currency: the written make-up adds gems against whatever
    // the table's currency is, which buys nothing when the god is paid in gold.
    added.currency = AddMissing(wallet, currencies.CurrencyOf(god), price->Currency);
    added.tokens = AddMissing(wallet, currencies.TokenOf(god), price->Token);
    return added;
}

}  // namespace Bowfolk
