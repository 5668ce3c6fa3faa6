#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/serialization/json.h"
#include "persistence/settings/settings.h"

namespace Engine {
class AssetStore;
}

namespace Thornvale::Settings {

// The settings classes the loaders know, by type name. Assets of other types in the settings
// folders (plain data assets loaded by name) are not settings and are passed over.
class SettingsTypeRegistry {
public:
    struct Entry {
        std::string typeName;
        std::type_index type = typeid(void);
        std::function<std::shared_ptr<Settings>()> create;
    };

    template <typename T>
    SettingsTypeRegistry& Register() {
        static_assert(std::is_base_of_v<Settings, T>);
        Add({std::string(T::kTypeName), typeid(T),
             [] { return std::static_pointer_cast<Settings>(std::make_shared<T>()); }});
        return *this;
    }
    void Add(Entry entry);
    void AddAll(const SettingsTypeRegistry& other);
    const Entry* Find(std::string_view typeName) const;
    bool empty() const { return entries_.empty(); }

    // The settings asset a document holds, or empty when it is of no settings type.
    // `assetName` gives the type when the document has no "$type"; `file` names it in warnings.
    std::shared_ptr<Settings> Read(const Engine::Json& document, std::string_view assetName,
                                   std::string_view file) const;

private:
    std::vector<Entry> entries_;
};

}  // namespace Thornvale::Settings
