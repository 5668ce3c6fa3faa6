/*
 * Adds the player's statistics to the dependency container and the component registry, including
 * what the save system needs to find their record.
 */
#include "collection/player_stats/player_stats_bindings.h"

#include "collection/player_stats/player_stats_debug.h"
#include "collection/player_stats/player_stats_service.h"
#include "engine/di/di_container.h"
#include "engine/scene/component_registry.h"
#include "persistence/saves/save_type_catalogue.h"

namespace PlayerStats {

void BindPlayerStatsService(Engine::DiContainer& container) {
    // The save data type named here must match the one in ISaveableOf below.
    container.Bind<Thornvale::Saves::SaveTypeList>().FromInstance(
        Thornvale::Saves::SaveTypeList::Of<PlayerStatsSaveData>());
    container
        .Bind<PlayerStatsService, Engine::IInitializable, Thornvale::Saves::ISaveable,
              Thornvale::Saves::ISaveableOf<PlayerStatsSaveData>, IPlayerStatsService>()
        .To<PlayerStatsService>()
        .AsSingle();
}

// Outside development builds the body is empty, which is why the parameter is marked as possibly
// unused.
void RegisterPlayerStatsComponents([[maybe_unused]] Engine::ComponentRegistry& registry) {
#if BOWFOLK_DEVELOPMENT
    registry.Register<PlayerStatsDebug>();
#endif
}

}  // namespace PlayerStats
