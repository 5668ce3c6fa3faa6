#include "engine/ui/mask.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_fields.h"

namespace Engine {

void Mask::Awake() {
    EnsureRectTransform(gameObject());
}

Rect Mask::clipRect() const {
    return EnsureRectTransform(gameObject()).worldRect();
}

void Mask::Visit(FieldVisitor& v) {
    v.Field("showMaskGraphic", showMaskGraphic_);
}

}  // namespace Engine
