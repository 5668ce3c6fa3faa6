/*
 * Passes the boss's icon point to the field visitor.
 */
#include "battle/units/boss.h"

#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

void Boss::Visit(Engine::FieldVisitor& v) {
    v.Field("iconTransform", iconTransform_);
}

}  // namespace Bowfolk
