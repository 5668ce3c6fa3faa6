#pragma once
#include <string>
#include <vector>

#include "battle/units/unit_type.h"
#include "engine/core/fwd.h"
#include "engine/math/vector2.h"

namespace Engine {
class DiContainer;
}

namespace Bowfolk {

class Unit;

// Which object template makes one unit kind, per upgrade tier, with its icons, its footprint
// (size.x decides how many castle slots of 1.5 it takes) and its kind. Shared and read only;
// data names templates and icons by asset name.
class UnitArchetype {
public:
    std::string prefab;
    std::vector<std::string> levelPrefabs;
    std::vector<std::string> levelIcons;
    Engine::Vector2 size{1.0f, 1.0f};
    Bowfolk::UnitType UnitType = Bowfolk::UnitType::Default;

    // The asset's name ("Units/PlayerArcher"), for log lines.
    std::string name;

    // The tier's template (tier clamped into the list), or prefab when there are no tier templates.
    const std::string& GetPrefab(int tier) const;
    // The tier's icon (tier clamped into the list); empty when there are no tier icons.
    std::string GetIcon(int tier) const;

    // A new unit of the tier's template under `parent`, injected from the container when one is
    // given. Null, after one error line naming the archetype, when it names no template or its
    // template makes no unit (then nothing of it is left in the scene).
    Unit* Instantiate(Engine::World& world, Engine::DiContainer* container, int tier,
                      Engine::Transform* parent = nullptr) const;

    void Visit(Engine::FieldVisitor& v);
};

}  // namespace Bowfolk
