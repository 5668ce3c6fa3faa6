#include "persistence/settings/settings_type_registry.h"

#include <nlohmann/json.hpp>

#include "engine/serialization/json_reader.h"

namespace Thornvale::Settings {

void SettingsTypeRegistry::Add(Entry entry) {
    for (Entry& existing : entries_)
        if (existing.typeName == entry.typeName) {
            existing = std::move(entry);
            return;
        }
    entries_.push_back(std::move(entry));
}

void SettingsTypeRegistry::AddAll(const SettingsTypeRegistry& other) {
    for (const Entry& entry : other.entries_) Add(entry);
}

const SettingsTypeRegistry::Entry* SettingsTypeRegistry::Find(std::string_view typeName) const {
    for (const Entry& entry : entries_)
        if (entry.typeName == typeName) return &entry;
    return nullptr;
}

std::shared_ptr<Settings> SettingsTypeRegistry::Read(const Engine::Json& document, std::string_view assetName,
                                                     std::string_view file) const {
    const size_t slash = assetName.rfind('/');
    std::string typeName(slash == std::string_view::npos ? assetName : assetName.substr(slash + 1));
    if (document.is_object()) {
        const auto marker = document.find("$type");
        if (marker != document.end() && marker->is_string()) typeName = marker->get<std::string>();
    }
    const Entry* entry = Find(typeName);
    if (!entry) return nullptr;
    std::shared_ptr<Settings> settings = entry->create();
    Engine::JsonReaderOptions options;
    options.context = file;
    Engine::JsonReader reader(document, options);
    settings->Visit(reader);
    return settings;
}

}  // namespace Thornvale::Settings
