/*
 * Tracks a set of units through weak refs, with running health totals beside them. SetUnits
 * subscribes to each unit's death and reserved damage; those handlers adjust the totals and raise
 * OnUnitsStateChanged. The parent, boosts and gear level are read when units are set, so Use and
 * Setup belong before SetUnits.
 */
#include "battle/sides/god_units_service.h"

#include <algorithm>

#include "battle/sides/units_boost_service.h"
#include "battle/units/unit.h"
#include "engine/core/transform.h"
#include "engine/di/injector.h"
#include "persistence/game_saves/game_save_components.h"

namespace Bowfolk {

void GodUnitsService::Inject(Engine::Injector& injector) {
    Use(injector.TryGet<UnitsBoostService>(), injector.TryGet<Thornvale::Bowfolk::Save::EconomySave>());
}

void GodUnitsService::Use(std::shared_ptr<UnitsBoostService> boosts,
                          std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy) {
    boosts_ = std::move(boosts);
    economy_ = std::move(economy);
}

void GodUnitsService::Setup(Engine::Transform* unitsParent) {
    unitsParent_ = unitsParent;
}

int GodUnitsService::GearLevel() const {
    return economy_ ? economy_->GearLevel() : 0;
}

std::vector<Unit*> GodUnitsService::Units() const {
    std::vector<Unit*> units;
    for (const auto& ref : units_)
        if (Unit* unit = ref.Get()) units.push_back(unit);
    return units;
}

std::vector<Unit*> GodUnitsService::Living() const {
    std::vector<Unit*> living;
    for (Unit* unit : Units())
        if (!unit->IsDead()) living.push_back(unit);
    return living;
}

float GodUnitsService::Power() const {
    float power = 0.0f;
    for (Unit* unit : Living()) power += unit->GetPower();
    return power;
}

void GodUnitsService::Detach(Unit* unit) {
    // Dropping the handlers unsubscribes them; for a destroyed unit that only forgets the entry.
    handlers_.erase(unit);
}

// Old handlers go first, so units of the previous set can no longer change the totals. The list
// should hold no unit twice: it would count twice in the health and the unit count.
void GodUnitsService::SetUnits(const std::vector<Unit*>& units) {
    handlers_.clear();
    units_.clear();
    for (Unit* unit : units)
        if (unit) units_.emplace_back(unit);
    TotalUnitCount = static_cast<int>(units_.size());
    Engine::Transform* parent = unitsParent_.Get();
    for (Unit* unit : Units()) {
        if (parent) unit->transform().SetParent(parent, true);
        if (boosts_) boosts_->SetupUnitBoost(*unit);
        unit->ScaleByLevel(GearLevel());
        Handlers& h = handlers_[unit];
        h.dead = unit->OnDead().Subscribe([this, unit] { OnUnitDead(unit); });
        h.damage = unit->OnDamageReserved().Subscribe([this](const DamageReserved& reserved) {
            // Takes damage off when it is reserved, before the unit's own health need show it: 100
            // less 30 gives 70, and a larger hit stops at 0.
            CurrentHealth = std::max(CurrentHealth - reserved.damage, 0.0f);
            OnUnitsStateChanged.Invoke();
        });
    }
    Recount();
    OnUnitsStateChanged.Invoke();
}

void GodUnitsService::ClearUnits() {
    handlers_.clear();
    units_.clear();
    CurrentHealth = 0.0f;
    TotalUnitCount = 0;
    MaxHealth = 0.0f;
    OnUnitsStateChanged.Invoke();
}

void GodUnitsService::RefreshUnits() {
    for (Unit* unit : Living()) {
        if (boosts_) boosts_->SetupUnitBoost(*unit);
        unit->ScaleByLevel(GearLevel());
    }
    Recount();
    OnUnitsStateChanged.Invoke();
}

// Applies the given level without storing it; the next RefreshUnits returns to the saved one.
void GodUnitsService::SetGear(int level) {
    for (Unit* unit : Living()) unit->ScaleByLevel(level);
    Recount();
    OnUnitsStateChanged.Invoke();
}

void GodUnitsService::FreezeTick() {
    for (Unit* unit : Living()) unit->FreezeTick();
}

// Sums the units' actual health, so earlier deductions for reserved damage are replaced, not kept.
void GodUnitsService::Recount() {
    MaxHealth = 0.0f;
    CurrentHealth = 0.0f;
    for (Unit* unit : Living()) {
        MaxHealth += unit->MaxHealth();
        CurrentHealth += unit->Health();
    }
}

// MaxHealth and TotalUnitCount stay as they were, so losses show against the full set: of two
// units with 50 health each, one death leaves 50 of 100.
void GodUnitsService::OnUnitDead(Unit* unit) {
    const auto it = std::find_if(units_.begin(), units_.end(),
                                 [unit](const Engine::Ref<Unit>& ref) { return ref.Get() == unit; });
    if (it == units_.end()) return;
    // Removed before the sum below, so the dying unit's health can't enter it.
    units_.erase(it);
    Detach(unit);
    CurrentHealth = 0.0f;
    for (Unit* other : Living()) CurrentHealth += other->Health();
    OnUnitsStateChanged.Invoke();
}

}  // namespace Bowfolk
