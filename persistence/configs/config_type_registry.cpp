#include "persistence/configs/config_type_registry.h"

namespace Thornvale::Configs {

void ConfigTypeRegistry::Add(Entry entry) {
    for (Entry& existing : entries_)
        if (existing.typeName == entry.typeName) {
            existing = std::move(entry);
            return;
        }
    entries_.push_back(std::move(entry));
}

void ConfigTypeRegistry::AddAll(const ConfigTypeRegistry& other) {
    for (const Entry& entry : other.entries_) Add(entry);
}

const ConfigTypeRegistry::Entry* ConfigTypeRegistry::Find(std::string_view typeName) const {
    for (const Entry& entry : entries_)
        if (entry.typeName == typeName) return &entry;
    return nullptr;
}

}  // namespace Thornvale::Configs
