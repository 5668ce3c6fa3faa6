#pragma once
#include <memory>

#include "collection/contracts/i_hero_sale_timer.h"

namespace Engine {
class DiContainer;
}

namespace Bowfolk {

class GameTimersManager;

// The hero cards' view of the saved countdowns: the troll sale's timer behind the collection's
// sale timer contract.
class HeroSaleTimers final : public IHeroSaleTimers {
public:
    explicit HeroSaleTimers(const std::shared_ptr<GameTimersManager>& timers) : timers_(timers) {}

    std::shared_ptr<ISaleTimer> HeroSaleTimer() override;

private:
    // Weak: screens holding this may outlive the container, and the manager must go with it.
    std::weak_ptr<GameTimersManager> timers_;
};

// One shared HeroSaleTimers under its contract, over the bound GameTimersManager.
void BindHeroSaleTimers(Engine::DiContainer& container);

}  // namespace Bowfolk
