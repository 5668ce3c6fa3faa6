#include "battle/units/player_ability.h"

#include <algorithm>

namespace Bowfolk {

std::shared_ptr<PlayerAbility> PlayerAbilityCollection::GetAbilityBy(
    Thornvale::Bowfolk::AbilityType type) const {
    for (const auto& ability : Abilities)
        if (ability && ability->Type() == type) return ability;
    return nullptr;
}

}  // namespace Bowfolk
