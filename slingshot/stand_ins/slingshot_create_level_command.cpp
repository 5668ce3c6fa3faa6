/*
 * Builds the current level's area through the scene's level area parent. Injection stores the
 * provider of the parent and the level number source; Execute asks both at run time and reports
 * either failure by throwing.
 */
#include "slingshot/stand_ins/slingshot_create_level_command.h"

#include <stdexcept>

#include "engine/di/injector.h"
#include "framework/commands/provider.h"
#include "slingshot/contracts/i_slingshot_level_area_parent.h"
#include "slingshot/contracts/i_slingshot_level_provider.h"

namespace SlingshotGame {

void SlingshotCreateLevelCommand::Inject(Engine::Injector& injector) {
    LevelParent_ = injector.TryGet<Thornvale::Core::IProvider<ISlingshotLevelAreaParent>>();
    LevelProvider_ = injector.TryGet<ISlingshotLevelProvider>();
}

void SlingshotCreateLevelCommand::Execute() {
    // Asked for when the command runs, so a parent that the provider gains after injection is
    // still found.
    ISlingshotLevelAreaParent* parent = LevelParent_ ? LevelParent_->instance() : nullptr;
    // Thrown so the sequence ends with the error logged (the chain's way to stop).
    if (!parent) throw std::runtime_error("the scene has no level area parent; no level is built");
    // Without a level provider the command falls back to level 1 and does not fail; only the
    // parent is indispensable.
    const int levelNumber = LevelProvider_ ? LevelProvider_->CurrentLevelNumber() : 1;
    // A false result is turned into an exception too, so a failed build stops the chain just as a
    // missing parent does.
    if (!parent->CreateLevel(levelNumber)) throw std::runtime_error("the level area could not be built");
}

}  // namespace SlingshotGame
