#pragma once
#include <memory>

#include "battle/armies/fight_army_info.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"

namespace Engine {
class Injector;
}

namespace Bowfolk::Armies {
struct ArmyInfo;
}

namespace Bowfolk {

class NavMeshService;
class NavMeshWarrior;

// One melee between two armies on the nav mesh: every warrior gets a proxy that chases the
// nearest living enemy and strikes within reach, until one side has no living warrior.
class RFight {
public:
    void Inject(Engine::Injector& injector);
    void UseNavMeshService(NavMeshService* service) { navMeshService_ = service; }

    // A proxy for every warrior of both armies, group by group.
    void Setup(const Armies::ArmyInfo& army, const Armies::ArmyInfo& enemyArmy);
    // Once a frame: idle warriors of both sides pick the nearest enemy; ends (destroying every
    // proxy) when a side is dead.
    Engine::Routine FightRoutine();

    const FightArmyInfo& armyInfo() const { return armyInfo_; }
    const FightArmyInfo& enemyArmyInfo() const { return enemyArmyInfo_; }
    // The nearest proxy among living enemies; the earlier one on equal distance.
    static NavMeshWarrior* FindNearest(const NavMeshWarrior& proxy, const FightArmyInfo& enemies);

private:
    FightArmyInfo GetArmyInfo(const Armies::ArmyInfo& army);
    void TryFindEnemies();
    static void TryFindEnemies(FightArmyInfo& side, const FightArmyInfo& enemies);
    void ClearUnits();

    Engine::Ref<NavMeshService> navMeshService_;
    FightArmyInfo armyInfo_;
    FightArmyInfo enemyArmyInfo_;
};

}  // namespace Bowfolk
