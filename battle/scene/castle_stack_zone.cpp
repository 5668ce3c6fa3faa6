/*
 * Treats a zone as a flat rectangle, sized by its local x and z scale, and divides it into a grid
 * of unit cells. The count and place calls first settle a cell size, from an archetype or a square
 * step, then share Cells, so both see the same grid. Scale is read afresh on each call, so
 * resizing a zone takes effect at once.
 */
#include "battle/scene/castle_stack_zone.h"

#include <cmath>

#include "battle/units/unit_archetype.h"
#include "battle/units/unit_data_library.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

namespace {

// Past this many cells on one axis a zone is not castle content any more; the cap keeps the
// integer conversion defined.
constexpr float kMaxCells = 1000.0f;

bool PositiveFinite(float v) {
    return std::isfinite(v) && v > 0.0f;
}

}  // namespace

int CastleStackZone::Cells(float length) {
    if (!std::isfinite(length)) return 1;
    // Capped before the cast and never below 1: 2.9 gives 2, 0.4 or a negative gives 1, and 5000
    // gives 1000. Two full axes multiply to 1,000,000, which fits an int.
    const float whole = std::trunc(std::fmin(length, kMaxCells));
    return whole < 2.0f ? 1 : static_cast<int>(whole);
}

bool CastleStackZone::IsUsable() const {
    const Engine::Vector3& scale = transform().localScale();
    if (PositiveFinite(scale.x) && PositiveFinite(scale.z)) return true;
    // Logged once per zone, because this check runs in nearly every query.
    if (!reported_) {
        reported_ = true;
        Engine::Log::Error(
            "[CastleStackZone] '{}' has scale x {} and z {}: a zone needs both above 0; skipped",
            transform().GetPath(), scale.x, scale.z);
    }
    return false;
}

void CastleStackZone::CellSize(const UnitArchetype* archetype, float& cx, float& cz) const {
    // Without an archetype the cell is the whole zone, which makes a grid of one.
    const Engine::Vector3& scale = transform().localScale();
    cx = scale.x;
    cz = scale.z;
    if (!archetype) return;
    // The unit data library refuses a width of 0 or less, so only a depth can still be off.
    if (PositiveFinite(archetype->size.x)) cx = archetype->size.x;
    // The archetype's size is two-dimensional: its y is depth and runs along the zone's z.
    if (PositiveFinite(archetype->size.y)) cz = archetype->size.y;
}

int CastleStackZone::Capacity(float cx, float cz) const {
    if (!IsUsable()) return 0;
    const Engine::Vector3& scale = transform().localScale();
    return Cells(scale.x / cx) * Cells(scale.z / cz);
}

Engine::Vector3 CastleStackZone::Place(int index, float cx, float cz) const {
    const Engine::Transform& t = transform();
    // Checked before the divisions below, which need a scale above 0.
    if (!IsUsable()) return t.position();
    const Engine::Vector3& scale = t.localScale();
    const int nx = Cells(scale.x / cx);
    const int nz = Cells(scale.z / cz);
    // Fills along x first, then moves on in z. Rows are not clamped, so an index past the capacity
    // lands beyond the zone's far z edge.
    const int row = index / nx;
    const int column = index % nx;
    // Half a cell in from the low edge, then even shares of the zone. With scale.x 5 and cx 2, nx
    // is 2 and the columns sit at -0.3 and 0.2, or -1.5 and 1.0 after scaling, so the spare length
    // is spread between them.
    const Engine::Vector3 local(
        -0.5f + cx / (2.0f * scale.x) + static_cast<float>(column) / static_cast<float>(nx), 0.0f,
        -0.5f + cz / (2.0f * scale.z) + static_cast<float>(row) / static_cast<float>(nz));
    // Uses the zone's own local scale, as the cell counts do; a parent's scale does not widen the
    // spacing.
    const Engine::Vector3 world = t.position() + t.rotation() * Engine::Vector3::Scale(local, scale);
    return std::isfinite(world.x) && std::isfinite(world.y) && std::isfinite(world.z) ? world : t.position();
}

int CastleStackZone::GetUnitsCount(const UnitArchetype* customArchetype) const {
    const UnitArchetype* kind = customArchetype ? customArchetype : archetype_.get();
    if (!kind) return 0;  // no kind to stand here
    float cx = 0.0f, cz = 0.0f;
    CellSize(kind, cx, cz);
    return Capacity(cx, cz);
}

int CastleStackZone::GetUnitsCount(float step) const {
    // An unusable step makes the whole zone one place, matching GetUnitPlace, which then returns
    // the zone's position.
    if (!PositiveFinite(step)) return IsUsable() ? 1 : 0;
    return Capacity(step, step);
}

int CastleStackZone::GetXSize(float step) const {
    if (!IsUsable()) return 0;
    return PositiveFinite(step) ? Cells(transform().localScale().x / step) : 1;
}

Engine::Vector3 CastleStackZone::GetUnitPlace(int index, const UnitArchetype* customArchetype) const {
    float cx = 0.0f, cz = 0.0f;
    CellSize(customArchetype ? customArchetype : archetype_.get(), cx, cz);
    return Place(index < 0 ? 0 : index, cx, cz);
}

Engine::Vector3 CastleStackZone::GetUnitPlace(int index, float step) const {
    if (!PositiveFinite(step)) return transform().position();
    return Place(index < 0 ? 0 : index, step, step);
}

void CastleStackZone::Visit(Engine::FieldVisitor& v) {
    // The archetype is stored by name and looked up again on reading; an empty name means none.
    std::string name = archetype_ ? archetype_->name : std::string();
    v.Field("Archetype", name);
    if (v.IsReading())
        archetype_ = name.empty() ? nullptr : world().GetOrCreateSystem<UnitDataLibrary>().Archetype(name);
}

}  // namespace Bowfolk
