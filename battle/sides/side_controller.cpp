/*
 * Holds the turn flag, level template and events common to the battle sides. StartTurn and EndTurn
 * set the flag, call the SetupObjectsForTurn hook and then notify listeners; BeginTurn and Lose
 * only raise their events.
 */
#include "battle/sides/side_controller.h"

#include "battle/scene/level_content.h"
#include "battle/units/i_battle_level.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"

namespace Bowfolk {

void SideController::Inject(Engine::Injector& injector) {
    if (auto level = injector.TryGet<IBattleLevel>()) level_ = level.get();
    instantiator_ = &injector.container();
}

void SideController::SetupController(const LevelTemplate& levelTemplate) {
    levelTemplate_ = levelTemplate;
}

void SideController::StartTurn() {
    turnInProgress_ = true;
    SetupObjectsForTurn(true);
    OnTurn.Invoke();
}

void SideController::EndTurn() {
    turnInProgress_ = false;
    // The flag is already cleared here, so the hook and OnTurnEnd listeners see TurnInProgress()
    // as false.
    SetupObjectsForTurn(false);
    OnTurnEnd.Invoke();
}

void SideController::SetupObjectsForTurn(bool /*turn*/) {}

void SideController::BeginTurn() {
    OnTurnBegin.Invoke();
}

void SideController::Lose() {
    OnLose.Invoke();
}

LevelContent* SideController::Content() const {
    return content_.Get();
}

IBattleLevel* SideController::level() const {
    return level_.Get();
}

}  // namespace Bowfolk
