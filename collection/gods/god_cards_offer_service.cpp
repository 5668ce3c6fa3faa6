/*
 * Works out how many tokens a god's offer gives and credits them by three routes: free to one god,
 * for gems to one god, or card by card over random gods. A route that has changed the wallet ends
 * in AdvanceOffer, so the next count is worked out with the next claim index. The gem and random
 * routes grant the offer passed in without working it out again, so the numbers the caller holds
 * are the ones granted.
 */
#include "collection/gods/god_cards_offer_service.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "collection/gods/god_perk_access.h"
#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "economy/contracts/wallet_transaction.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "persistence/game_configs/balance_config.h"
#include "persistence/game_configs/god_assets_collection.h"
#include "persistence/game_saves/game_save_components.h"
#include "persistence/settings/settings_instance.h"

namespace Bowfolk {

using Thornvale::Bowfolk::GodAsset;
using Thornvale::Wallet::Money;

int32_t RoundHalfToEven(float x) {
    // NaN is not greater than 0, so it gives 0.
    if (!std::isfinite(x)) return x > 0 ? std::numeric_limits<int32_t>::max() : 0;
    // nearbyint rounds in the current mode, which the program never changes from to-nearest-even.
    const double rounded = std::nearbyint(static_cast<double>(x));
    // Casting a double outside the int32 range is undefined, so both ends are cut off first. The
    // compare is in double because a float cannot hold 2147483647 exactly.
    if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(rounded);
}

GodCardsOfferService::GodCardsOfferService(std::shared_ptr<Thornvale::Bowfolk::BalanceConfig> balance,
                                           std::shared_ptr<GodPerkAccess> perks,
                                           std::shared_ptr<Thornvale::Bowfolk::Save::ProposalsSave> proposals,
                                           std::shared_ptr<Thornvale::Wallet::IWallet> wallet,
                                           std::shared_ptr<GodsCollectionInstance> gods,
                                           std::shared_ptr<const GodCurrencies> currencies,
                                           std::shared_ptr<Engine::Random> random)
    : balance_(std::move(balance)),
      perks_(std::move(perks)),
      proposals_(std::move(proposals)),
      wallet_(std::move(wallet)),
      gods_(std::move(gods)),
      currencies_(std::move(currencies)),
      random_(random ? std::move(random) : std::make_shared<Engine::Random>(1)) {}

float GodCardsOfferService::GetCurrentMultiplier() const {
    if (!balance_ || balance_->GodsOfferValues.empty()) {
        Engine::Log::Error("[GodCardsOfferService] GodsOfferValues must contain at least one value.");
        return 1.0f;
    }
    const auto& values = balance_->GodsOfferValues;
    const int32_t claimIndex = proposals_ ? proposals_->GodCardsOfferClaimIndex() : 0;
    // Past the last value the offer stays on it: with 3 values, claim indexes 0, 1, 2 and 3 read
    // entries 0, 1, 2 and 2. A negative index is raised to 0 before the cast, which would turn it
    // into a huge number and so pick the last entry.
    const size_t index = std::min(static_cast<size_t>(std::max(claimIndex, 0)), values.size() - 1);
    return values[index] < 0.0f ? 0.0f : values[index];
}

int32_t GodCardsOfferService::GetCardsCount(const GodAsset* god) const {
    const auto price = perks_ ? perks_->GetCurrentUpgradePrice(god) : std::nullopt;
    // 0 means there is no offer, and the claims refuse a count below 1.
    if (!price) return 0;
    // A price of 5 tokens at multiplier 0.5 is 2.5 and rounds to 2. The floor of 1 keeps a priced
    // god's offer from being empty even at multiplier 0.
    return std::max(1, RoundHalfToEven(GetCurrentMultiplier() * static_cast<float>(price->Token)));
}

GodCardsOffer GodCardsOfferService::GetOffer(const GodAsset* god) const {
    return {GetCardsCount(god), std::max(0, balance_ ? balance_->GodsOfferGemsPrice : 0)};
}

const GodAsset* GodCardsOfferService::GetGodByTokenType(const std::string& tokenType) const {
    if (const auto collection = gods_ ? gods_->S() : nullptr)
        for (const GodAsset& god : collection->GodAssets())
            if (god.PerkLevelingTable && god.PerkLevelingTable->Prices &&
                god.PerkLevelingTable->Prices->TokenType == tokenType)
                return &god;
    Engine::Log::Error("[GodCardsOfferService] Could not find a god for token type '{}'.", tokenType);
    return nullptr;
}

int32_t GodCardsOfferService::GetCardsCount(const std::string& tokenType) const {
    const GodAsset* god = GetGodByTokenType(tokenType);
    return god ? GetCardsCount(god) : 0;
}

bool GodCardsOfferService::GrantSelected(const GodAsset* god, int32_t count) {
    if (count < 1 || !god || !wallet_) return false;
    const auto* token = currencies_ ? currencies_->TokenOf(*god) : nullptr;
    if (!token) return false;
    wallet_->Add(Money(*token, count));
    // Comes after the credit, as a refused grant must leave the claim index where it was.
    AdvanceOffer();
    return true;
}

void GodCardsOfferService::AdvanceOffer() {
    // Set before the event, so a listener that asks for the offer again gets the count for the new
    // index.
    if (proposals_) proposals_->SetGodCardsOfferClaimIndex(proposals_->GodCardsOfferClaimIndex() + 1);
    offerAdvanced_.Invoke();
}

bool GodCardsOfferService::ClaimSelected(const std::string& tokenType, GodCardsOfferResult& result) {
    result = GodCardsOfferResult::Empty();
    const GodAsset* god = GetGodByTokenType(tokenType);
    if (!god) return false;
    // Read before the grant, which moves the claim index and so can change the count.
    const int32_t count = GetCardsCount(god);
    if (!GrantSelected(god, count)) return false;
    result.Cards[tokenType] = count;
    return true;
}

bool GodCardsOfferService::ClaimSelected(const std::string& tokenType) {
    GodCardsOfferResult ignored;
    return ClaimSelected(tokenType, ignored);
}

bool GodCardsOfferService::TryBuySelected(const GodAsset* god, const GodCardsOffer& offer,
                                          GodCardsOfferResult& result) {
    result = GodCardsOfferResult::Empty();
    if (!god || offer.CardsCount < 1 || !wallet_) return false;
    const auto* token = currencies_ ? currencies_->TokenOf(*god) : nullptr;
    if (!token) return false;
    // The gems and the cards change in one wallet step.
    Thornvale::Wallet::WalletTransaction purchase(*wallet_);
    purchase.Spend(Money(Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::Gem>(), offer.GemsPrice))
        .Add(Money(*token, offer.CardsCount));
    // A failed commit ends here with the claim index unmoved and the result empty.
    if (!purchase.Commit()) return false;
    AdvanceOffer();
    // The table and its prices are there, since TokenOf returns null without them.
    result.Cards[god->PerkLevelingTable->Prices->TokenType] = offer.CardsCount;
    return true;
}

// Also guards ClaimRandom, whose later steps use wallet_, currencies_ and the selected god's token
// unchecked.
bool GodCardsOfferService::CanClaimRandom(const GodAsset* selectedGod, const GodCardsOffer& offer) const {
    return selectedGod && offer.CardsCount >= 1 && wallet_ && currencies_ &&
           currencies_->TokenOf(*selectedGod);
}

// Picks the god for one card. Other gods without a registered token are left out and
// CanClaimRandom has checked the selected one, so the caller may dereference TokenOf for the
// result.
const GodAsset* GodCardsOfferService::SelectRewardGod(const GodAsset* selectedGod) {
    std::vector<const GodAsset*> others;
    if (const auto collection = gods_ ? gods_->S() : nullptr)
        for (const GodAsset& god : collection->GodAssets())
            if (&god != selectedGod && currencies_->TokenOf(god)) others.push_back(&god);
    // With no other god to draw, the selected one gets every card. With two others, each has about
    // a one in six chance per card.
    if (others.empty() || random_->value() < SelectedGodWeight) return selectedGod;
    return others[static_cast<size_t>(random_->Range(0, static_cast<int>(others.size())))];
}

bool GodCardsOfferService::ClaimRandom(const GodAsset* selectedGod, const GodCardsOffer& offer,
                                       GodCardsOfferResult& result) {
    result = GodCardsOfferResult::Empty();
    if (!CanClaimRandom(selectedGod, offer)) return false;
    // Credited in collection order, one change per god, all in one wallet step.
    std::vector<std::pair<const GodAsset*, int32_t>> counts;
    // Each card is its own draw, so 5 cards may end as 3 for the selected god and 2 for another.
    for (int32_t card = 0; card < offer.CardsCount; ++card) {
        const GodAsset* god = SelectRewardGod(selectedGod);
        auto it =
            std::find_if(counts.begin(), counts.end(), [&](const auto& entry) { return entry.first == god; });
        if (it == counts.end())
            counts.emplace_back(god, 1);
        else
            ++it->second;
    }
    Thornvale::Wallet::WalletTransaction credit(*wallet_);
    for (const auto& [god, count] : counts) credit.Add(Money(*currencies_->TokenOf(*god), count));
    if (!credit.Commit()) return false;
    AdvanceOffer();
    // Added up with +=, so gods that name the same token type share one entry.
    for (const auto& [god, count] : counts) result.Cards[god->PerkLevelingTable->Prices->TokenType] += count;
    return true;
}

}  // namespace Bowfolk
