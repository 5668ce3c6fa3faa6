#pragma once
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

// Where the god statue stands beside a castle that has no statue point of its own (this far from
// the lower corner of the castle's box) and the god module's colours. Loaded as
// "Settings/StatuesSettings"; the battle's framing reads it too, so it sits among the contracts.
class StatuesSettings {
public:
    Engine::Vector3 StatueOffset{6.0f, 0.0f, 0.0f};
    // One material per god, in the gods' list order, for the player castle's god module.
    std::vector<std::string> GodModuleMaterials;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("StatueOffset", StatueOffset);
        v.Field("GodModuleMaterials", GodModuleMaterials);
    }
};

}  // namespace Bowfolk
