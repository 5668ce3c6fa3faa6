/*
 * Moves object states between the current level's registry and a save record keyed by level
 * number. Loading runs from Deserialize, which replaces the record, to the level-created signal,
 * which hands the states out by id. Saving runs through CaptureLevel, called by Serialize and by
 * the registry when an object changes. Changes to the record go through Edit, so a snapshot
 * already handed out keeps its content. EnsureSaveIsInitialized has to run before Levels is
 * dereferenced.
 */
#include "slingshot/world/level_state_saver.h"

#include <unordered_set>

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "framework/commands/provider.h"
#include "persistence/saves/save_type_catalogue.h"
#include "slingshot/contracts/i_slingshot_level_provider.h"
#include "slingshot/contracts/slingshot_signals.h"
#include "slingshot/world/level_saveable_registry.h"

namespace SlingshotGame {

void LevelStateSaver::Inject(Engine::Injector& injector) {
    SaveableComponent::Inject(injector);
    Services s;
    s.RegistryProvider = injector.TryGet<Thornvale::Core::IProvider<LevelSaveableRegistry>>();
    s.LevelProvider = injector.TryGet<ISlingshotLevelProvider>();
    // The bus is kept as a plain pointer, so it has to outlive the subscription made in
    // Initialize.
    s.SignalBus = &injector.container().signalBus();
    s_ = std::move(s);
}

void LevelStateSaver::Initialize() {
    SaveableComponent::Initialize();
    if (s_.SignalBus)
        levelCreated_ = s_.SignalBus->Subscribe<SlingshotLevelCreated>([this] { RestoreCurrentLevel(); });
}

void LevelStateSaver::Dispose() {
    levelCreated_ = {};
}

LevelSaveableRegistry* LevelStateSaver::Registry() const {
    return s_.RegistryProvider ? s_.RegistryProvider->instance() : nullptr;
}

void LevelStateSaver::EnsureSaveIsInitialized() {
    // The test only reads; Edit, which may copy a record still shared with a snapshot, runs just
    // when the map is missing.
    if (!record_->Levels) record_.Edit().Levels.emplace();
}

LevelState& LevelStateSaver::GetOrCreateLevelState(int levelNumber) {
    // Needs Levels to be present. A level number not stored yet gets an empty entry from the map's
    // operator[].
    LevelState& state = (*record_.Edit().Levels)[levelNumber];
    if (!state.Saveables) state.Saveables.emplace();
    return state;
}

int LevelStateSaver::LevelNumberOf(const LevelSaveableRegistry& registry) const {
    // The registry's own number wins: one built for level 4 still gives 4 when the provider has
    // moved on to 5. Without it the provider's current number counts, and without a provider 1.
    if (registry.LevelNumber() > 0) return registry.LevelNumber();
    return s_.LevelProvider ? s_.LevelProvider->CurrentLevelNumber() : 1;
}

std::shared_ptr<LevelStateSave> LevelStateSaver::Serialize() {
    EnsureSaveIsInitialized();
    if (LevelSaveableRegistry* registry = Registry()) CaptureLevel(*registry);
    // Shared with the document: the level's next change copies the record while the worker
    // still converts it.
    return record_.Snapshot();
}

void LevelStateSaver::CaptureLevel(const LevelSaveableRegistry& registry) {
    EnsureSaveIsInitialized();
    // A cleared level's objects may stand until the next area replaces them; saving them would
    // bring the cleared states back.
    // A level being replaced only saves through the current one.
    if (&registry == cleared_.Get() || &registry != Registry()) return;
    PopulateLevelStateSave(registry, GetOrCreateLevelState(LevelNumberOf(registry)));
}

void LevelStateSaver::Deserialize(std::shared_ptr<LevelStateSave> save, Engine::DateTime) {
    record_.Reset(std::move(save));
    EnsureSaveIsInitialized();
}

// Makes the entry match the registry: listed objects overwrite their states, then ids not seen are
// erased. Stored a and b with b and c listed leaves b and c. Of two objects with the same id the
// later one in the list wins.
void LevelStateSaver::PopulateLevelStateSave(const LevelSaveableRegistry& registry, LevelState& levelState) {
    auto& states = *levelState.Saveables;
    std::unordered_set<std::string> seen;
    for (const Engine::Ref<LevelSaveable<>>& ref : registry.Saveables()) {
        LevelSaveable<>* saveable = ref.Get();
        if (!saveable || IsBlankLevelSaveableId(saveable->Id())) continue;
        states[saveable->Id()] = saveable->CaptureState();
        seen.insert(saveable->Id());
    }
    std::erase_if(states, [&](const auto& entry) { return !seen.contains(entry.first); });
}

// Objects without a stored entry are not touched and keep the state they were built with. A stored
// null is still handed on, as RestoreState accepts it.
void LevelStateSaver::PopulateLevelWithSaveData(const LevelSaveableRegistry& registry,
                                                const LevelState& levelState) {
    if (!levelState.Saveables) return;
    const auto& states = *levelState.Saveables;
    for (const Engine::Ref<LevelSaveable<>>& ref : registry.Saveables()) {
        LevelSaveable<>* saveable = ref.Get();
        if (!saveable || IsBlankLevelSaveableId(saveable->Id())) continue;
        const auto found = states.find(saveable->Id());
        if (found != states.end()) saveable->RestoreState(found->second.get());
    }
}

void LevelStateSaver::RestoreCurrentLevel() {
    EnsureSaveIsInitialized();
    LevelSaveableRegistry* registry = Registry();
    if (!registry) return;
    const auto& levels = *record_->Levels;
    // A lookup with find leaves the record as it is when the level has no entry.
    const auto entry = levels.find(LevelNumberOf(*registry));
    if (entry != levels.end()) PopulateLevelWithSaveData(*registry, entry->second);
}

void LevelStateSaver::ClearLevel(int levelNumber) {
    EnsureSaveIsInitialized();
    // The registry is marked even when the level has no entry yet; otherwise the next Serialize
    // would create one from the objects still standing.
    if (LevelSaveableRegistry* registry = Registry(); registry && LevelNumberOf(*registry) == levelNumber)
        cleared_ = registry;
    if (record_->Levels->contains(levelNumber)) {
        record_.Edit().Levels->erase(levelNumber);
        ScheduleSave();
    }
}

void BindLevelStateSaver(Engine::DiContainer& container) {
    container.Bind<Thornvale::Saves::SaveTypeList>().FromInstance(
        Thornvale::Saves::SaveTypeList::Of<LevelStateSave>());
    // One instance stands behind all these interfaces, so the lifecycle calls and the save calls
    // meet the same record.
    container
        .Bind<LevelStateSaver, Engine::IInitializable, Engine::IDisposable, Thornvale::Saves::ISaveable,
              Thornvale::Saves::ISaveableOf<LevelStateSave>>()
        .To<LevelStateSaver>()
        .AsSingle();
}

}  // namespace SlingshotGame
