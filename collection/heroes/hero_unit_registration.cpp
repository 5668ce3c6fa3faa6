/*
 * Registers the Hero component with the registry it is given; holds no state.
 */
#include "collection/heroes/hero_unit_registration.h"

#include "collection/heroes/hero.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

void RegisterHeroUnitComponents(Engine::ComponentRegistry& registry) {
    registry.Register<Hero>();
}

}  // namespace Bowfolk
