#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

class UnitArchetype;

// A standing area on a castle module, cut into a grid of unit slots. Its size is the node's local
// scale read as width (x) by depth (z), and units stand at the node's height. Slots are handed out
// column by column, each centred in its cell.
class CastleStackZone final : public Engine::Component {
    BOWFOLK_COMPONENT(CastleStackZone)

public:
    // The cells of a length: 1 when it is infinite, not a number or its integer part is below 2,
    // else the integer part, so a zone always has a column and a row.
    static int Cells(float length);

    // Slots for the archetype's footprint (the zone's own archetype when null); none when the
    // zone names no kind either.
    int GetUnitsCount(const UnitArchetype* customArchetype) const;
    // Slots for square cells of `step`.
    int GetUnitsCount(float step) const;
    // Columns for cells `step` wide.
    int GetXSize(float step) const;
    // Where slot `index` lies in the world for that archetype's footprint (the zone's own kind
    // when null). Indices beyond the grid keep counting on past its far side rather than wrapping.
    Engine::Vector3 GetUnitPlace(int index, const UnitArchetype* customArchetype) const;
    Engine::Vector3 GetUnitPlace(int index, float step) const;

    // A zone whose scale x or z is not a positive finite number would divide by zero: it logs one
    // error naming its object path and holds no slot; modules leave it out.
    bool IsUsable() const;

    // The zone's default unit kind, used when a caller passes none; null if the zone has no kind
    // or its asset failed to load.
    const UnitArchetype* Archetype() const { return archetype_.get(); }
    void SetArchetype(std::shared_ptr<const UnitArchetype> archetype) { archetype_ = std::move(archetype); }

    void Visit(Engine::FieldVisitor& v) override;

private:
    // Cell width and depth for a footprint; a depth that is not a positive finite number counts
    // as the zone's own depth, so a bad archetype still stands its units inside the zone.
    void CellSize(const UnitArchetype* archetype, float& cx, float& cz) const;
    int Capacity(float cx, float cz) const;
    Engine::Vector3 Place(int index, float cx, float cz) const;

    std::shared_ptr<const UnitArchetype> archetype_;
    mutable bool reported_ = false;
};

}  // namespace Bowfolk
