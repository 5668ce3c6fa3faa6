#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace Bowfolk {

// One god cards offer as shown: how many cards it gives and its gem price.
struct GodCardsOffer {
    int32_t CardsCount = 0;
    int32_t GemsPrice = 0;
};

// What a claimed offer gave: cards (god tokens) by token currency name.
struct GodCardsOfferResult {
    std::map<std::string, int32_t> Cards;

    static GodCardsOfferResult Empty() { return {}; }
    bool IsSuccess() const { return !Cards.empty(); }
    int32_t GetCardsCount(const std::string& tokenType) const {
        const auto it = Cards.find(tokenType);
        return it == Cards.end() ? 0 : it->second;
    }
};

}  // namespace Bowfolk
