/*
 * Adds the killable flag to the fields that Unit already visits.
 */
#include "battle/units/dynamic_construction.h"

#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

void DynamicConstruction::Visit(Engine::FieldVisitor& v) {
    Unit::Visit(v);
    v.Field("killable", killable_);
}

}  // namespace Bowfolk
