/*
 * Ties the start of a level to a fixed sequence of commands, so that the battle's opening screens
 * do not overlap.
 */
#include "meta/flow/level_start/level_start_bindings.h"

#include "framework/commands/bind_signal_command_to_binder.h"
#include "framework/game/level_signals.h"
#include "meta/flow/level_start/show_buffs_screen_command.h"
#include "meta/flow/level_start/show_hero_balloon_command.h"
#include "meta/flow/level_start/show_shoot_tutorials_command.h"
#include "meta/flow/level_start/wait_for_level_start_animation_command.h"

namespace Bowfolk::LevelFlow {

void BindLevelStartChain(Engine::DiContainer& container) {
    // Order matters: the tutorials come last because they play on the battle screen, which the
    // buffs screen would otherwise cover.
    Thornvale::Core::BindSignalToCommand<::Bowfolk::Signals::LevelStarted>(container)
        .To<WaitForLevelStartAnimationCommand>()
        .To<ShowBuffsScreenCommand>()
        .To<ShowHeroBalloonCommand>()
        .To<ShowShootTutorialsCommand>();
}

}  // namespace Bowfolk::LevelFlow
