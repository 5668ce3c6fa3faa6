#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"

namespace Thornvale::Saves {

// Reads the save framework's settings assets ("Settings/SerializationVersion" and the key
// settings) by name from the asset store of the container's world. A missing or broken asset is
// an error line and leaves the defaults.
class SaveSettingsLoader {
public:
    // True when the asset was found and read.
    static bool Read(Engine::Injector& injector, std::string_view name,
                     const std::function<void(Engine::FieldVisitor&)>& visit);

    template <typename T>
    static std::shared_ptr<T> Load(Engine::Injector& injector, std::string_view name) {
        auto settings = std::make_shared<T>();
        Read(injector, name, [&](Engine::FieldVisitor& v) { settings->Visit(v); });
        return settings;
    }
};

}  // namespace Thornvale::Saves
