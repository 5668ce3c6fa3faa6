#pragma once
#include "engine/math/vector3.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

// The impulse range a breakable piece receives when it breaks off: each axis drawn between the
// same axis of the two ends. Castles hand all zeros to their modules, so their pieces fall free.
struct BreakingImpulse {
    Engine::Vector3 beginRange;
    Engine::Vector3 endRange;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("beginRange", beginRange);
        v.Field("endRange", endRange);
    }
};

}  // namespace Bowfolk
