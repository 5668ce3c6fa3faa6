/*
 * Passes the skeleton's two references to the visitor under the keys its data uses.
 */
#include "battle/units/skeleton.h"

#include "engine/animation/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

void Skeleton::Visit(Engine::FieldVisitor& v) {
    v.Field("animator", animator_);
    v.Field("meshRenderer", meshRenderer_);
}

}  // namespace Bowfolk
