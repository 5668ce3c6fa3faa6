/*
 * Plays one team's army turn as a chain of coroutines: refresh the marches, then either fight the
 * other army and close ranks, or walk one step and perhaps storm the castle. The stages share the
 * map of army records by team, and a camera flag with two follow handles that they set and clear
 * around their waits. They hold records and armies by shared_ptr, so an army replaced or dropped
 * from the map during a wait stays valid. A team without a registered army has its turn end at
 * once.
 */
#include "battle/armies/battle_armies_controller.h"

#include <cmath>
#include <limits>
#include <vector>

#include "battle/armies/battle_army.h"
#include "battle/armies/nav_mesh_service.h"
#include "battle/armies/r_fight.h"
#include "battle/units/i_battle_camera.h"
#include "battle/units/unit.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "framework/services/i_coroutine_provider.h"

namespace Bowfolk::Armies {

BattleArmiesController::BattleArmiesController() = default;

BattleArmiesController::~BattleArmiesController() {
    // The follow routines reach this controller; they must not outlive it. They stop through their
    // handles, which outlive the routine host: at shutdown the host may already be gone.
    Engine::StopCoroutine(cameraRoutine_);
    Engine::StopCoroutine(groupUpRoutine_);
}

void BattleArmiesController::Inject(Engine::Injector& injector) {
    if (auto camera = injector.TryGet<IBattleCamera>()) camera_ = camera.get();
    coroutineProvider_ = injector.TryGet<Thornvale::Utils::ICoroutineProvider>();
    instantiator_ = &injector.container();
}

void BattleArmiesController::Use(IBattleCamera* camera,
                                 std::shared_ptr<Thornvale::Utils::ICoroutineProvider> coroutineProvider,
                                 Engine::DiContainer* instantiator, NavMeshService* navMeshService) {
    camera_ = camera;
    coroutineProvider_ = std::move(coroutineProvider);
    instantiator_ = instantiator;
    navMeshService_ = navMeshService;
}

// With 12 left and 3 steps the step is 4; after it, 8 left and 2 steps give 4 again, so an
// undisturbed march goes in equal strides.
float BattleArmiesController::StepDistanceOf(float remaining, int32_t stepsQuantity) {
    // No steps left: written out, so the march's IEEE results hold whatever the build flags.
    if (stepsQuantity == 0) {
        if (std::isnan(remaining) || remaining == 0.0f) return std::numeric_limits<float>::quiet_NaN();
        return std::copysign(std::numeric_limits<float>::infinity(), remaining);
    }
    return remaining / static_cast<float>(stepsQuantity);
}

void BattleArmiesController::AddArmyToBattle(int32_t team, std::shared_ptr<BattleArmy> army,
                                             const ArmyTargetInfo& targetInfo) {
    if (!army) return;
    auto info = std::make_shared<ArmyInfo>();
    info->Army = army;
    // Later edits to the caller's list do not reach this copy. A null list stays null, which
    // TakeTurnRoutine reads as never storming.
    if (targetInfo.EnemyCastleBowfolk)
        info->EnemyCastleBowfolk =
            std::make_shared<std::vector<Engine::Ref<Unit>>>(*targetInfo.EnemyCastleBowfolk);
    info->TargetPoint = targetInfo.TargetPoint;
    info->StepsQuantity = targetInfo.StepsQuantity;
    info->Speed = targetInfo.Speed;
    info->DirectionFactor = army->DirectionFactor();
    info->StepDistance = StepDistanceOf(info->TargetPoint.x - army->Position().x, info->StepsQuantity);
    armies_[team] = std::move(info);
}

void BattleArmiesController::UpdateEnemyCastleBowfolk(int32_t team, CastleUnits units) {
    const auto it = armies_.find(team);
    if (it != armies_.end()) it->second->EnemyCastleBowfolk = std::move(units);
}

ArmyInfo* BattleArmiesController::Info(int32_t team) {
    const auto it = armies_.find(team);
    return it == armies_.end() ? nullptr : it->second.get();
}

void BattleArmiesController::UpdateArmiesInfo() {
    std::vector<int32_t> dead;
    for (auto& [team, info] : armies_) {
        // The front is the box's leading edge in the direction of march: a centre at x 10 with
        // extents of 2 puts it at 12 for direction 1 and at 8 for -1.
        const Engine::Bounds bounds = info->Army->CalculateBounds();
        const float front =
            bounds.center().x + bounds.extents().x * static_cast<float>(info->DirectionFactor);
        info->StepDistance = StepDistanceOf(info->TargetPoint.x - front, info->StepsQuantity);
        // Erasing here would invalidate the iterator of the running loop, so dead teams are
        // collected and removed afterwards.
        if (!info->Army->IsAlive()) dead.push_back(team);
    }
    for (int32_t team : dead) armies_.erase(team);
}

std::shared_ptr<ArmyInfo> BattleArmiesController::CheckOnNeedFight(const ArmyInfo& current) const {
    if (armies_.size() < 2) return nullptr;
    for (const auto& [team, other] : armies_) {
        if (other.get() == &current) continue;
        // A step that is not a number meets the first other army; an infinite one meets any.
        if (std::isnan(current.StepDistance)) return other;
        if (std::isinf(current.StepDistance)) return other;
        // The gap runs between the stored front points, not between the boxes. A step of 4 starts
        // a fight at a gap of 7, since 8 > 7, but not at a gap of exactly 8.
        const float gap = std::fabs(current.Army->Position().x - other->Army->Position().x);
        if (std::fabs(2.0f * current.StepDistance) > gap) return other;
    }
    return nullptr;
}

Engine::Coroutine BattleArmiesController::StartRoutine(Engine::Routine routine) {
    if (!coroutineProvider_) return {};
    return coroutineProvider_->StartCoroutine(std::move(routine));
}

Engine::Routine BattleArmiesController::TakeTurnRoutine(int32_t team) {
    // Comes before the lookup, so that a dead army is dropped and takes no turn, and the fight
    // test and the march use a step measured from the present front.
    UpdateArmiesInfo();
    const auto it = armies_.find(team);
    if (it == armies_.end()) co_return;
    const std::shared_ptr<ArmyInfo> info = it->second;

    if (const std::shared_ptr<ArmyInfo> opponent = CheckOnNeedFight(*info)) {
        co_await FightRoutine(info, opponent);
        // Both answers are read before the first wait, so what happens while one army closes ranks
        // does not change whether the other does.
        const bool ownAlive = info->Army->IsAlive();
        const bool opponentAlive = opponent->Army->IsAlive();
        // The survivors close ranks. Both still standing means no melee could be fought (no nav
        // mesh, no proxies): then both do.
        if (ownAlive) co_await GroupUpRoutine(info);
        if (opponentAlive) co_await GroupUpRoutine(opponent);
        UpdateArmiesInfo();
        Engine::Log::Info("END FIGHT");
        co_return;
    }

    // The flag goes up before the routine starts, because CameraRoutine loops only while it is set
    // and would otherwise end at its first test.
    hasCamera_ = true;
    cameraRoutine_ = StartRoutine(CameraRoutine(info->Army));
    co_await MoveRoutine(info, info->StepDistance);
    if (coroutineProvider_) coroutineProvider_->StopCoroutine(cameraRoutine_);
    hasCamera_ = false;

    // MoveRoutine has already counted this step, so the last step of a march storms in the same
    // turn. Nothing in the turn raises the count again, so later turns without a fight storm too.
    if (info->StepsQuantity < 1 && info->EnemyCastleBowfolk) {
        // Copied because the list may be shared with the side that handed it over and could change
        // while the attack waits.
        const std::vector<Engine::Ref<Unit>> units = *info->EnemyCastleBowfolk;
        LookAtCastle(units);
        co_await info->Army->AttackCastleRoutine(units, info->DirectionFactor);
    }
    UpdateArmiesInfo();
}

// At x 0 with the target at 10, a step of 12 is cut to 10 and the count set to 0, then lowered to
// -1 after the walk. A step equal to the remaining distance is not cut; there the ordinary
// countdown from 1 to 0 marks the arrival.
Engine::Routine BattleArmiesController::MoveRoutine(std::shared_ptr<ArmyInfo> info, float step) {
    const Engine::Vector3 position = info->Army->Position();
    const float remaining = info->TargetPoint.x - position.x;
    // An infinite step is longer than any distance; one that is not a number lands on the target too.
    if (std::isnan(step) || std::fabs(step) > std::fabs(remaining)) {
        info->StepsQuantity = 0;
        step = remaining;
    }
    co_await info->Army->MoveRoutine({position.x + step, position.y, position.z}, info->Speed);
    --info->StepsQuantity;
}

void BattleArmiesController::SetupArmyOnFight(BattleArmy& army) {
    army.SetCollidersActive(true);
    army.SetShieldActive(false);
    army.SetShieldAccess(false);
    army.UnFreeze();
}

// Puts both armies into fighting state, sets their fronts around the middle and waits for the
// melee. Afterwards it gives back shield access, but neither raises the shields nor switches the
// colliders off.
Engine::Routine BattleArmiesController::FightRoutine(std::shared_ptr<ArmyInfo> own,
                                                     std::shared_ptr<ArmyInfo> opponent) {
    SetupArmyOnFight(*own->Army);
    SetupArmyOnFight(*opponent->Army);
    const Engine::Vector3 middle = (own->Army->Position() + opponent->Army->Position()) * 0.5f;
    hasCamera_ = true;
    cameraRoutine_ = StartRoutine(LookAtArmies(own->Army, opponent->Army, middle));
    // Each front is set one unit short of the middle on its own side: with the middle at x 10,
    // direction 1 gets 9 and direction -1 gets 11.
    own->Army->FastMoveTo(middle -
                          Engine::Vector3(1.0f, 0.0f, 0.0f) * static_cast<float>(own->DirectionFactor));
    opponent->Army->FastMoveTo(middle - Engine::Vector3(1.0f, 0.0f, 0.0f) *
                                            static_cast<float>(opponent->DirectionFactor));

    std::shared_ptr<RFight> fight =
        instantiator_ ? instantiator_->Instantiate<RFight>() : std::make_shared<RFight>();
    if (NavMeshService* service = navMeshService_.Get()) fight->UseNavMeshService(service);
    fight->Setup(*own, *opponent);
    co_await fight->FightRoutine();

    if (coroutineProvider_) coroutineProvider_->StopCoroutine(cameraRoutine_);
    hasCamera_ = false;
    own->Army->SetShieldAccess(true);
    opponent->Army->SetShieldAccess(true);
}

Engine::Routine BattleArmiesController::GroupUpRoutine(std::shared_ptr<ArmyInfo> info) {
    hasCamera_ = true;
    groupUpRoutine_ = StartRoutine(CameraRoutine(info->Army));
    // Merging comes first, so that the remaining groups are the ones that walk. The front is then
    // set to the edge of the present box, which shifts the anchors before GroupUp sends warriors
    // to the slots around them.
    info->Army->ResetFormation();
    const Engine::Bounds bounds = info->Army->CalculateBounds();
    info->Army->FastMoveTo(bounds.center() + bounds.extents() * static_cast<float>(info->DirectionFactor));
    co_await info->Army->GroupUp(info->Speed);
    if (coroutineProvider_) coroutineProvider_->StopCoroutine(groupUpRoutine_);
    hasCamera_ = false;
}

void BattleArmiesController::LookAt(const Engine::Bounds& bounds) {
    if (IBattleCamera* camera = camera_.Get()) camera->LookAt(bounds.center(), kCameraSmoothTime, bounds);
}

Engine::Routine BattleArmiesController::CameraRoutine(std::shared_ptr<BattleArmy> army) {
    while (hasCamera_) {
        LookAt(army->CalculateBounds());
        co_await Engine::WaitForFixedUpdate{};
    }
}

Engine::Routine BattleArmiesController::LookAtArmies(std::shared_ptr<BattleArmy> army,
                                                     std::shared_ptr<BattleArmy> enemyArmy,
                                                     Engine::Vector3 middle) {
    while (hasCamera_) {
        // Starting from the middle keeps it in view throughout. A dead army is left out because
        // its bounds are a zero box at the origin, which would stretch the view to there.
        Engine::Bounds box(middle, Engine::Vector3::zero());
        if (army->IsAlive()) box.Encapsulate(army->CalculateBounds());
        if (enemyArmy->IsAlive()) box.Encapsulate(enemyArmy->CalculateBounds());
        LookAt(box);
        co_await Engine::WaitForFixedUpdate{};
    }
}

void BattleArmiesController::LookAtCastle(const std::vector<Engine::Ref<Unit>>& units) {
    std::vector<Unit*> present;
    for (const Engine::Ref<Unit>& ref : units)
        if (Unit* u = ref.Get()) present.push_back(u);
    if (present.empty()) return;
    Engine::Bounds box(present.front()->GetPosition(), Engine::Vector3::zero());
    for (Unit* u : present) box.Encapsulate(u->GetPosition());
    LookAt(box);
}

void BattleArmiesController::StopBattle() {
    if (!coroutineProvider_) return;
    coroutineProvider_->StopCoroutine(cameraRoutine_);
    coroutineProvider_->StopCoroutine(groupUpRoutine_);
}

}  // namespace Bowfolk::Armies
