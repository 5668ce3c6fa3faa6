#pragma once
#include <vector>

#include "engine/core/event.h"

namespace Bowfolk {

class Unit;

// What the battle screen's health bars read of a side without knowing which side it is: its
// unit count and health, recounted as its units change.
class IUnitsOwner {
public:
    virtual ~IUnitsOwner() = default;
    // Raised after every recount.
    virtual Engine::Event<>& OnUnitsStateChanged() = 0;
    virtual int TotalUnitCount() const = 0;
    virtual int CurrentUnitCount() const = 0;
    virtual float MaxHealth() const = 0;
    virtual float Health() const = 0;
    // A new list of the side's units.
    virtual std::vector<Unit*> GetUnits() = 0;
    // Counts the frozen units' frozen turns down once.
    virtual void FreezeTick() = 0;
};

}  // namespace Bowfolk
