/*
 * Registers the component classes behind the collection screens with the registry it is given, one
 * Register call per class, so a component added to these screens is registered by adding a line
 * here.
 */
#include "screens/collection/collection_screens_registration.h"

#include "engine/scene/component_registry.h"
#include "screens/collection/a_skins_panel.h"
#include "screens/collection/skin_card.h"
#include "screens/collection/skin_selected_panel.h"
#include "screens/collection/skins_counter.h"
#include "screens/collection/skins_tabs.h"
#include "screens/collection/ui_get_new_skin.h"
#include "screens/collection/ui_hero_screen.h"
#include "screens/collection/ui_skins_screen.h"

namespace Bowfolk {

void RegisterCollectionScreenComponents(Engine::ComponentRegistry& registry) {
    registry.Register<UISkinsScreen>();
    registry.Register<SkinsTabButton>();
    registry.Register<SkinsTabView>();
    // The concrete panels are listed, not ASkinsPanel: its Skins() is pure virtual, so no object
    // of it can be created. The same goes for SkinsCounter and its counters below.
    registry.Register<ArmamentSkinsPanel>();
    registry.Register<ColorSkinsPanel>();
    registry.Register<TrailSkinsPanel>();
    registry.Register<SkinCard>();
    registry.Register<SkinSelectedPanel>();
    registry.Register<ArmamentSkinsCounter>();
    registry.Register<ColorSkinsCounter>();
    registry.Register<ProjectileTrailSkinsCounter>();
    registry.Register<UIGetNewSkin>();
    registry.Register<UIHeroScreen>();
}

}  // namespace Bowfolk
