#pragma once

namespace Engine {
class DiContainer;
}

namespace Thornvale::Bowfolk::Save {

// The game's save components: lists their save-data classes (with the level and game-timer
// records whose owners live elsewhere) and binds the move of old key-value progress, then binds
// each component as one shared instance under itself and its contracts, in the order of the save
// document's catalogue: AdDailyRewardSave, AdsSave, BalanceSave, EconomySave, GameProgressSave,
// GameStagesSave, GodsSave, HeroesSave, ProposalsSave, NotificationPermissionSave, RateUsSave,
// SettingsSave, StarterPackSave, PlayerPrefsMutator, FeatureUnlockSave.
void BindGameSaveComponents(Engine::DiContainer& container);

// The player profiler: its save-data class, and the profiler as one shared instance under itself,
// its save contracts, the per-frame tick and IPlayerProfiler.
void BindPlayerProfiler(Engine::DiContainer& container);

}  // namespace Thornvale::Bowfolk::Save
