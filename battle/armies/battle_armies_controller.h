#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "battle/armies/army_info.h"
#include "engine/core/ref.h"
#include "engine/math/bounds.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/routine.h"

namespace Engine {
class DiContainer;
class Injector;
}  // namespace Engine
namespace Thornvale::Utils {
class ICoroutineProvider;
}
namespace Bowfolk {
class IBattleCamera;
class NavMeshService;
}  // namespace Bowfolk

namespace Bowfolk::Armies {

class BattleArmy;

// Runs the army part of a side's turn: that side's army marches one step towards the opposing
// castle, or fights the other army on the nav mesh until one is wiped out (the survivors then
// close ranks), or storms the opposing castle's units once the march has arrived. One per battle
// scene, serving both sides; each side registers its army under its team.
class BattleArmiesController {
public:
    static constexpr float kCameraSmoothTime = 0.15f;

    BattleArmiesController();
    ~BattleArmiesController();
    BattleArmiesController(const BattleArmiesController&) = delete;
    BattleArmiesController& operator=(const BattleArmiesController&) = delete;

    void Inject(Engine::Injector& injector);
    // Outside a container; any may be null (no camera follow; fights made without injection).
    void Use(IBattleCamera* camera, std::shared_ptr<Thornvale::Utils::ICoroutineProvider> coroutineProvider,
             Engine::DiContainer* instantiator, NavMeshService* navMeshService = nullptr);

    // Registers (or replaces) the team's army; its castle list is copied.
    void AddArmyToBattle(int32_t team, std::shared_ptr<BattleArmy> army, const ArmyTargetInfo& targetInfo);
    // The team's castle list becomes this very list; nothing for a team without an army.
    void UpdateEnemyCastleBowfolk(int32_t team, CastleUnits units);
    // The team's army turn: a fight, or a march step and, once arrived, the castle attack.
    Engine::Routine TakeTurnRoutine(int32_t team);
    // Stops the camera-follow routines only.
    void StopBattle();

    // The registered army of a team, or null.
    ArmyInfo* Info(int32_t team);
    size_t ArmyCount() const { return armies_.size(); }
    // Every army's next step from its front; drops the dead armies.
    void UpdateArmiesInfo();
    // The first other army closer than two of this army's steps (any when its step is not a number).
    std::shared_ptr<ArmyInfo> CheckOnNeedFight(const ArmyInfo& current) const;
    // The signed step that covers 1/steps of the way from front to target: infinite with the
    // remaining sign at 0 steps, not a number when also on the target.
    static float StepDistanceOf(float remaining, int32_t stepsQuantity);

private:
    Engine::Routine MoveRoutine(std::shared_ptr<ArmyInfo> info, float step);
    Engine::Routine FightRoutine(std::shared_ptr<ArmyInfo> own, std::shared_ptr<ArmyInfo> opponent);
    Engine::Routine GroupUpRoutine(std::shared_ptr<ArmyInfo> info);
    Engine::Routine CameraRoutine(std::shared_ptr<BattleArmy> army);
    Engine::Routine LookAtArmies(std::shared_ptr<BattleArmy> army, std::shared_ptr<BattleArmy> enemyArmy,
                                 Engine::Vector3 middle);
    void LookAtCastle(const std::vector<Engine::Ref<Unit>>& units);
    void LookAt(const Engine::Bounds& bounds);
    static void SetupArmyOnFight(BattleArmy& army);
    Engine::Coroutine StartRoutine(Engine::Routine routine);

    Engine::Ref<IBattleCamera> camera_;
    std::shared_ptr<Thornvale::Utils::ICoroutineProvider> coroutineProvider_;
    Engine::DiContainer* instantiator_ = nullptr;
    Engine::Ref<NavMeshService> navMeshService_;
    std::map<int32_t, std::shared_ptr<ArmyInfo>> armies_;
    bool hasCamera_ = false;
    Engine::Coroutine cameraRoutine_;
    Engine::Coroutine groupUpRoutine_;
};

}  // namespace Bowfolk::Armies
