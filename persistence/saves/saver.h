#pragma once
#include <memory>

#include "engine/core/clock.h"
#include "engine/di/signal_bus.h"
#include "persistence/saves/save_data.h"
#include "persistence/saves/save_injector.h"
#include "persistence/saves/saveable_registry.h"
#include "persistence/saves/serialization_version.h"

namespace Thornvale::Saves {

// Applies a save document to the registered components and builds new documents from them.
class ISaver {
public:
    virtual ~ISaver() = default;
    // Gives every registered component its stored record or a fresh start, then OnPostLoad, then
    // fires the OnPostLoad signal. False when a component could not take its record (it and the
    // components after it were started fresh instead).
    virtual bool LoadFromSaves(const SaveData& saveData) = 0;
    // A new document of every registered component's record, stamped now. Throws SaveError when a
    // component has no record to give.
    virtual std::shared_ptr<SaveData> CreateSave() = 0;
};

// The save components' side of loading and writing. Main thread only.
class Saver final : public ISaver {
public:
    Saver(std::shared_ptr<ISaveableRegistry> registry, std::shared_ptr<ISaveInjector> injector,
          Engine::SignalBus& signalBus, std::shared_ptr<const Engine::IClock> clock,
          SerializationVersion versions);

    bool LoadFromSaves(const SaveData& saveData) override;
    std::shared_ptr<SaveData> CreateSave() override;

private:
    Engine::DateTime UtcNow() const;
    void PrepareInitialGuarded(ISaveable& saveable);
    void PostLoadAll(const std::vector<std::shared_ptr<ISaveable>>& saveables,
                     Engine::TimeSpan timeSinceSave);

    std::shared_ptr<ISaveableRegistry> registry_;
    std::shared_ptr<ISaveInjector> injector_;
    Engine::SignalBus* signalBus_;
    std::shared_ptr<const Engine::IClock> clock_;
    SerializationVersion versions_;
};

}  // namespace Thornvale::Saves
