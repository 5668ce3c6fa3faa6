#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "collection/gods/god_cards_offer.h"
#include "collection/gods/god_currencies.h"
#include "collection/gods/god_level_access.h"
#include "engine/core/event.h"
#include "persistence/contracts/god_asset.h"

namespace Engine {
class Random;
}
namespace Thornvale::Wallet {
class IWallet;
}
namespace Thornvale::Bowfolk {
class BalanceConfig;
}
namespace Thornvale::Bowfolk::Save {
class ProposalsSave;
}

namespace Bowfolk {

class GodPerkAccess;

// God cards (tokens) for gems, for a shop purchase or, spread over random gods, for a rewarded
// action. Each granted claim moves the saved claim index on by one, and the batch size follows
// the offer multiplier at that index times the god's next price in tokens.
class GodCardsOfferService {
public:
    // The chance that a random card goes to the god the offer was opened for.
    static constexpr float SelectedGodWeight = 0.6666667f;

    GodCardsOfferService(std::shared_ptr<Thornvale::Bowfolk::BalanceConfig> balance,
                         std::shared_ptr<GodPerkAccess> perks,
                         std::shared_ptr<Thornvale::Bowfolk::Save::ProposalsSave> proposals,
                         std::shared_ptr<Thornvale::Wallet::IWallet> wallet,
                         std::shared_ptr<GodsCollectionInstance> gods,
                         std::shared_ptr<const GodCurrencies> currencies,
                         std::shared_ptr<Engine::Random> random);

    GodCardsOffer GetOffer(const Thornvale::Bowfolk::GodAsset* god) const;
    // The cards count of the god paid in this token type; 0 when there is none.
    int32_t GetCardsCount(const std::string& tokenType) const;

    // Grants that god's cards count for free (a shop purchase paid for it).
    bool ClaimSelected(const std::string& tokenType, GodCardsOfferResult& result);
    bool ClaimSelected(const std::string& tokenType);
    // Pays the offer's gems and grants its cards to the god, in one wallet step.
    bool TryBuySelected(const Thornvale::Bowfolk::GodAsset* god, const GodCardsOffer& offer,
                        GodCardsOfferResult& result);
    // Whether ClaimRandom would grant: ask before the rewarded action, so no advertisement or skip
    // currency is spent on an offer that would then be refused.
    bool CanClaimRandom(const Thornvale::Bowfolk::GodAsset* selectedGod, const GodCardsOffer& offer) const;
    // Grants the offer's cards one by one to random gods (the selected one two times in three).
    bool ClaimRandom(const Thornvale::Bowfolk::GodAsset* selectedGod, const GodCardsOffer& offer,
                     GodCardsOfferResult& result);

    // Raised whenever the claim index moves on.
    Engine::Event<>& OfferAdvanced() { return offerAdvanced_; }

    float GetCurrentMultiplier() const;
    int32_t GetCardsCount(const Thornvale::Bowfolk::GodAsset* god) const;
    // The first god paid in this token type (exact name); null with an error line.
    const Thornvale::Bowfolk::GodAsset* GetGodByTokenType(const std::string& tokenType) const;

private:
    bool GrantSelected(const Thornvale::Bowfolk::GodAsset* god, int32_t count);
    const Thornvale::Bowfolk::GodAsset* SelectRewardGod(const Thornvale::Bowfolk::GodAsset* selectedGod);
    void AdvanceOffer();

    std::shared_ptr<Thornvale::Bowfolk::BalanceConfig> balance_;
    std::shared_ptr<GodPerkAccess> perks_;
    std::shared_ptr<Thornvale::Bowfolk::Save::ProposalsSave> proposals_;
    std::shared_ptr<Thornvale::Wallet::IWallet> wallet_;
    std::shared_ptr<GodsCollectionInstance> gods_;
    std::shared_ptr<const GodCurrencies> currencies_;
    std::shared_ptr<Engine::Random> random_;
    Engine::Event<> offerAdvanced_;
};

// round(x) of a single-precision product, halves to the even neighbour, saturated to int.
int32_t RoundHalfToEven(float x);

}  // namespace Bowfolk
