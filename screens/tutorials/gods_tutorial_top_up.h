#pragma once
#include <cstdint>

namespace Thornvale::Bowfolk {
struct GodAsset;
}
namespace Thornvale::Wallet {
class IWallet;
}

namespace Bowfolk {

class GodCurrencies;

// What the gods tutorial's make-up added, in the god's price currency and in its tokens.
struct GodsTutorialTopUp {
    int64_t currency = 0;
    int64_t tokens = 0;
};

// Lets the player pay the god's first perk level: adds what the wallet lacks of each part of its
// price, each in that part's own currency, and never takes anything away.
GodsTutorialTopUp TopUpFirstPerkPrice(const Thornvale::Bowfolk::GodAsset& god,
                                      Thornvale::Wallet::IWallet& wallet, const GodCurrencies& currencies);

}  // namespace Bowfolk
