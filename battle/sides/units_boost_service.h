#pragma once
#include <cstdint>
#include <map>

#include "battle/units/unit_type.h"

namespace Bowfolk {

class Unit;

// One kind of unit's boosts from the god perks, in percent.
struct UnitBoostInfo {
    int32_t BoostHp = 0;
    int32_t BoostArrowDamage = 0;
};

// The god perks' health and damage boosts per unit kind, stamped onto a unit whenever a player
// service sets it up or refreshes it. The Default entry applies to every kind on top of its own.
class UnitsBoostService {
public:
    std::map<UnitType, UnitBoostInfo> UnitsBoostInfo;

    // The unit's boost percentages from its kind's entry plus the Default one; with no entries at
    // all the unit keeps what it has (a tutorial damage boost, say).
    void SetupUnitBoost(Unit& unit) const;
};

}  // namespace Bowfolk
