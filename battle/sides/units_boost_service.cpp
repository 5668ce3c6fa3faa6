/*
 * Adds the boost entry of a unit's own kind to the Default entry and overwrites the unit's two
 * percentages with the sums, so repeated calls do not pile up.
 */
#include "battle/sides/units_boost_service.h"

#include "battle/units/unit.h"

namespace Bowfolk {

void UnitsBoostService::SetupUnitBoost(Unit& unit) const {
    if (UnitsBoostInfo.empty()) return;
    UnitBoostInfo boost;
    if (auto own = UnitsBoostInfo.find(unit.Type()); own != UnitsBoostInfo.end()) boost = own->second;
    // A Default unit already took that entry above; adding it again would turn 10 percent into 20.
    if (unit.Type() != UnitType::Default)
        if (auto all = UnitsBoostInfo.find(UnitType::Default); all != UnitsBoostInfo.end()) {
            boost.BoostHp += all->second.BoostHp;
            boost.BoostArrowDamage += all->second.BoostArrowDamage;
        }
    unit.HpBoostPercent = boost.BoostHp;
    unit.DamageBoostPercent = boost.BoostArrowDamage;
}

}  // namespace Bowfolk
