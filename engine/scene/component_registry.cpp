#include "engine/scene/component_registry.h"

#include <map>
#include <mutex>

#include "engine/log/log.h"

namespace Engine {

namespace {

using Entry = ComponentRegistry::Entry;

// The one table of the process: types are code, the same for every world, and registering
// them once at start-up keeps data loading free of any wiring.
struct Table {
    std::mutex mutex;
    std::map<std::string, Entry, std::less<>> byName;
};
Table& TheTable() {
    static Table table;
    return table;
}

void EnsureEngineComponents() {
    static std::once_flag once;
    std::call_once(once, [] { RegisterEngineComponents(); });
}

}  // namespace

bool ComponentRegistry::Register(std::string_view name, std::type_index type, Factory create) {
    if (name.empty() || !create) {
        Log::Error("[ComponentRegistry] A component type needs a name and a factory");
        return false;
    }
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    const auto it = table.byName.find(name);
    if (it != table.byName.end()) {
        if (it->second.type == type) return true;
        Log::Error("[ComponentRegistry] The name '{}' is already registered by another type", name);
        return false;
    }
    table.byName.emplace(std::string(name), Entry{std::string(name), type, create});
    return true;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
    EnsureEngineComponents();
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    const auto it = table.byName.find(name);
    return it == table.byName.end() ? nullptr : &it->second;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::type_index type) {
    EnsureEngineComponents();
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    for (const auto& [name, entry] : table.byName)
        if (entry.type == type) return &entry;
    return nullptr;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    const Entry* entry = Find(name);
    return entry ? entry->create() : nullptr;
}

std::vector<std::string> ComponentRegistry::Names() {
    EnsureEngineComponents();
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    std::vector<std::string> names;
    for (const auto& [name, entry] : table.byName) names.push_back(name);
    return names;
}

}  // namespace Engine
