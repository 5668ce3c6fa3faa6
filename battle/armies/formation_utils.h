#pragma once
#include <cstdint>
#include <memory>

#include "battle/units/battle_group_format.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Engine {
class Transform;
}

namespace Bowfolk {
class UnitArchetype;
}

namespace Bowfolk {

// The spacing of units filling a marker's rectangle; the archetype's size.x is one footprint.
struct FormationSettings {
    std::shared_ptr<const UnitArchetype> unitArchetype;
    Engine::Vector2 stepBetweenUnits;
    Engine::Vector2 stepBetweenColumns;
    bool xOrder = false;
};

// Where a warrior stands in its group's block, and how many units fill a marker's rectangle
// (its local scale x and z) and where each of them stands.
class FormationUtils {
public:
    // The slot of `index` relative to the group's anchor, the same for both sides. A
    // ColumnQuantity below 1 puts everyone in rank 0 with column = index.
    static Engine::Vector3 GetOffsetInBattleGroupBy(int32_t index, const Armies::BattleGroupFormat& format);

    static int32_t GetUnitsXCount(const Engine::Transform& marker, const FormationSettings& settings);
    static int32_t GetUnitsYCount(const Engine::Transform& marker, const FormationSettings& settings);
    static int32_t GetUnitsCount(const Engine::Transform& marker, const FormationSettings& settings);
    static int32_t GetUnitsCount(const Engine::Transform& marker, const FormationSettings& settings,
                                 int32_t& xCount, int32_t& yCount);
    // A count below 1 is taken as 1.
    static void GetXYIndex(int32_t index, int32_t xCount, int32_t& xIndex, int32_t& yIndex);
    static int32_t GetIndex(int32_t xIndex, int32_t yIndex, int32_t xCount);
    static float GetFormationXSize(int32_t xCount, const FormationSettings& settings);
    static float GetFormationYSize(int32_t totalCount, int32_t xCount, const FormationSettings& settings);
    static Engine::Vector3 GetUnitPlace(int32_t index, const Engine::Transform& marker,
                                        const FormationSettings& settings);
    static Engine::Vector3 GetUnitPlaceX(int32_t index, const Engine::Transform& marker,
                                         const FormationSettings& settings);

private:
    static Engine::Vector3 Place(int32_t q, int32_t r, int32_t xCount, int32_t yCount,
                                 const Engine::Transform& marker, const FormationSettings& settings);
};

}  // namespace Bowfolk
