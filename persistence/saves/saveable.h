#pragma once
#include <memory>
#include <typeinfo>

#include "engine/datetime/date_time.h"
#include "engine/datetime/time_span.h"
#include "persistence/saves/save_component.h"

namespace Thornvale::Saves {

// A service that owns one record of the save document, as the registry and the load see it.
class ISaveable : public std::enable_shared_from_this<ISaveable> {
public:
    virtual ~ISaveable() = default;
    // Puts the component into its fresh-start state.
    virtual void PrepareInitial() = 0;
    // Called once after every component has its data; `timeSinceSave` may be negative when the
    // device clock went back.
    virtual void OnPostLoad(Engine::TimeSpan timeSinceSave, Engine::DateTime utcNow) = 0;
    // The class of the record this component writes, so the injector finds its own by type
    // instead of trying each; void when the component has none.
    virtual const std::type_info& saveDataType() const { return typeid(void); }
};

// The typed side of a component: the record it writes and reads.
template <SaveDataType T>
class ISaveableOf : public ISaveable {
public:
    // A new record holding a copy of the current state that shares nothing the component goes on
    // changing: it is converted on a worker thread while the game runs on.
    virtual std::shared_ptr<T> Serialize() = 0;
    // Takes `save` as the new state; `lastSaveTime` is when the document was written (UTC), or now
    // for fresh-start data.
    virtual void Deserialize(std::shared_ptr<T> save, Engine::DateTime lastSaveTime) = 0;

    const std::type_info& saveDataType() const final { return typeid(T); }
};

}  // namespace Thornvale::Saves
