#include "engine/ui/rect_mask_2d.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

void RectMask2D::Awake() {
    EnsureRectTransform(gameObject());
}

Rect RectMask2D::clipRect() const {
    return EnsureRectTransform(gameObject()).worldRect();
}

}  // namespace Engine
