/*
 * Picks the template and icon an archetype names for a tier, and spawns a unit from that template.
 * Instantiate takes the name from GetPrefab, builds the object under the parent and returns its
 * Unit component, or null when any of those steps yields nothing. Templates and icons share one
 * clamping rule, each against its own list, so the two lists may differ in length.
 */
#include "battle/units/unit_archetype.h"

#include <algorithm>

#include "battle/units/unit.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

namespace {
// The list must not be empty: the upper bound would be -1, below the lower one, so both callers
// test for that first. With 3 entries, tier 5 reads index 2 and tier -1 reads index 0.
template <typename T>
const T& AtTier(const std::vector<T>& list, int tier) {
    return list[static_cast<size_t>(std::clamp(tier, 0, static_cast<int>(list.size()) - 1))];
}
}  // namespace

const std::string& UnitArchetype::GetPrefab(int tier) const {
    return levelPrefabs.empty() ? prefab : AtTier(levelPrefabs, tier);
}

std::string UnitArchetype::GetIcon(int tier) const {
    return levelIcons.empty() ? std::string() : AtTier(levelIcons, tier);
}

Unit* UnitArchetype::Instantiate(Engine::World& world, Engine::DiContainer* container, int tier,
                                 Engine::Transform* parent) const {
    const std::string& templateName = GetPrefab(tier);
    if (templateName.empty()) {
        Engine::Log::Error("[UnitArchetype] '{}' names no unit template; no unit is spawned", name);
        return nullptr;
    }
    Engine::GameObject* root = Engine::InstantiateTemplate(&world, container, templateName, parent);
    if (!root) return nullptr;  // the instantiator said why
    Unit* unit = root->GetComponent<Unit>();
    if (!unit) {
        Engine::Log::Error("[UnitArchetype] '{}': template '{}' carries no unit; no unit is spawned", name,
                           templateName);
        // The unit is null on this path, so the return below still hands back null once the object
        // is discarded.
        root->SetActive(false);
        Engine::Destroy(root);
    }
    return unit;
}

void UnitArchetype::Visit(Engine::FieldVisitor& v) {
    v.Field("prefab", prefab);
    v.Field("levelPrefabs", levelPrefabs);
    v.Field("levelIcons", levelIcons);
    v.Field("size", size);
    v.Field("UnitType", UnitType);
}

}  // namespace Bowfolk
