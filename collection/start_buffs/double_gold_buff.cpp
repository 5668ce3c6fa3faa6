/*
 * Doubles the kill reward of the enemies that two services hold at the moment Apply runs: the
 * enemy archers and the enemy army. Inject or UseEnemies supplies the services, and the base class
 * handles choosing and paying for the tile. Apply gathers both groups into one list, then doubles
 * through each unit's death tracker.
 */
#include "collection/start_buffs/double_gold_buff.h"

#include <vector>

#include "battle/sides/ai_army_service.h"
#include "battle/sides/ai_bowfolk_service.h"
#include "battle/units/archer.h"
#include "battle/units/unit.h"
#include "battle/units/unit_death_tracker.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "persistence/game_saves/game_save_components.h"

namespace Bowfolk::StartBuffs {

void DoubleGoldBuff::Inject(Engine::Injector& injector) {
    StartBuff::Inject(injector);
    archers_ = injector.TryGet<AIBowfolkService>();
    army_ = injector.TryGet<AIArmyService>();
}

void DoubleGoldBuff::UseEnemies(std::shared_ptr<AIBowfolkService> archers,
                                std::shared_ptr<AIArmyService> army) {
    archers_ = std::move(archers);
    army_ = std::move(army);
}

int32_t DoubleGoldBuff::FreeUses() const {
    return economy() ? economy()->DoubleGoldBuffCount() : 0;
}

void DoubleGoldBuff::SetFreeUses(int32_t count) {
    if (economy()) economy()->SetDoubleGoldBuffCount(count);
}

void DoubleGoldBuff::Apply() {
    if (!IsActive()) return;
    std::vector<Unit*> enemies;
    // Either service may be missing; the other group is still doubled.
    if (archers_)
        for (Archer* archer : archers_->Bowfolk()) enemies.push_back(archer);
    if (army_)
        for (Unit* unit : army_->GetUnits()) enemies.push_back(unit);
    int doubled = 0;
    // Null entries and units without a death tracker are skipped, so the logged number can be
    // lower than the number of enemies gathered.
    for (Unit* unit : enemies)
        if (unit)
            if (auto* tracker = unit->gameObject().GetComponent<UnitDeathTracker>()) {
                tracker->DoubleReward();
                ++doubled;
            }
    Engine::Log::Info("[DoubleGoldBuff] {} enemies pay twice their kill gold", doubled);
}

}  // namespace Bowfolk::StartBuffs
