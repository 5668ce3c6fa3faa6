/*
 * Gives the clip area of the object's own rectangle and marks the UI system's targets whenever the
 * component is switched on or off.
 */
#include "engine/ui/rect_mask_2d.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Engine {

void RectMask2D::Awake() {
    EnsureRectTransform(gameObject());
}

void RectMask2D::OnEnable() {
    if (auto* ui = world().TryGetSystem<UiSystem>()) ui->MarkTargetsDirty();
}

void RectMask2D::OnDisable() {
    if (auto* ui = world().TryGetSystem<UiSystem>()) ui->MarkTargetsDirty();
}

Rect RectMask2D::clipRect() const {
    // Computed at each call, so it follows the rectangle.
    return EnsureRectTransform(gameObject()).worldRect();
}

}  // namespace Engine
