/*
 * Hands the image's fields to a visitor, Graphic's first.
 */
#include "engine/ui/image.h"

#include "engine/ui/ui_fields.h"

namespace Engine {

void Image::Visit(FieldVisitor& v) {
    Graphic::Visit(v);
    v.Field("sprite", spriteName_);
    v.Field("type", type_);
    v.Field("fillAmount", fillAmount_);
    v.Field("fillMethod", fillMethod_);
    v.Field("fillOrigin", fillOrigin_);
    v.Field("fillClockwise", fillClockwise_);
    v.Field("preserveAspect", preserveAspect_);
    // Reading writes the member directly, past SetFillAmount's clamp, so 1.5 becomes 1 here.
    if (v.IsReading()) fillAmount_ = Mathf::Clamp01(fillAmount_);
}

}  // namespace Engine
