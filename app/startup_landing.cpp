/*
 * Finds out where a starting game first waits for the player, by hearing every signal the
 * container's bus fires. Watch plants the listener through a binding, Attach subscribes and sorts
 * the signals by type, and the first landing signal goes to Land, which records place and frame
 * and ends the listening. A flag kept between signals tells a level that started before it was
 * ready, a battle, from one that did not, a menu.
 */
#include "app/startup_landing.h"

#include <fmt/format.h>

#include <typeindex>

#include "battle/level/level_service.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "framework/game/level_signals.h"
#include "meta/force_update/force_update_signals.h"

namespace Bowfolk {

namespace {
struct LandingWatch {};
}  // namespace

void StartupLanding::Watch(Engine::DiContainer& container) {
    // NonLazy makes the container run this factory though nothing asks for a LandingWatch; the
    // factory captures this object, which must still exist then.
    container.Bind<LandingWatch>()
        .FromMethod([this](Engine::Injector& injector) {
            Attach(injector.container());
            return LandingWatch{};
        })
        .AsSingle()
        .NonLazy();
}

void StartupLanding::Attach(Engine::DiContainer& container) {
    levels_ = container.TryResolve<LevelService>();
    // By the type of every fire: the update prompt's signal is declared only once the modules
    // are installed, well after the bus starts.
    fired_ = container.signalBus().signalFired().Subscribe([this](std::type_index signal) {
        if (landed()) return;
        const LevelInfo level = levels_ ? levels_->GetCurrentLevelInfo(0.0f) : LevelInfo{};
        if (signal == typeid(Signals::LevelStarted)) {
            levelStarted_ = true;
        } else if (signal == typeid(Signals::LevelReadyToStart)) {
            Land(fmt::format("the {} of level {}", levelStarted_ ? "battle" : "menu", level.levelNumber));
        } else if (signal == typeid(Signals::IslandReadyToStart)) {
            Land(fmt::format("the islands map of land {}", level.locationNumber));
        } else if (signal == typeid(Thornvale::ForceUpdate::Flow::ShowForceUpdateWindow)) {
            Land("the update prompt");
        }
    });
}

void StartupLanding::Land(std::string where) {
    where_ = std::move(where);
    landedFrame_ = world_->time().frameCount();
    fired_.Disconnect();
}

}  // namespace Bowfolk
