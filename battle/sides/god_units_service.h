#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/fwd.h"
#include "engine/core/ref.h"

namespace Thornvale::Bowfolk::Save {
class EconomySave;
}

namespace Bowfolk {

class Unit;
class UnitsBoostService;

// The selected god's ranged units on the player's castle, handed over as a whole set: parents
// them, stamps god boosts and the gear level on them, keeps running health totals through their
// deaths and reserved damage, and raises one change event for the player's side to recount and
// test for the end of the game.
class GodUnitsService {
public:
    GodUnitsService() = default;
    // The units' handlers go with the service, so a unit outliving it calls nothing.
    ~GodUnitsService() = default;
    GodUnitsService(const GodUnitsService&) = delete;
    GodUnitsService& operator=(const GodUnitsService&) = delete;

    void Inject(Engine::Injector& injector);
    // Outside a container; either may be null (no boosts, gear level 0).
    void Use(std::shared_ptr<UnitsBoostService> boosts,
             std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy);

    // The node the units go under (may be null: they stay where they are).
    void Setup(Engine::Transform* unitsParent);
    // Replaces the set with the units of `units` that exist, in order; an empty list empties it.
    void SetUnits(const std::vector<Unit*>& units);
    // Forgets every unit (the callers destroy them) and zeroes the totals.
    void ClearUnits();
    // God boosts and the saved gear level anew on every living unit, then a recount.
    void RefreshUnits();
    void SetGear(int level);
    // Counts every living unit's frozen turns down once.
    void FreezeTick();

    // The units of the set that still exist, in order.
    std::vector<Unit*> Units() const;
    // Entries in the set (a unit leaves it when it dies).
    int UnitCount() const { return static_cast<int>(units_.size()); }
    // The summed power of the living units.
    float Power() const;

    int TotalUnitCount = 0;
    float MaxHealth = 0.0f;
    float CurrentHealth = 0.0f;
    // The units or their health changed.
    Engine::Event<> OnUnitsStateChanged;

private:
    struct Handlers {
        Engine::Connection dead;
        Engine::Connection damage;
    };
    void Detach(Unit* unit);
    void Recount();
    void OnUnitDead(Unit* unit);
    int GearLevel() const;
    // The living units of the set.
    std::vector<Unit*> Living() const;

    std::shared_ptr<UnitsBoostService> boosts_;
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy_;
    Engine::Ref<Engine::Transform> unitsParent_;
    std::vector<Engine::Ref<Unit>> units_;
    // Keyed by the unit's address; a destroyed unit's entry is only removed.
    std::map<const Unit*, Handlers> handlers_;
};

}  // namespace Bowfolk
