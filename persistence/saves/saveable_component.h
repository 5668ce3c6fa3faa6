#pragma once
#include <memory>

#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/di/lifecycle_interfaces.h"
#include "persistence/saves/save_scheduler.h"
#include "persistence/saves/saveable.h"
#include "persistence/saves/saveable_registry.h"

namespace Thornvale::Saves {

// Base of every service that owns one record of the save document, T its save-data class. Bind
// the service single, as itself and its interfaces (IInitializable among them) so the container
// initialises it and it registers; then override Serialize and Deserialize, and call ScheduleSave
// after every change to saved state:
//
//   container.Bind<EconomySave, Engine::IInitializable, ISaveable, ISaveableOf<EconomySaveData>>()
//       .To<EconomySave>().AsSingle();
//
// A subclass with its own Inject or Initialize calls the base's first.
template <SaveDataType T>
class SaveableComponent : public Engine::IInitializable, public ISaveableOf<T> {
public:
    void Inject(Engine::Injector& injector) {
        saveableRegistry_ = injector.Get<ISaveableRegistry>();
        saveScheduler_ = injector.Get<ISaveScheduler>();
        clock_ = injector.Get<Engine::World>()->sharedClock();
    }

    // Registers the component.
    void Initialize() override {
        if (saveableRegistry_) saveableRegistry_->Register(*this);
    }

    // A fresh start: Deserialize(PrepareInitialSave(), now).
    void PrepareInitial() final {
        this->Deserialize(PrepareInitialSave(),
                          Engine::DateTime(clock_ ? clock_->UtcNowTicks() : 0, Engine::DateTimeKind::Utc));
    }

    void OnPostLoad(Engine::TimeSpan /*timeSinceSave*/, Engine::DateTime /*utcNow*/) override {}

protected:
    // The fresh-start record: a default-constructed T unless the component knows better.
    virtual std::shared_ptr<T> PrepareInitialSave() { return std::make_shared<T>(); }

    void ScheduleSave() {
        if (saveScheduler_) saveScheduler_->ScheduleSave();
    }

    ISaveableRegistry* saveableRegistry() const { return saveableRegistry_.get(); }
    ISaveScheduler* saveScheduler() const { return saveScheduler_.get(); }

private:
    std::shared_ptr<ISaveableRegistry> saveableRegistry_;
    std::shared_ptr<ISaveScheduler> saveScheduler_;
    std::shared_ptr<Engine::IClock> clock_;
};

}  // namespace Thornvale::Saves
