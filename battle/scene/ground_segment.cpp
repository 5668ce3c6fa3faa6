/*
 * Passes the piece's box and castle permission to a visitor, which may read or write them.
 */
#include "battle/scene/ground_segment.h"

#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

void GroundSegment::Visit(Engine::FieldVisitor& v) {
    v.Field("bounds", bounds_);
    v.Field("canCastleBePlaced", canCastleBePlaced_);
}

}  // namespace Bowfolk
