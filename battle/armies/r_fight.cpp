/*
 * Runs a fight between two sides of navigation proxies. Setup fills both lists from the armies'
 * groups; FightRoutine then tests the sides for defeat once a frame and otherwise gives idle
 * proxies a target. Setup has to come first, because two unfilled sides would end the fight at
 * once.
 */
#include "battle/armies/r_fight.h"

#include "battle/armies/army_info.h"
#include "battle/armies/battle_army.h"
#include "battle/armies/battle_group.h"
#include "battle/armies/nav_mesh_service.h"
#include "battle/armies/nav_mesh_warrior.h"
#include "battle/units/warrior.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"

namespace Bowfolk {

// A side is dead when no Ref leads to a living proxy, so an empty side counts as dead too.
bool FightArmyInfo::IsDead() const {
    for (const Engine::Ref<NavMeshWarrior>& ref : Units)
        if (const NavMeshWarrior* proxy = ref.Get(); proxy && !proxy->IsDead()) return false;
    return true;
}

void RFight::Inject(Engine::Injector& injector) {
    if (auto service = injector.TryGet<NavMeshService>()) navMeshService_ = service.get();
}

FightArmyInfo RFight::GetArmyInfo(const Armies::ArmyInfo& army) {
    FightArmyInfo info;
    NavMeshService* service = navMeshService_.Get();
    if (!service || !army.Army) return info;
    for (const auto& group : army.Army->Groups())
        for (Warrior* warrior : group->Units())
            if (NavMeshWarrior* proxy = service->CreateNavMeshWarrior(warrior))
                info.Units.emplace_back(proxy);
    return info;
}

void RFight::Setup(const Armies::ArmyInfo& army, const Armies::ArmyInfo& enemyArmy) {
    armyInfo_ = GetArmyInfo(army);
    enemyArmyInfo_ = GetArmyInfo(enemyArmy);
}

Engine::Routine RFight::FightRoutine() {
    for (;;) {
        if (armyInfo_.IsDead() || enemyArmyInfo_.IsDead()) {
            ClearUnits();
            co_return;
        }
        TryFindEnemies();
        co_await Engine::NextFrame{};
    }
}

// The best distance means nothing until a first enemy is found, hence the null test beside the
// comparison. Living enemies at 7, 4 and 4 give the second one; no living enemy gives null.
NavMeshWarrior* RFight::FindNearest(const NavMeshWarrior& proxy, const FightArmyInfo& enemies) {
    NavMeshWarrior* nearest = nullptr;
    float best = 0.0f;
    const Engine::Vector3 from = proxy.transform().position();
    for (const Engine::Ref<NavMeshWarrior>& ref : enemies.Units) {
        NavMeshWarrior* enemy = ref.Get();
        if (!enemy || enemy->IsDead()) continue;
        const float d = Engine::Vector3::Distance(from, enemy->transform().position());
        // Strictly nearer only: on equal distance the earlier enemy stays.
        if (!nearest || d < best) {
            nearest = enemy;
            best = d;
        }
    }
    return nearest;
}

void RFight::TryFindEnemies(FightArmyInfo& side, const FightArmyInfo& enemies) {
    for (const Engine::Ref<NavMeshWarrior>& ref : side.Units) {
        NavMeshWarrior* proxy = ref.Get();
        // A proxy in a fight keeps its opponent, while a chasing one picks again each frame and
        // may switch to an enemy that has come nearer.
        if (!proxy || proxy->IsFighting() || proxy->IsDead()) continue;
        if (NavMeshWarrior* enemy = FindNearest(*proxy, enemies)) proxy->SetTarget(*enemy);
    }
}

void RFight::TryFindEnemies() {
    TryFindEnemies(armyInfo_, enemyArmyInfo_);
    // Enemy state is read live, so this second pass already sees what the first one changed.
    TryFindEnemies(enemyArmyInfo_, armyInfo_);
}

void RFight::ClearUnits() {
    for (FightArmyInfo* side : {&armyInfo_, &enemyArmyInfo_}) {
        // The proxies' game objects are destroyed here, not the warriors they stood for.
        for (const Engine::Ref<NavMeshWarrior>& ref : side->Units)
            if (NavMeshWarrior* proxy = ref.Get()) proxy->world().Destroy(&proxy->gameObject());
        side->Units.clear();
    }
}

}  // namespace Bowfolk
