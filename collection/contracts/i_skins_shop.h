#pragma once
#include <string_view>

#include "collection/contracts/skins/skins.h"
#include "engine/core/event.h"
#include "engine/routines/task.h"

namespace Bowfolk {

// Sells unlocked skins for a wallet currency or for rewarded ads. It only changes a skin's
// purchase state and announces it; the skins service equips and saves.
class ISkinsShop {
public:
    // The ad placement of every skin's rewarded ads.
    static constexpr std::string_view Placement = "skins_shop";

    virtual ~ISkinsShop() = default;
    // A purchase state changed (one more ad watched, a skin paid for) or the rewarded actions came
    // or went. Other wallet changes do not raise it: who shows the balance listens to the wallet.
    virtual Engine::Event<>& UpdatedEvent() = 0;
    virtual Engine::Event<>& AvailabilityUpdatedEvent() = 0;
    virtual Engine::Event<Skins::ISkin*, Skins::SkinBuySource>& BoughtEvent() = 0;

    // Whether a buy attempt could succeed now; changes nothing.
    virtual bool CanBuy(const Skins::ISkin& skin) const = 0;
    // One buy attempt: a currency price pays at once; an ads price watches one ad (or spends one
    // Davizer) and buys when the count reaches the price. True when the skin was bought.
    virtual Engine::Task<bool> TryBuy(std::shared_ptr<Skins::ISkin> skin, Skins::SkinBuySource source) = 0;
};

}  // namespace Bowfolk
