/*
 * Ties a mask to its object's rectangle and tells the UI system when it is switched on or off.
 */
#include "engine/ui/mask.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_fields.h"
#include "engine/ui/ui_system.h"

namespace Engine {

void Mask::Awake() {
    EnsureRectTransform(gameObject());
}

void Mask::OnEnable() {
    // Looked up without creating it: a world without a UI system has nothing to mark.
    if (auto* ui = world().TryGetSystem<UiSystem>()) ui->MarkTargetsDirty();
}

void Mask::OnDisable() {
    if (auto* ui = world().TryGetSystem<UiSystem>()) ui->MarkTargetsDirty();
}

Rect Mask::clipRect() const {
    return EnsureRectTransform(gameObject()).worldRect();
}

void Mask::Visit(FieldVisitor& v) {
    v.Field("showMaskGraphic", showMaskGraphic_);
}

}  // namespace Engine
