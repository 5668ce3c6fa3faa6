#pragma once
#include <vector>

namespace Bowfolk::Armies {
struct SpawnGroupInfo;
}

namespace Bowfolk {

class IBarrageShooter;
class Unit;

// The player's side as the abilities act on it: the meteor strike holds its turn, the army
// ability adds a group to its army and the doubling arrows gather the volley's shooters again.
// The PlayerController implements it; the battle's ability context hands it over.
class IAbilitySide {
public:
    virtual ~IAbilitySide() = default;
    virtual void StopTurn() = 0;
    virtual void ContinueTurn() = 0;
    virtual std::vector<IBarrageShooter*> CollectShooters() = 0;
    // False while the side has no army service to take a group.
    virtual bool HasArmyService() const = 0;
    virtual void AddBattleGroup(const Armies::SpawnGroupInfo& groupInfo) = 0;
};

// The player's archers as the arrow abilities load them. The PlayerBowfolkService implements it.
class IAbilityArchers {
public:
    virtual ~IAbilityArchers() = default;
    virtual std::vector<Unit*> ActiveUnits() const = 0;
    // Puts each archer's current arrow in its hands again.
    virtual void ChangeArrows() = 0;
};

}  // namespace Bowfolk
