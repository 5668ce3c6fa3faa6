#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/armies/battle_group_spawn_info.h"
#include "battle/units/spawn_group_info.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/fwd.h"
#include "engine/core/ref.h"
#include "engine/math/bounds.h"
#include "engine/math/vector3.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/routine.h"

namespace Engine {
class DiContainer;
class World;
}  // namespace Engine
namespace Thornvale::Bowfolk::Save {
class EconomySave;
}
namespace Thornvale::Utils {
class ICoroutineProvider;
}

namespace Bowfolk {

class AIBowfolkService;
class AIController;
class CameraController;
class Castle;
class PlayerGameplayData;
class Unit;
class UnitsBoostService;
class Warrior;
namespace Armies {
class BattleArmiesController;
class BattleArmy;
class BattleGroup;
}  // namespace Armies

// The player's ground army: builds its battle groups in a row from the castle's front edge out of
// the spawn list (or one group at a time from an ability during a battle), registers the army
// with the armies controller with its march target, runs its turn, keeps running health totals
// and a warrior count for the player's side, and destroys the army when it is rebuilt.
class PlayerArmyService {
public:
    static constexpr int32_t kTeam = 0;
    // The gap between the castle and the first group, and between two groups.
    static constexpr float kSpawnGroupXOffset = 2.5f;
    // Groups built in front of the castle stand on this z.
    static constexpr float kStartGroupZ = -2.0f;
    // The march ends this far short of the enemy's lower corner.
    static constexpr float kTargetPointXOffset = -2.0f;

    // What the service works with; outside a container (tests) any may be null.
    struct Services {
        Engine::World* world = nullptr;
        Engine::DiContainer* instantiator = nullptr;
        std::shared_ptr<UnitsBoostService> boosts;
        CameraController* camera = nullptr;
        std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy;
        std::shared_ptr<PlayerGameplayData> gameplayData;
        std::shared_ptr<Armies::BattleArmiesController> armiesController;
        AIController* aiController = nullptr;
        std::shared_ptr<AIBowfolkService> aiBowfolk;
        std::shared_ptr<Thornvale::Utils::ICoroutineProvider> coroutineProvider;
    };

    PlayerArmyService();
    // A running new-group routine stops with the service.
    ~PlayerArmyService();
    PlayerArmyService(const PlayerArmyService&) = delete;
    PlayerArmyService& operator=(const PlayerArmyService&) = delete;

    void Inject(Engine::Injector& injector);
    void Use(Services services);

    // The player's castle, the node the warriors go under and the camera's return point offset.
    void Setup(Castle* castle, Engine::Transform* unitsParent, const Engine::Vector3& castlePointOffset);
    // Builds the groups of ArmyInfo into a new army (direction +1).
    void CreateArmy();
    // Registers the army with the armies controller: it storms the enemy's archer units and
    // marches to 2 short of the enemy's lower corner in the gameplay data's steps and speed.
    void SetupArmy();
    // Starts (restarting a running one) the camera pass that adds one group at the army's front,
    // or makes the army of it when there is none.
    void AddBattleGroup(const Armies::SpawnGroupInfo& groupInfo);
    // The army part of the player's turn; ends with the armies controller's turn for team 0.
    Engine::Routine ArmyTurn();
    void EndGame();
    // Destroys every warrior and forgets the army; the totals drop to 0.
    void DestroyArmy();
    // God boosts and gear level anew on every warrior, then the health checkpoint.
    void UpdateArmyPower();
    void SetGear(int level);
    // MaxHealth = CurrentHealth.
    void UpdateStats();
    // Colliders on while it is not the player's turn, then every group's own turn set-up.
    void SetupForTurn(bool isOurTurn);
    // The mean position of every warrior of every group; zero without any.
    Engine::Vector3 GetCenterOfLivingUnits() const;

    // The army's composition; the god perks fill it, CreateArmy sorts it by group number.
    std::vector<BattleGroupSpawnInfo> ArmyInfo;
    float MaxHealth = 0.0f;
    float CurrentHealth = 0.0f;
    // Warriors set up since the army was last destroyed.
    int32_t TotalUnitCount = 0;
    bool HasArmy = false;
    Engine::Event<> OnAllArmyDie;
    Engine::Event<> OnArmyStateChanged;

    // The warriors that still exist, in the order they were made.
    std::vector<Unit*> ArmyUnits() const;
    std::vector<Unit*> GodArmyUnits() const;
    int32_t UnitCount() const { return static_cast<int32_t>(ArmyUnits().size()); }
    float Power() const;
    const std::shared_ptr<Armies::BattleArmy>& Army() const { return battleArmy_; }
    const std::vector<std::shared_ptr<Armies::BattleGroup>>& BattleGroups() const { return battleGroups_; }
    // Where the next ability group stands: 2.5 past the living army's front at its near z edge,
    // else in front of the castle.
    Engine::Vector3 NewGroupPosition() const;
    // The first group's place in front of the castle: 2.5 past its right edge at (castle y, -2).
    Engine::Vector3 StartGroupPosition() const;
    bool NewGroupRunning() const { return newGroupCoroutine_.IsRunning(); }

private:
    std::vector<std::shared_ptr<Armies::BattleGroup>> CreateBattleGroups();
    // One group from the ability's description at NewGroupPosition, joined to the army.
    void CreateNewGroup(const Armies::SpawnGroupInfo& groupInfo);
    Engine::Routine AddBattleGroupRoutine(Armies::SpawnGroupInfo groupInfo);
    // A warrior of the archetype at `position`, turned +90 degrees, under the units parent; null
    // (after one error line) when the template makes no warrior.
    Warrior* MakeWarrior(const UnitArchetype& archetype, const Engine::Vector3& position);
    // Boost, gear level, death and damage handlers, the counts and the totals.
    void SetupWarrior(Warrior& warrior);
    void OnWarriorDead(Unit* unit);
    void RemoveArmy();
    int GearLevel() const;
    Engine::Bounds CastleBounds() const;
    float CastleY() const;

    Services services_;
    Engine::Ref<Castle> castle_;
    Engine::Ref<Engine::Transform> unitsParent_;
    Engine::Vector3 castlePointOffset_;
    std::vector<Engine::Ref<Unit>> armyUnits_;
    std::vector<Engine::Ref<Unit>> godArmyUnits_;
    std::vector<std::shared_ptr<Armies::BattleGroup>> battleGroups_;
    std::shared_ptr<Armies::BattleArmy> battleArmy_;
    // The warriors' death and damage handlers; dropped with the army or the service.
    Engine::ConnectionSet warriorConnections_;
    Engine::Coroutine newGroupCoroutine_;
};

}  // namespace Bowfolk
