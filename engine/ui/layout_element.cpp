#include "engine/ui/layout_element.h"

#include "engine/core/world.h"
#include "engine/ui/ui_fields.h"
#include "engine/ui/ui_system.h"

namespace Engine {

void LayoutElement::Set(float& field, float v) {
    field = v;
    if (auto* ui = world().TryGetSystem<UiSystem>()) ui->MarkLayoutDirty();
}

void LayoutElement::SetIgnoreLayout(bool v) {
    ignoreLayout_ = v;
    if (auto* ui = world().TryGetSystem<UiSystem>()) ui->MarkLayoutDirty();
}

void LayoutElement::Visit(FieldVisitor& v) {
    v.Field("ignoreLayout", ignoreLayout_);
    v.Field("minWidth", minWidth_);
    v.Field("minHeight", minHeight_);
    v.Field("preferredWidth", preferredWidth_);
    v.Field("preferredHeight", preferredHeight_);
    v.Field("flexibleWidth", flexibleWidth_);
    v.Field("flexibleHeight", flexibleHeight_);
    v.Field("layoutPriority", layoutPriority_);
}

}  // namespace Engine
