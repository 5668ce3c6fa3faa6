#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/bounds.h"
#include "engine/math/vector3.h"
#include "engine/routines/routine.h"

namespace Bowfolk {
class Unit;
}

namespace Bowfolk::Armies {

class BattleGroup;

// One side's ground army: its battle groups in order, which march, close ranks and storm the
// opposing castle together; it keeps its front point, its direction of march and its lead group.
class BattleArmy {
public:
    BattleArmy();
    ~BattleArmy();
    BattleArmy(const BattleArmy&) = delete;
    BattleArmy& operator=(const BattleArmy&) = delete;

    void Setup(std::vector<std::shared_ptr<BattleGroup>> groups, int32_t directionFactor);
    void AddGroup(std::shared_ptr<BattleGroup> group);
    void GroupDead(BattleGroup* group);
    // The box around every living group; a zero box at the origin without one.
    Engine::Bounds CalculateBounds() const;
    // Bookkeeping only: every anchor moves along x with the front; no warrior moves.
    void FastMoveTo(const Engine::Vector3& target);
    // Every group steps by target.x - Position.x; ends when no group is moving.
    Engine::Routine MoveRoutine(Engine::Vector3 target, float speed);
    Engine::Routine GroupUp(float speed);
    // Groups at or below their minimum size merge into the first other group of their archetype.
    void ResetFormation();
    Engine::Routine AttackCastleRoutine(std::vector<Engine::Ref<Unit>> enemyCastleBowfolk,
                                        int32_t directionFactor);
    static bool CastleIsDead(const std::vector<Engine::Ref<Unit>>& units);

    void SetCollidersActive(bool active);
    void SetShieldActive(bool active);
    void SetShieldAccess(bool access);
    void UnFreeze();
    void SetupForTurn(bool turn);

    int32_t DirectionFactor() const { return directionFactor_; }
    const Engine::Vector3& Position() const { return position_; }
    const std::vector<std::shared_ptr<BattleGroup>>& Groups() const { return groups_; }
    BattleGroup* ForwardGroup() const { return forwardGroup_.get(); }
    bool IsAlive() const;

    Engine::Event<> OnArmyChanged;

private:
    void SetupGroup(const std::shared_ptr<BattleGroup>& group);
    void UpdatePositionFromBounds();
    std::shared_ptr<BattleGroup> FindForwardGroup() const;

    int32_t directionFactor_ = 1;
    Engine::Vector3 position_;
    std::vector<std::shared_ptr<BattleGroup>> groups_;
    std::shared_ptr<BattleGroup> forwardGroup_;
    Engine::ConnectionSet groupDeaths_;
};

// The player's army as a type of its own; it adds nothing.
class PlayerArmy {};

}  // namespace Bowfolk::Armies
