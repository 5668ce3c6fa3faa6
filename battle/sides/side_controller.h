#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/di/fwd.h"
#include "persistence/game_configs/level_template.h"

namespace Bowfolk {

class IBattleLevel;
class LevelContent;
class Unit;

// Base of both battle sides and the turn handshake between them and the level: the level starts a
// side's turn, the side acts in its own routines and signals when it is finished, and the level
// then passes play across. A side that can no longer fight signals its defeat instead.
class SideController : public Engine::Component {
public:
    using LevelTemplate = Levels::Configs::LevelTemplate;

    // Fired from StartTurn after the side has readied its objects.
    Engine::Event<> OnTurn;
    // Fired from BeginTurn, when the side may act (for the player: aiming opens).
    Engine::Event<> OnTurnBegin;
    Engine::Event<> OnTurnEnd;
    Engine::Event<> OnLose;

    void Inject(Engine::Injector& injector) override;

    // Keeps the level's template.
    virtual void SetupController(const LevelTemplate& levelTemplate);
    // Flags the turn as running, readies the side's objects and fires OnTurn.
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
    IBattleLevel* level() const;

protected:
    SideController() = default;

    Engine::Ref<IBattleLevel> level_;
    // The scene's container: instances made through it have their components injected.
    Engine::DiContainer* instantiator_ = nullptr;
    Engine::Ref<LevelContent> content_;
    LevelTemplate levelTemplate_;
    bool turnInProgress_ = false;
    int sideTeam_ = 0;
};

}  // namespace Bowfolk
