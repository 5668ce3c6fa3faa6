#include "battle/sides/player_bowfolk_service.h"

#include <algorithm>

#include "battle/scene/castle_unit_spawner.h"
#include "battle/sides/castle.h"
#include "battle/units/unit.h"
#include "collection/contracts/replacement_unit.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "persistence/game_saves/game_save_components.h"

namespace Bowfolk {

void PlayerBowfolkService::Inject(Engine::Injector& injector) {
    if (auto spawner = injector.TryGet<CastleUnitSpawner>()) spawner_ = spawner.get();
    economy_ = injector.TryGet<Thornvale::Bowfolk::Save::EconomySave>();
}

void PlayerBowfolkService::Use(CastleUnitSpawner* spawner,
                               std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy) {
    spawner_ = spawner;
    economy_ = std::move(economy);
}

void PlayerBowfolkService::Setup(Castle* castle, Engine::Transform* unitsParent) {
    castle_ = castle;
    unitsParent_ = unitsParent;
}

std::vector<Unit*> PlayerBowfolkService::Bowfolk() const {
    std::vector<Unit*> units;
    for (const Engine::Ref<Unit>& unit : bowfolk_)
        if (Unit* u = unit.Get()) units.push_back(u);
    return units;
}

void PlayerBowfolkService::SpawnBowfolk(int unitsCount, const UnitArchetype* archetype) {
    // The old set goes first, whatever stands under the units' parent with it.
    if (Engine::Transform* parent = unitsParent_.Get()) {
        for (int i = parent->childCount() - 1; i >= 0; --i)
            Engine::Destroy(&parent->GetChild(i)->gameObject());
    } else if (CastleUnitSpawner* spawner = spawner_.Get()) {
        spawner->DestroyUnits(bowfolk_);
    }
    bowfolk_.clear();
    connections_.clear();
    bowfolkZonePositionIndex_ = 0;
    maxHealth_ = currentHealth_ = 0.0f;
    totalUnitCount_ = 0;

    CastleUnitSpawner* spawner = spawner_.Get();
    if (!spawner || unitsCount < 1) return;
    std::vector<Gods::Processors::ReplacementUnit> entries(static_cast<size_t>(unitsCount),
                                                           {archetype, 1, false, nullptr});
    std::vector<Unit*> units;
    const int used = spawner->SpawnUnits(entries, castle_.Get(), kTeam, units);
    if (used < 0) return;
    bowfolkZonePositionIndex_ = used;
    const int gearLevel = economy_ ? economy_->GearLevel() : 0;
    for (Unit* unit : units) {
        if (Engine::Transform* parent = unitsParent_.Get()) unit->transform().SetParent(parent, true);
        unit->ScaleByLevel(gearLevel);
        maxHealth_ += unit->Health();
        currentHealth_ += unit->Health();
        connections_.push_back(
            unit->OnDead().Subscribe([this, ref = Engine::Ref<Unit>(unit)] { OnUnitDead(ref.Get()); }));
        connections_.push_back(unit->OnDamageReserved().Subscribe([this](const DamageReserved& reserved) {
            currentHealth_ -= reserved.damage;
            onBowfolkStateChanged_.Invoke();
        }));
        unit->EnableCollider(false);
        bowfolk_.emplace_back(unit);
    }
    totalUnitCount_ = static_cast<int>(bowfolk_.size());
    onBowfolkStateChanged_.Invoke();
}

void PlayerBowfolkService::OnUnitDead(Unit* unit) {
    std::erase_if(bowfolk_, [unit](const Engine::Ref<Unit>& ref) { return !ref || ref.Get() == unit; });
    if (unit) currentHealth_ -= unit->Health();
    onBowfolkStateChanged_.Invoke();
    if (bowfolk_.empty()) onAllBowfolkDie_.Invoke();
}

void PlayerBowfolkService::SetupForTurn(bool isOurTurn) {
    for (Unit* unit : Bowfolk()) {
        unit->EnableCollider(!isOurTurn);
        unit->SetupForTurn(isOurTurn);
    }
}

void PlayerBowfolkService::SetActiveBowfolk(bool isActive) {
    for (Unit* unit : Bowfolk()) unit->gameObject().SetActive(isActive);
}

}  // namespace Bowfolk
