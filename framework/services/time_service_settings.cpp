/*
 * Passes each tuning value to the visitor under its member name; a field the visitor leaves
 * untouched keeps its default from the class.
 */
#include "framework/services/time_service_settings.h"

#include "engine/serialization/field_visitor.h"

namespace Thornvale::Time {

void TimeServiceSettings::Visit(Engine::FieldVisitor& visitor) {
    visitor.Field("ServerTimeEnabled", ServerTimeEnabled);
    visitor.Field("TimeServers", TimeServers);
    visitor.Field("MinRetrieveDelay", MinRetrieveDelay);
    visitor.Field("MaxRetrieveDelay", MaxRetrieveDelay);
    visitor.Field("MaxInitializationWaitTime", MaxInitializationWaitTime);
}

}  // namespace Thornvale::Time
