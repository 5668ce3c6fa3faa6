/*
 * Stores layout overrides and reports changes: the setters and a read through Visit end in
 * Changed, which marks the transform's size dirty.
 */
#include "engine/ui/layout_element.h"

#include "engine/core/world.h"
#include "engine/ui/ui_fields.h"
#include "engine/ui/ui_system.h"

namespace Engine {

void LayoutElement::Changed() {
    // Without a UiSystem the value is still stored and nothing is marked.
    if (auto* ui = world().TryGetSystem<UiSystem>()) ui->MarkSizeDirty(transform());
}

void LayoutElement::Set(float& field, float v) {
    field = v;
    Changed();
}

void LayoutElement::SetIgnoreLayout(bool v) {
    ignoreLayout_ = v;
    Changed();
}

void LayoutElement::SetLayoutPriority(int v) {
    layoutPriority_ = v;
    Changed();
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
    // Reading writes the members past Set, so one mark follows the last field.
    if (v.IsReading()) Changed();
}

}  // namespace Engine
