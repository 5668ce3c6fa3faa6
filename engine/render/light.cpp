/*
 * Reads and writes a light's fields and keeps it in its world's RenderRegistry while it is
 * enabled.
 */
#include "engine/render/light.h"

#include "engine/core/world.h"
#include "engine/render/render_registry.h"
#include "engine/ui/ui_fields.h"

namespace Engine {

void Light::Visit(FieldVisitor& v) {
    v.Field("type", type_);
    v.Field("color", color_);
    v.Field("intensity", intensity_);
    v.Field("range", range_);
    v.Field("spotAngle", spotAngle_);
    // Field fills intensity_ directly, so loaded values pass through the setter's lower limit
    // here: -2 becomes 0.
    if (v.IsReading()) SetIntensity(intensity_);
}

void Light::OnEnable() {
    world().GetOrCreateSystem<RenderRegistry>().Add(this);
}

// Looks the registry up without creating one.
void Light::OnDisable() {
    if (auto* registry = world().TryGetSystem<RenderRegistry>()) registry->Remove(this);
}

}  // namespace Engine
