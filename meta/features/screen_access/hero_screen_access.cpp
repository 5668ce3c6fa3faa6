/*
 * Adds a second way in to the level rule of ScreenAccess, owning enough heroes, and listens for
 * recruits while enabled. Its overrides also call the base versions, which fetch the config and
 * levels and keep the status subscription.
 */
#include "meta/features/screen_access/hero_screen_access.h"

#include "collection/contracts/i_hero_manager.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "framework/commands/provider.h"
#include "framework/game/progression_signals.h"
#include "persistence/configs/features_config.h"

namespace Thornvale::Bowfolk::UI {

void HeroScreenAccess::Inject(Engine::Injector& injector) {
    ScreenAccess::Inject(injector);
    heroManagers_ = injector.TryGet<Core::IProvider<::Bowfolk::IHeroManager>>();
    signalBus_ = injector.TryGet<Engine::SignalBus>();
}

int32_t HeroScreenAccess::LevelToUnlock() const {
    return Config().HeroesUnlockAtLevel;
}

bool HeroScreenAccess::IsUnlocked() const {
    if (ScreenAccess::IsUnlocked()) return true;
    // With no hero manager at hand only the level rule counts; otherwise, with HeroCountToUnlock
    // at 3, the third hero opens the screen at any level.
    const ::Bowfolk::IHeroManager* heroes = heroManagers_ ? heroManagers_->instance() : nullptr;
    return heroes && heroes->HeroCount() >= Config().HeroCountToUnlock;
}

void HeroScreenAccess::OnEnable() {
    ScreenAccess::OnEnable();
    if (signalBus_)
        recruited_ =
            signalBus_->Subscribe<::Bowfolk::Signals::RecruitedNewHero>([this] { RecruitedNewHero(); });
}

void HeroScreenAccess::OnDisable() {
    recruited_.Disconnect();
    ScreenAccess::OnDisable();
}

}  // namespace Thornvale::Bowfolk::UI
