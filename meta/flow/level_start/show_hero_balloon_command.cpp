#include "meta/flow/level_start/show_hero_balloon_command.h"

#include "collection/contracts/i_hero_manager.h"
#include "engine/di/injector.h"
#include "framework/commands/provider.h"

namespace Bowfolk::LevelFlow {

void ShowHeroBalloonCommand::Inject(Engine::Injector& injector) {
    heroManagers_ = injector.TryGet<Thornvale::Core::IProvider<::Bowfolk::IHeroManager>>();
}

void ShowHeroBalloonCommand::Execute() {
    ::Bowfolk::IHeroManager* heroes = heroManagers_ ? heroManagers_->instance() : nullptr;
    // A level without heroes (a scene still loading) has no balloon to wait for.
    if (!heroes) return;
    Lock();
    // The balloon may outlive this firing's sequence: its callback keeps the command alive.
    heroes->TryShowBallon([self = shared_from_this(), this] { Unlock(); });
}

}  // namespace Bowfolk::LevelFlow
