/*
 * Reads an optional message from the component's fields and logs it on Start.
 */
#include "engine/scene/boot_probe.h"

#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"

namespace Engine {

void BootProbe::Visit(FieldVisitor& visitor) {
    visitor.Field("message", message_);
}

void BootProbe::Start() {
    Log::Info("[Boot] {}", message_);
}

}  // namespace Engine
