#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/di/fwd.h"
#include "persistence/game_configs/level_template.h"

namespace Bowfolk {

class Level;
class LevelContent;
class Unit;

// One side of a battle, the player's or the enemy's: the turn protocol the level drives. The
// level calls StartTurn, the side plays its turn in its own routines and reports the end with
// OnTurnEnd, on which the level hands the turn to the other side; OnLose says it has nothing left
// to fight with.
class SideController : public Engine::Component {
public:
    using LevelTemplate = Levels::Configs::LevelTemplate;

    // Raised by StartTurn once the side's objects are set up for its turn.
    Engine::Event<> OnTurn;
    // Raised by BeginTurn: the side begins to act (for the player, aiming may begin).
    Engine::Event<> OnTurnBegin;
    Engine::Event<> OnTurnEnd;
    Engine::Event<> OnLose;

    void Inject(Engine::Injector& injector) override;

    // Keeps the level's template.
    virtual void SetupController(const LevelTemplate& levelTemplate);
    // Marks the turn in progress, sets the side's objects up for it and raises OnTurn.
    virtual void StartTurn();
    // Clears the turn, restores the side's objects and raises OnTurnEnd.
    virtual void EndTurn();
    // Makes the side's castle and units ignore its own projectiles while `turn` holds; nothing here.
    virtual void SetupObjectsForTurn(bool turn);
    // A new list of the side's units.
    virtual std::vector<Unit*> GetUnits() = 0;
    // Raises OnTurnBegin.
    virtual void BeginTurn();
    // Raises OnLose.
    void Lose();

    LevelContent* Content() const;
    const LevelTemplate& levelTemplate() const { return levelTemplate_; }
    bool TurnInProgress() const { return turnInProgress_; }
    int SideTeam() const { return sideTeam_; }
    Level* level() const;

protected:
    SideController() = default;

    Engine::Ref<Level> level_;
    // The scene's container: instances made through it have their components injected.
    Engine::DiContainer* instantiator_ = nullptr;
    Engine::Ref<LevelContent> content_;
    LevelTemplate levelTemplate_;
    bool turnInProgress_ = false;
    int sideTeam_ = 0;
};

}  // namespace Bowfolk
