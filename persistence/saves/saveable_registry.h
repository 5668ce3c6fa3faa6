#pragma once
#include <memory>
#include <vector>

#include "persistence/saves/saveable.h"

namespace Thornvale::Saves {

// The live save components, in the order they registered.
class ISaveableRegistry {
public:
    virtual ~ISaveableRegistry() = default;
    // The registered components still alive, in registration order (a fresh list on every call,
    // so later registrations show).
    virtual std::vector<std::shared_ptr<ISaveable>> Saveables() const = 0;
    virtual void Register(ISaveable& saveable) = 0;
};

// Keeps every component that registers; nothing is ever taken out. Components are held weakly:
// one whose container is gone drops out of the list instead of dangling.
class SaveableRegistry final : public ISaveableRegistry {
public:
    std::vector<std::shared_ptr<ISaveable>> Saveables() const override;
    // Logs an error for a component not owned through a shared pointer (containers always do).
    void Register(ISaveable& saveable) override;

private:
    std::vector<std::weak_ptr<ISaveable>> saveables_;
};

}  // namespace Thornvale::Saves
