/*
 * Reports changes of a graphic to the UiSystem, which is told separately about layout, size and
 * raycast targets, and looks up the canvas and masks that affect it. Without a UiSystem in the
 * world the marks are skipped.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_fields.h"
#include "engine/ui/ui_system.h"

namespace Engine {

void Graphic::Awake() {
    EnsureRectTransform(gameObject());
}
void Graphic::OnEnable() {
    SetLayoutDirty();
}
void Graphic::OnDisable() {
    SetLayoutDirty();
}

void Graphic::SetLayoutDirty() const {
    if (auto* ui = world().TryGetSystem<UiSystem>()) ui->MarkLayoutDirty(transform());
}

void Graphic::SetSizeDirty() const {
    if (auto* ui = world().TryGetSystem<UiSystem>()) ui->MarkSizeDirty(transform());
}

void Graphic::SetRaycastTarget(bool v) {
    // An unchanged value returns early and so does not mark the targets dirty.
    if (v == raycastTarget_) return;
    raycastTarget_ = v;
    if (auto* ui = world().TryGetSystem<UiSystem>()) ui->MarkTargetsDirty();
}

RectTransform& Graphic::rectTransform() const {
    return EnsureRectTransform(gameObject());
}

// Starts at the graphic's own object and skips disabled canvases, so disabling a nested canvas
// hands its graphics to the next enabled one above, or to null.
Canvas* Graphic::canvas() const {
    for (Transform* t = &transform(); t; t = t->parent())
        for (Canvas* c : t->gameObject().GetComponents<Canvas>())
            if (c->enabled()) return c;
    return nullptr;
}

bool Graphic::isDrawn() const {
    for (Mask* m : gameObject().GetComponents<Mask>())
        if (m->enabled() && !m->showMaskGraphic()) return false;
    return true;
}

void Graphic::Visit(FieldVisitor& v) {
    v.Field("color", color_);
    v.Field("raycastTarget", raycastTarget_);
    v.Field("material", materialName_);
    // Reading fills the fields directly, past the setters, so the change is marked here.
    if (v.IsReading()) SetLayoutDirty();
}

}  // namespace Engine
