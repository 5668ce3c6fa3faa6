#pragma once
#include <memory>

#include "engine/core/event.h"

namespace Bowfolk {

// The countdown of a hero sale as a hero card follows it: whether the sale still runs and the
// moment it ends.
class ISaleTimer {
public:
    virtual ~ISaleTimer() = default;
    virtual bool Active() const = 0;
    // Raised once, when the countdown reaches zero.
    virtual Engine::Event<>& OnTimeOver() = 0;
};

// Hands out the hero sale's countdown; the meta flow's saved timers provide it.
class IHeroSaleTimers {
public:
    virtual ~IHeroSaleTimers() = default;
    // The troll hero sale's countdown, started on first ask; null when no length is set for it.
    virtual std::shared_ptr<ISaleTimer> HeroSaleTimer() = 0;
};

}  // namespace Bowfolk
