/*
 * Passes the three ranges of a vibration asset to a field visitor, each keyed by its member name.
 */
#include "framework/services/taptic_settings.h"

#include "engine/serialization/field_visitor.h"
#include "engine/ui/ui_fields.h"

namespace Bowfolk {

void TapticSettings::Visit(Engine::FieldVisitor& v) {
    v.Field("durationMinMax", durationMinMax);
    v.Field("amplitudeMinMax", amplitudeMinMax);
    v.Field("cooldownMinMax", cooldownMinMax);
}

}  // namespace Bowfolk
