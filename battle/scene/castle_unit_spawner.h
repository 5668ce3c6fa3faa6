#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class DiContainer;
class Material;
}  // namespace Engine
namespace Gods::Processors {
class ReplacementUnit;
}
namespace Thornvale::Bowfolk::Save {
class EconomySave;
}

namespace Bowfolk {

class Castle;
class CastleModule;
class CastleStackZone;
class Unit;
class UnitArchetype;

// Makes units on castle slots for either side, counts a castle's slots and destroys units again.
// It keeps no list of what it made: the side services own their units.
class CastleUnitSpawner final : public Engine::Component {
    BOWFOLK_COMPONENT(CastleUnitSpawner)

public:
    // The slot step of the list placements: a unit takes ceil(size.x / kSlotStep) slots.
    static constexpr float kSlotStep = 1.5f;

    // The container that makes units (so they are injected) and the save with the gear bar tier.
    void Inject(Engine::Injector& injector) override;
    // Outside a container; either may be null (plain template copies, tier 0).
    void Use(Engine::DiContainer* instantiator,
             std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy);

    // One unit of the archetype's tier template (the gear bar tier for team 0, else tier 0) at
    // `position`, without parent, turned +90 degrees about y for team 0 and -90 for any other,
    // then set up for the team. Null when the archetype makes no unit or the position is not
    // finite (one error line each).
    Unit* SpawnUnit(const UnitArchetype& unitArchetype, int team, const Engine::Vector3& position);
    // Fills the castle's slots in order (modules in activation order, each module's zones in fill
    // order) with the given kind, else each zone's own, until `unitsCount` units stand; a count
    // of 0 or less, or above the capacity, fills every slot.
    std::vector<Unit*> SpawnUnits(int unitsCount, int team, const Castle* castle,
                                  const UnitArchetype* customArchetype);
    // The unit on slot `idx`, counted from 1 over the same order, dressed in `material` when
    // given; null for a slot out of range.
    Unit* AddUnit(int team, const Castle* castle, int idx, const UnitArchetype* customArchetype,
                  const std::shared_ptr<Engine::Material>& material);
    // Places the entries in order on slots of kSlotStep, each taking as many consecutive slots as
    // its width needs and standing at their mean (it may overhang its zone's last slot). Returns
    // the slots used and fills `units`; when the slots run out first, the units already made are
    // destroyed, `units` is left empty and the result is -1.
    int SpawnUnits(std::vector<::Gods::Processors::ReplacementUnit>& unitArchetypes, const Castle* castle,
                   int team, std::vector<Unit*>& units);
    // Places the kinds in order into one module's zones; a unit that does not fit in what is
    // left of a zone moves on to the next zone. A missing entry places nothing.
    std::vector<Unit*> SpawnUnitsInModule(const CastleModule* module,
                                          const std::vector<const UnitArchetype*>& unitArchetypes, int team);
    std::vector<Unit*> SpawnUnitsInModule(const CastleModule* module, const UnitArchetype* archetype,
                                          int maxCount, int team);
    // Destroys every unit's object still present.
    void DestroyUnits(const std::vector<Engine::Ref<Unit>>& units);
    // The slots of the castle's active modules for the kind (each zone's own when null).
    int GetUnitsCount(const Castle* castle, const UnitArchetype* customArchetype) const;
    // The same over a module list; a module never set up counts the zones it will have once on.
    int GetUnitsCount(const std::vector<CastleModule*>& modules, const UnitArchetype* customArchetype) const;

private:
    int Tier(int team) const;
    Engine::Vector3 MeanPlace(const CastleStackZone& zone, int first, int count) const;

    Engine::DiContainer* instantiator_ = nullptr;
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy_;
};

}  // namespace Bowfolk
