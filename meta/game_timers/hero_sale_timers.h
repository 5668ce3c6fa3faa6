#pragma once
#include <memory>

#include "collection/contracts/i_hero_sale_timer.h"

namespace Engine {
class DiContainer;
}

namespace Bowfolk::GameTimers {

class GameTimersManager;

// The hero cards' view of the saved countdowns: the troll sale's timer behind the collection's
// sale timer contract.
class HeroSaleTimers final : public IHeroSaleTimers {
public:
    explicit HeroSaleTimers(std::shared_ptr<GameTimersManager> timers) : timers_(std::move(timers)) {}

    std::shared_ptr<ISaleTimer> HeroSaleTimer() override;

private:
    std::shared_ptr<GameTimersManager> timers_;
};

// One shared HeroSaleTimers under its contract, over the bound GameTimersManager.
void BindHeroSaleTimers(Engine::DiContainer& container);

}  // namespace Bowfolk::GameTimers
