#pragma once
#include <memory>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/di/lifecycle_interfaces.h"
#include "persistence/saves/saveable_component.h"
#include "persistence/saves/shared_save_record.h"
#include "slingshot/world/level_state_save.h"

namespace Engine {
class DiContainer;
class SignalBus;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}

namespace SlingshotGame {

class ISlingshotLevelProvider;
class LevelSaveableRegistry;

// Keeps, per level number, the states of the level objects with saved state (a collected prize
// stays collected), writes them into the save document as "LevelState" and hands them back to
// the objects whenever a level has been created.
class LevelStateSaver final : public Thornvale::Saves::SaveableComponent<LevelStateSave>,
                              public Engine::IDisposable {
public:
    struct Services {
        std::shared_ptr<Thornvale::Core::IProvider<LevelSaveableRegistry>> RegistryProvider;
        std::shared_ptr<ISlingshotLevelProvider> LevelProvider;
        Engine::SignalBus* SignalBus = nullptr;
    };

    void Inject(Engine::Injector& injector);
    void Use(Services services) { s_ = std::move(services); }
    void Initialize() override;
    void Dispose() override;

    std::shared_ptr<LevelStateSave> Serialize() override;
    void Deserialize(std::shared_ptr<LevelStateSave> save, Engine::DateTime lastSaveTime) override;

    // Forgets the level's states (the move to the next level); asks for a save when it had any.
    void ClearLevel(int levelNumber);
    // Restores the current level's objects from their stored states.
    void RestoreCurrentLevel();
    // Takes the states of the registry's objects into its level's entry (every write does it for
    // the current registry); nothing for a cleared level's registry.
    void CaptureLevel(const LevelSaveableRegistry& registry);

    LevelSaveableRegistry* Registry() const;
    const LevelStateSave& save() const { return record_.Get(); }

private:
    void EnsureSaveIsInitialized();
    LevelState& GetOrCreateLevelState(int levelNumber);
    // The level number the registry's objects are saved under.
    int LevelNumberOf(const LevelSaveableRegistry& registry) const;
    static void PopulateLevelStateSave(const LevelSaveableRegistry& registry, LevelState& levelState);
    static void PopulateLevelWithSaveData(const LevelSaveableRegistry& registry, const LevelState& levelState);

    Services s_;
    Thornvale::Saves::SharedSaveRecord<LevelStateSave, Thornvale::Saves::SaveRecordCopying::ByFields> record_;
    // The registry of a level cleared while its objects still stand: it is never saved again.
    Engine::Ref<LevelSaveableRegistry> cleared_;
    Engine::Connection levelCreated_;
};

// Binds the saver with its save-data class, as a save component of the project.
void BindLevelStateSaver(Engine::DiContainer& container);

}  // namespace SlingshotGame
