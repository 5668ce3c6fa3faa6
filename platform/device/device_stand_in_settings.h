#pragma once
#include <string>
#include <string_view>

#include "engine/serialization/field_visitor.h"

namespace Platform {

// The stand-in phone's own settings ("Settings/DeviceStandInSettings"; the same members in
// device.json in the data directory override it).
struct DeviceStandInSettings {
    static constexpr std::string_view kAssetName = "Settings/DeviceStandInSettings";
    static constexpr std::string_view kOverrideFile = "device.json";

    // The phone's locale as a language tag ("de-AT"); empty takes the machine's locale.
    std::string language;

    void Visit(Engine::FieldVisitor& v) { v.Field("language", language); }
};

}  // namespace Platform
