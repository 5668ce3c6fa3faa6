/*
 * Turns the slots of a castle's stack zones into standing units. The placements share one walk:
 * modules in order, each module's zones in order, then slot numbers that start again from 0 in
 * each zone. A unit comes from SpawnUnit, which makes, poses and sets it up, and passes through
 * StandOn, which ties it to a breakable structure. SpawnUnits by count and AddUnit size the cells
 * by the unit kind, while the list placements use cells of kSlotStep and give wide units several.
 * Inject or Use must run before spawning for units to be injected and for team 0 to get a tier
 * above 0.
 */
#include "battle/scene/castle_unit_spawner.h"

#include <algorithm>
#include <cmath>

#include "battle/scene/castle.h"
#include "battle/scene/castle_module.h"
#include "battle/scene/castle_stack_zone.h"
#include "battle/units/destruction/destruction_body.h"
#include "battle/units/unit.h"
#include "battle/units/unit_archetype.h"
#include "collection/contracts/replacement_unit.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "persistence/game_saves/game_save_components.h"

namespace Bowfolk {

namespace {

// More slots than any castle holds: keeps a bad width from looping for ever.
constexpr int kMaxSlotsPerUnit = 1000;

// ceil(size.x / step), at least 1.
int SlotsOf(const UnitArchetype& archetype) {
    // A width of 4 gives ceil(4 / 1.5) = 3 slots, and a width of exactly 3 gives 2.
    const float slots = std::ceil(archetype.size.x / CastleUnitSpawner::kSlotStep);
    // Written as a negation so that a width that is not a number also ends up as 1; the callers
    // rely on at least one slot to move their cursor on and to divide by the count.
    if (!(slots >= 1.0f)) return 1;
    // The limit is compared as a float, before the cast, because converting an infinite or huge
    // float to int is undefined.
    return slots > static_cast<float>(kMaxSlotsPerUnit) ? kMaxSlotsPerUnit : static_cast<int>(slots);
}

bool Finite(const Engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The castle's active modules, missing ones left out.
std::vector<CastleModule*> ActiveModules(const Castle* castle) {
    std::vector<CastleModule*> modules;
    if (!castle) return modules;
    for (const Engine::Ref<CastleModule>& module : castle->Modules())
        if (CastleModule* m = module.Get()) modules.push_back(m);
    return modules;
}

// The module's zones in fill order, missing ones left out.
std::vector<CastleStackZone*> ZonesOf(const CastleModule& module) {
    std::vector<CastleStackZone*> zones;
    for (const Engine::Ref<CastleStackZone>& zone : module.Zones())
        if (CastleStackZone* z = zone.Get()) zones.push_back(z);
    return zones;
}

// A unit placed on a module's slot stands on the module's breakable structure (the one holding
// the zone, else the module's first), so it wakes and can fall when a piece breaks under it.
Unit* StandOn(Unit* unit, const CastleModule& module, const CastleStackZone& zone) {
    // A unit that could not be made passes through as null, so callers can wrap SpawnUnit directly
    // and test only the result.
    if (!unit) return nullptr;
    DestructionBody* footing = zone.gameObject().GetComponentInParent<DestructionBody>();
    if (!footing) footing = module.gameObject().GetComponentInChildren<DestructionBody>();
    if (footing) unit->SubscribeToDestructionBody(footing);
    return unit;
}

// Takes bare pointers without a null test, so the list may hold only units that were really made.
// Each is switched off before its destruction is requested.
void DestroyNow(const std::vector<Unit*>& units) {
    for (Unit* unit : units) {
        unit->gameObject().SetActive(false);
        Engine::Destroy(&unit->gameObject());
    }
}

}  // namespace

void CastleUnitSpawner::Inject(Engine::Injector& injector) {
    instantiator_ = &injector.container();
    economy_ = injector.TryGet<Thornvale::Bowfolk::Save::EconomySave>();
}

void CastleUnitSpawner::Use(Engine::DiContainer* instantiator,
                            std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy) {
    instantiator_ = instantiator;
    economy_ = std::move(economy);
}

int CastleUnitSpawner::Tier(int team) const {
    // Only team 0 reads the save; with no save it falls back to tier 0 like any other team.
    return team == 0 && economy_ ? economy_->GearBarLevel() : 0;
}

Unit* CastleUnitSpawner::SpawnUnit(const UnitArchetype& unitArchetype, int team,
                                   const Engine::Vector3& position) {
    // Checked before anything is made, so a bad position leaves no half-placed unit behind.
    if (!Finite(position)) {
        Engine::Log::Error("[CastleUnitSpawner] '{}' asked for at ({}, {}, {}); no unit is spawned",
                           unitArchetype.name, position.x, position.y, position.z);
        return nullptr;
    }
    Unit* unit = unitArchetype.Instantiate(world(), instantiator_, Tier(team));
    if (!unit) return nullptr;
    unit->transform().SetPositionAndRotation(
        position, Engine::Quaternion::Euler(0.0f, team == 0 ? 90.0f : -90.0f, 0.0f));
    // Setup comes after the pose, so the unit already stands and faces its final way when it
    // learns its team.
    unit->Setup(team, unitArchetype.UnitType);
    return unit;
}

std::vector<Unit*> CastleUnitSpawner::SpawnUnits(int unitsCount, int team, const Castle* castle,
                                                 const UnitArchetype* customArchetype) {
    std::vector<Unit*> units;
    // Without a positive count the target is a size the list cannot reach, so only running out of
    // slots ends the walk.
    const size_t wanted = unitsCount > 0 ? static_cast<size_t>(unitsCount) : SIZE_MAX;
    for (CastleModule* module : ActiveModules(castle)) {
        for (CastleStackZone* zone : ZonesOf(*module)) {
            const UnitArchetype* kind = customArchetype ? customArchetype : zone->Archetype();
            // The kind can be null only when neither the caller nor the zone names one; the
            // capacity is then 0 and the loop below never dereferences it.
            const int capacity = zone->GetUnitsCount(kind);
            for (int slot = 0; slot < capacity; ++slot) {
                if (Unit* unit =
                        StandOn(SpawnUnit(*kind, team, zone->GetUnitPlace(slot, kind)), *module, *zone))
                    units.push_back(unit);
                // Counts units made rather than slots tried: a slot whose unit fails stays empty
                // and the next slot is used instead.
                if (units.size() >= wanted) return units;
            }
        }
    }
    return units;
}

Unit* CastleUnitSpawner::AddUnit(int team, const Castle* castle, int idx,
                                 const UnitArchetype* customArchetype,
                                 const std::shared_ptr<Engine::Material>& material) {
    if (idx < 1) return nullptr;
    int before = 0;  // slots of the earlier zones
    for (CastleModule* module : ActiveModules(castle)) {
        for (CastleStackZone* zone : ZonesOf(*module)) {
            const UnitArchetype* kind = customArchetype ? customArchetype : zone->Archetype();
            const int capacity = zone->GetUnitsCount(kind);
            // Here idx is greater than `before`, so a zone without slots is passed over. With
            // zones of 6 and 4 slots, idx 8 skips the first (8 > 6) and lands in the second at
            // slot 8 - 6 - 1 = 1, counted from 0.
            if (idx > before + capacity) {
                before += capacity;
                continue;
            }
            Unit* unit =
                StandOn(SpawnUnit(*kind, team, zone->GetUnitPlace(idx - before - 1, kind)), *module, *zone);
            if (unit && material) unit->SetMaterial(material);
            return unit;
        }
    }
    return nullptr;
}

// The count must be at least 1, which SlotsOf ensures. For first 3 and count 2 this is the
// midpoint of slots 3 and 4. Slots past the grid are valid input, since GetUnitPlace keeps
// counting beyond it.
Engine::Vector3 CastleUnitSpawner::MeanPlace(const CastleStackZone& zone, int first, int count) const {
    Engine::Vector3 sum;
    for (int j = 0; j < count; ++j) sum += zone.GetUnitPlace(first + j, kSlotStep);
    return sum / static_cast<float>(count);
}

int CastleUnitSpawner::SpawnUnits(std::vector<Gods::Processors::ReplacementUnit>& unitArchetypes,
                                  const Castle* castle, int team, std::vector<Unit*>& units) {
    // Cleared before any return, so the caller never sees units of an earlier call. An empty entry
    // list is a success with 0 slots, distinct from the -1 of a list that does not fit.
    units.clear();
    if (unitArchetypes.empty()) return 0;
    std::vector<Unit*> made;
    int used = 0;
    size_t next = 0;
    for (CastleModule* module : ActiveModules(castle)) {
        for (CastleStackZone* zone : ZonesOf(*module)) {
            const int capacity = zone->GetUnitsCount(kSlotStep);
            int cursor = 0;
            while (cursor < capacity) {
                // The index stays in range because the list is not empty and the function returns
                // as soon as `next` reaches its end.
                Gods::Processors::ReplacementUnit& entry = unitArchetypes[next];
                // An entry without an archetype still uses up one slot, which keeps a gap in the
                // line instead of moving the later units up.
                int slots = 1;
                if (entry.Archetype) {
                    slots = SlotsOf(*entry.Archetype);
                    Unit* unit = StandOn(SpawnUnit(*entry.Archetype, team, MeanPlace(*zone, cursor, slots)),
                                         *module, *zone);
                    if (unit) {
                        if (entry.Material) unit->SetMaterial(entry.Material);
                        if (entry.NeedSpawnVFX) {
                            unit->PlaySpawnAnimation();
                            // Cleared in the caller's own entry, so placing the same list again
                            // does not replay the animation.
                            entry.NeedSpawnVFX = false;
                        }
                        made.push_back(unit);
                    }
                } else {
                    Engine::Log::Error(
                        "[CastleUnitSpawner] Entry {} names no unit archetype; its slot stays empty", next);
                }
                // The full width counts even when the unit overhangs the zone or could not be
                // made. In a zone of 4 slots, two units of 3 start at 0 and 3 and use 6, so the
                // result can exceed the capacity.
                used += slots;
                cursor += slots;
                if (++next == unitArchetypes.size()) {
                    units = std::move(made);
                    return used;
                }
            }
        }
    }
    // More entries than slots: nothing keeps track of the units made so far, so they go.
    Engine::Log::Error("[CastleUnitSpawner] {} units do not fit the castle's slots; none is placed",
                       unitArchetypes.size());
    DestroyNow(made);
    return -1;
}

std::vector<Unit*> CastleUnitSpawner::SpawnUnitsInModule(
    const CastleModule* module, const std::vector<const UnitArchetype*>& unitArchetypes, int team) {
    std::vector<Unit*> units;
    if (!module || !module->HasZones()) return units;
    size_t next = 0;
    for (CastleStackZone* zone : ZonesOf(*module)) {
        const int capacity = zone->GetUnitsCount(kSlotStep);
        // Without this a zone with no slots would only be left through the fit test below.
        if (capacity < 1) continue;
        int cursor = 0;
        while (true) {
            while (next < unitArchetypes.size() && !unitArchetypes[next]) ++next;
            if (next >= unitArchetypes.size()) return units;
            const UnitArchetype& kind = *unitArchetypes[next];
            const int slots = CastleStackZone::Cells(static_cast<float>(SlotsOf(kind)));
            // Unlike the list placement for a whole castle, no overhang is allowed. With 5 slots
            // and widths 3, 3 and 2, the first takes slots 0 to 2, the second needs 6 and waits
            // for the next zone, and the third stays behind it, as order is kept. A kind too wide
            // for the remaining zones ends the placement there.
            if (cursor + slots > capacity) break;  // the next zone tries the same kind
            if (Unit* unit = StandOn(SpawnUnit(kind, team, MeanPlace(*zone, cursor, slots)), *module, *zone))
                units.push_back(unit);
            // Moves on even when the unit could not be made; its slots are then left empty.
            ++next;
            if (cursor + slots == capacity) break;
            cursor += slots;
        }
    }
    return units;
}

std::vector<Unit*> CastleUnitSpawner::SpawnUnitsInModule(const CastleModule* module,
                                                         const UnitArchetype* archetype, int maxCount,
                                                         int team) {
    // A negative count becomes 0 before the cast to an unsigned size, where it would turn huge. A
    // null archetype gives a list of nulls, which the other overload skips, so no unit is placed.
    return SpawnUnitsInModule(
        module, std::vector<const UnitArchetype*>(static_cast<size_t>(std::max(maxCount, 0)), archetype),
        team);
}

void CastleUnitSpawner::DestroyUnits(const std::vector<Engine::Ref<Unit>>& units) {
    for (const Engine::Ref<Unit>& unit : units)
        if (Unit* u = unit.Get()) Engine::Destroy(&u->gameObject());
}

int CastleUnitSpawner::GetUnitsCount(const Castle* castle, const UnitArchetype* customArchetype) const {
    return GetUnitsCount(ActiveModules(castle), customArchetype);
}

int CastleUnitSpawner::GetUnitsCount(const std::vector<CastleModule*>& modules,
                                     const UnitArchetype* customArchetype) const {
    int count = 0;
    for (const CastleModule* module : modules) {
        if (!module) continue;
        // A module that has no zones yet is asked for the ones it will get, so its slots can be
        // counted before it is switched on.
        std::vector<CastleStackZone*> zones =
            module->HasZones() ? ZonesOf(*module) : module->GetZonesAfterActivation();
        for (const CastleStackZone* zone : zones) count += zone->GetUnitsCount(customArchetype);
    }
    return count;
}

}  // namespace Bowfolk
