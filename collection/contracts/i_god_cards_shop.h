#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/event.h"

namespace Bowfolk {

// What the shop's god cards packs need of the gods: how many cards a pack of a god's tokens
// holds, the free claim a paid pack makes, and the popup that shows what was claimed. The gods
// implement it; the shop sees only this.
class IGodCardsShop {
public:
    // Cards granted by one claim, by token currency name; empty when nothing was granted.
    struct Claim {
        std::map<std::string, int32_t> Cards;
        bool IsSuccess() const { return !Cards.empty(); }
    };

    virtual ~IGodCardsShop() = default;
    // Whether a god is paid in this token type.
    virtual bool HasGodFor(const std::string& tokenType) const = 0;
    // The cards one pack of that god's tokens gives now; 0 without such a god.
    virtual int32_t CardsCountFor(const std::string& tokenType) const = 0;
    // Grants that pack for free (the shop took the payment); false, with `claim` empty, when
    // nothing could be granted.
    virtual bool ClaimSelected(const std::string& tokenType, Claim& claim) = 0;
    // Raised whenever a claim changes the next pack's size.
    virtual Engine::Event<>& OfferAdvanced() = 0;
    // Opens the claim's result popup over the current screen, without waiting for it.
    virtual void ShowClaimResult(const Claim& claim) = 0;
};

}  // namespace Bowfolk
