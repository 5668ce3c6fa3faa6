/*
 * Connects the tavern UI to the engine: the hero card joins the component registry, and the
 * upgrade payment joins the dependency container.
 */
#include "collection/heroes/ui/heroes_ui_registration.h"

#include "collection/heroes/ui/hero_panel.h"
#include "collection/heroes/ui/hero_upgrade_purchase.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

void RegisterHeroesUiComponents(Engine::ComponentRegistry& registry) {
    registry.Register<HeroPanel>();
}

void BindHeroesUi(Engine::DiContainer& container) {
    BindHeroUpgradePurchase(container);
}

}  // namespace Bowfolk
