/*
 * Presents the troll sale's countdown as an ISaleTimer. HeroSaleTimer asks the manager for the
 * timer and wraps it in a new GameSaleTimer; the wrappers forward to the same GameTimer, so they
 * share its state and its time-over event.
 */
#include "meta/game_timers/hero_sale_timers.h"

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "meta/game_timers/game_timers_manager.h"

namespace Bowfolk {

namespace {

// Keeps the game timer alive for as long as a card follows it.
class GameSaleTimer final : public ISaleTimer {
public:
    // `timer` must not be null, since the methods use it unchecked; HeroSaleTimer tests it first.
    explicit GameSaleTimer(std::shared_ptr<GameTimer> timer) : timer_(std::move(timer)) {}
    bool Active() const override { return timer_->Active(); }
    Engine::Event<>& OnTimeOver() override { return timer_->OnTimeOver(); }

private:
    std::shared_ptr<GameTimer> timer_;
};

}  // namespace

std::shared_ptr<ISaleTimer> HeroSaleTimers::HeroSaleTimer() {
    const std::shared_ptr<GameTimersManager> timers = timers_.lock();
    if (!timers) return nullptr;
    // Not a plain read: if the sale has never started, this call starts and records it.
    std::shared_ptr<GameTimer> timer = timers->GetTimer(TimerId::TrollSale);
    if (!timer) return nullptr;
    return std::make_shared<GameSaleTimer>(std::move(timer));
}

void BindHeroSaleTimers(Engine::DiContainer& container) {
    container.Bind<IHeroSaleTimers>()
        .FromMethod([](Engine::Injector& injector) -> std::shared_ptr<IHeroSaleTimers> {
            // Without a manager the object still exists, and its HeroSaleTimer returns null.
            return std::make_shared<HeroSaleTimers>(injector.TryGet<GameTimersManager>());
        })
        .AsSingle();
}

}  // namespace Bowfolk
