/*
 * Gathers the registration of the collection's scene components behind one call, handing the same
 * registry to eight feature functions in turn and keeping no state of its own.
 */
#include "collection/collection_registration.h"

#include "collection/gods/gods_bindings.h"
#include "collection/hero_cage/hero_cage_bindings.h"
#include "collection/heroes/hero_unit_registration.h"
#include "collection/heroes/heroes_bindings.h"
#include "collection/heroes/ui/heroes_ui_registration.h"
#include "collection/player_stats/player_stats_bindings.h"
#include "collection/skins/skins_components.h"
#include "collection/start_buffs/start_buffs_registration.h"

namespace Bowfolk {

void RegisterCollectionComponents(Engine::ComponentRegistry& registry) {
    RegisterGodsComponents(registry);
    RegisterHeroesUiComponents(registry);
    RegisterSkinsComponents(registry);
    StartBuffs::RegisterStartBuffsComponents(registry);
    RegisterHeroesComponents(registry);
    RegisterHeroUnitComponents(registry);
    PlayerStats::RegisterPlayerStatsComponents(registry);
    // The full path is needed: the enclosing namespace is the top-level Bowfolk, not the one
    // nested in Thornvale.
    Thornvale::Bowfolk::HeroCage::RegisterHeroCageComponents(registry);
}

}  // namespace Bowfolk
