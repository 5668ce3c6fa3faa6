/*
 * Marks the UI's raycast targets dirty when the component is enabled or disabled; it has no fields
 * to serialize.
 */
#include "engine/ui/graphic_raycaster.h"

#include "engine/core/world.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/ui_system.h"

namespace Engine {

void GraphicRaycaster::TargetsChanged() const {
    if (auto* ui = world().TryGetSystem<UiSystem>()) ui->MarkTargetsDirty();
}

void GraphicRaycaster::Visit(FieldVisitor&) {}

}  // namespace Engine
