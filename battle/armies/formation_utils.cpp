/*
 * Computes where units stand, in two separate schemes. GetOffsetInBattleGroupBy turns an index
 * into a column and a rank relative to a group's anchor, from the format alone. The marker
 * functions fit footprints into a marker's local scale: CountAlong gives the count along one axis,
 * and Place turns a cell into a world point through the marker's transform. Nothing is kept
 * between calls, so each placement works the counts out again.
 */
#include "battle/armies/formation_utils.h"

#include <algorithm>
#include <cmath>

#include "battle/units/unit_archetype.h"
#include "engine/core/transform.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

void Armies::BattleGroupFormat::Visit(Engine::FieldVisitor& v) {
    v.Field("ColumnQuantity", ColumnQuantity);
    v.Field("StepBetweenUnits", StepBetweenUnits);
    v.Field("StepBetweenColumns", StepBetweenColumns);
    v.Field("ColumnOffset", ColumnOffset);
    v.Field("MinUnitsForFormation", MinUnitsForFormation);
}

namespace {

// Without an archetype the footprint is 1, so counts and sizes can still be worked out.
float SizeOf(const FormationSettings& settings) {
    return settings.unitArchetype ? settings.unitArchetype->size.x : 1.0f;
}

// scale / (size + step), truncated; 1 when below 2, infinite or not a number.
int32_t CountAlong(float scale, float step, float size) {
    // Each unit is charged a full step, the last one too: scale 10 with size 1 and step 0.5 gives
    // 6.67, so 6 units fit.
    const double n = static_cast<double>(scale) / (static_cast<double>(size) + static_cast<double>(step));
    if (!std::isfinite(n) || n < 2.0) return 1;
    // The cap must come before the cast, because converting a double beyond the int32_t range is
    // undefined.
    return static_cast<int32_t>(std::min(n, 2147483647.0));
}

}  // namespace

Engine::Vector3 FormationUtils::GetOffsetInBattleGroupBy(int32_t index,
                                                         const Armies::BattleGroupFormat& format) {
    // No columns would divide by zero: everyone stands in the first rank, one column each.
    const int32_t column = format.ColumnQuantity < 1 ? index : index % format.ColumnQuantity;
    const int32_t rank = format.ColumnQuantity < 1 ? 0 : index / format.ColumnQuantity;
    // Odd columns are shifted by ColumnOffset, which staggers the block. With 3 columns, index 7
    // is column 1 of rank 2, so x is ColumnOffset + 2 x StepBetweenUnits and z is one
    // StepBetweenColumns.
    const float x = format.ColumnOffset * static_cast<float>(column % 2) +
                    format.StepBetweenUnits * static_cast<float>(rank);
    return {x, 0.0f, format.StepBetweenColumns * static_cast<float>(column)};
}

int32_t FormationUtils::GetUnitsXCount(const Engine::Transform& marker, const FormationSettings& settings) {
    return CountAlong(marker.localScale().x, settings.stepBetweenUnits.x, SizeOf(settings));
}

int32_t FormationUtils::GetUnitsYCount(const Engine::Transform& marker, const FormationSettings& settings) {
    // The rectangle lies flat, so the y count runs along the marker's local z, while its step is
    // the y part of the setting.
    return CountAlong(marker.localScale().z, settings.stepBetweenUnits.y, SizeOf(settings));
}

int32_t FormationUtils::GetUnitsCount(const Engine::Transform& marker, const FormationSettings& settings) {
    int32_t x = 0, y = 0;
    return GetUnitsCount(marker, settings, x, y);
}

int32_t FormationUtils::GetUnitsCount(const Engine::Transform& marker, const FormationSettings& settings,
                                      int32_t& xCount, int32_t& yCount) {
    xCount = GetUnitsXCount(marker, settings);
    yCount = GetUnitsYCount(marker, settings);
    // Two int32_t counts can multiply past the int32_t range, so the product is formed in 64 bits
    // and then capped.
    const int64_t total = static_cast<int64_t>(xCount) * yCount;
    return static_cast<int32_t>(std::min<int64_t>(total, 2147483647));
}

// With xCount 4, index 9 gives (1, 2), and GetIndex(1, 2, 4) gives 9 back. GetIndex uses xCount as
// it is, so the two are inverse only for an xCount of at least 1.
void FormationUtils::GetXYIndex(int32_t index, int32_t xCount, int32_t& xIndex, int32_t& yIndex) {
    const int32_t n = std::max(xCount, 1);
    xIndex = index % n;
    yIndex = index / n;
}

int32_t FormationUtils::GetIndex(int32_t xIndex, int32_t yIndex, int32_t xCount) {
    return xIndex + yIndex * xCount;
}

float FormationUtils::GetFormationXSize(int32_t xCount, const FormationSettings& settings) {
    return (settings.stepBetweenColumns.x + settings.stepBetweenUnits.x + SizeOf(settings)) *
           static_cast<float>(xCount);
}

float FormationUtils::GetFormationYSize(int32_t totalCount, int32_t xCount,
                                        const FormationSettings& settings) {
    const int32_t n = std::max(xCount, 1);
    // A part-filled last row counts in full: 10 units with an xCount of 4 take 3 rows.
    const float rows = std::ceil(static_cast<float>(totalCount) / static_cast<float>(n));
    return rows * (settings.stepBetweenColumns.y + settings.stepBetweenUnits.y + SizeOf(settings));
}

Engine::Vector3 FormationUtils::Place(int32_t q, int32_t r, int32_t xCount, int32_t yCount,
                                      const Engine::Transform& marker, const FormationSettings& settings) {
    const float size = SizeOf(settings);
    const Engine::Vector3 scale = marker.localScale();
    // The marker spans -0.5 to 0.5 in local space. Half a footprint is divided by the scale
    // because TransformPoint multiplies by it again: for cell 0 with size 1 and scale 10, lx is
    // 0.05 - 0.5 = -0.45, half a unit in from the edge. The stepBetweenColumns term slants the
    // grid and is measured in cells, not in length.
    const float lx = (static_cast<float>(q) + settings.stepBetweenColumns.y * static_cast<float>(r)) /
                         static_cast<float>(xCount) +
                     size / (2.0f * scale.x) - 0.5f;
    const float lz = (static_cast<float>(r) + settings.stepBetweenColumns.x * static_cast<float>(q)) /
                         static_cast<float>(yCount) +
                     size / (2.0f * scale.z) - 0.5f;
    return marker.TransformPoint({lx, 0.0f, lz});
}

Engine::Vector3 FormationUtils::GetUnitPlace(int32_t index, const Engine::Transform& marker,
                                             const FormationSettings& settings) {
    const int32_t x = std::max(GetUnitsXCount(marker, settings), 1);
    const int32_t y = std::max(GetUnitsYCount(marker, settings), 1);
    // Units fill along z before q moves on: with y = 4, index 9 stands at q 2, r 1.
    return Place(index / y, index % y, x, y, marker, settings);
}

Engine::Vector3 FormationUtils::GetUnitPlaceX(int32_t index, const Engine::Transform& marker,
                                              const FormationSettings& settings) {
    // The counts are at least 1 already (a count below 2 is 1).
    const int32_t x = GetUnitsXCount(marker, settings);
    const int32_t y = GetUnitsYCount(marker, settings);
    return Place(index / x, index % x, x, y, marker, settings);
}

}  // namespace Bowfolk
