#include "battle/units/hero_cage.h"

namespace Bowfolk {

void HeroCage::SetHeroArchetype(const Settings::HeroArchetype* archetype) {
    if (archetype)
        heroArchetype_ = *archetype;
    else
        heroArchetype_.reset();
}

}  // namespace Bowfolk
