/*
 * Fills the dependency container with the save types and the components that own them.
 * BindGameSaveComponents first binds the list of record types and the migration, then sends each
 * component through BindSave, which puts one shared object under all its contracts. The calls to
 * BindSave are ordered on purpose, since that order shapes the save document. BindPlayerProfiler
 * does the same for the profiler, with a type list of its own.
 */
#include "persistence/game_saves/game_saves_installer.h"

#include "engine/di/di_container.h"
#include "persistence/game_saves/game_save_components.h"
#include "persistence/game_saves/gods_save.h"
#include "persistence/game_saves/heroes_save.h"
#include "persistence/game_saves/legacy_complete_save_mutation_command.h"
#include "persistence/game_saves/notification_permission_save.h"
#include "persistence/game_saves/player_profiler.h"
#include "persistence/saves/save_type_catalogue.h"

namespace Thornvale::Bowfolk::Save {
namespace {

using Thornvale::Saves::ISaveable;
using Thornvale::Saves::ISaveableOf;

// Extra carries the contracts only some components have, such as IUpgradeLevels. AsSingle makes
// every contract lead to the same object; with separate objects, a level set through the component
// would not show to code reading it through the interface.
template <typename TComponent, typename TData, typename... Extra>
void BindSave(Engine::DiContainer& container) {
    // The word template before To is required: the type returned by Bind depends on the template
    // parameters, so the compiler would otherwise read the following < as less-than.
    container.Bind<TComponent, Engine::IInitializable, ISaveable, ISaveableOf<TData>, Extra...>()
        .template To<TComponent>()
        .AsSingle();
}

}  // namespace

void BindGameSaveComponents(Engine::DiContainer& container) {
    // The order inside this list is not the document order: FeatureUnlockSaveData stands fifth
    // here, while its component is bound last.
    container.Bind<Thornvale::Saves::SaveTypeList>().FromInstance(
        Thornvale::Saves::SaveTypeList::Of<
            AdDailyRewardSaveData, AdsSaveData, BalanceSaveData, EconomySaveData, FeatureUnlockSaveData,
            GameProgressSaveData, GameStagesSaveData, GodsSaveData, HeroesSaveData, ProposalsSaveData,
            Notifications::NotificationPermissionSaveData, RateUsSaveData, SettingsSaveData,
            StarterPackSaveData, LevelSaveData, GameTimersSaveData>());
    BindLegacyMigration(container);

    // Registration order is the order of the components in the save document.
    BindSave<AdDailyRewardSave, AdDailyRewardSaveData>(container);
    BindSave<AdsSave, AdsSaveData>(container);
    BindSave<BalanceSave, BalanceSaveData>(container);
    BindSave<EconomySave, EconomySaveData, IUpgradeLevels>(container);
    BindSave<GameProgressSave, GameProgressSaveData>(container);
    BindSave<GameStagesSave, GameStagesSaveData>(container);
    BindSave<GodsSave, GodsSaveData, IGodLevels>(container);
    BindSave<HeroesSave, HeroesSaveData, IHeroLevels>(container);
    BindSave<ProposalsSave, ProposalsSaveData>(container);
    BindSave<Notifications::NotificationPermissionSave, Notifications::NotificationPermissionSaveData>(
        container);
    BindSave<RateUsSave, RateUsSaveData>(container);
    BindSave<SettingsSave, SettingsSaveData, ::Bowfolk::ISoundSettings, ::Bowfolk::IVibrationSettings>(
        container);
    BindSave<StarterPackSave, StarterPackSaveData>(container);
    // Keeps its place between StarterPackSave and FeatureUnlockSave because the binding order
    // matters here too.
    BindPlayerPrefsMutator(container);
    BindSave<FeatureUnlockSave, FeatureUnlockSaveData>(container);
}

void BindPlayerProfiler(Engine::DiContainer& container) {
    using Profiler = ::Bowfolk::PlayerProfiler::PlayerProfiler;
    using ProfilerData = ::Bowfolk::PlayerProfiler::PlayerProfilerSaveData;
    container.Bind<Thornvale::Saves::SaveTypeList>().FromInstance(
        Thornvale::Saves::SaveTypeList::Of<ProfilerData>());
    // ITickable is bound to the same object as the save contracts, so the profiler updated each
    // frame is also the one that gets saved.
    BindSave<Profiler, ProfilerData, Engine::ITickable, ::Bowfolk::PlayerProfiler::IPlayerProfiler>(
        container);
}

}  // namespace Thornvale::Bowfolk::Save
