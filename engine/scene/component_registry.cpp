/*
 * Keeps component types in two indexes under one mutex: byName_ owns the entries and byType_
 * points into it. Lookups return pointers to entries, which stay valid after the lock is released
 * because std::map does not move its nodes and nothing here erases them.
 */
#include "engine/scene/component_registry.h"

#include "engine/log/log.h"

namespace Engine {

bool ComponentRegistry::Register(std::string_view name, std::type_index type, Factory create) {
    if (name.empty() || !create) {
        Log::Error("[ComponentRegistry] A component type needs a name and a factory");
        return false;
    }
    std::lock_guard lock(mutex_);
    const auto it = byName_.find(name);
    if (it != byName_.end()) {
        if (it->second.type == type) return true;
        Log::Error("[ComponentRegistry] The name '{}' is already registered by another type", name);
        return false;
    }
    const auto added = byName_.emplace(std::string(name), Entry{std::string(name), type, create}).first;
    // emplace keeps an existing entry, so a type registered under a second name is still found by
    // type under its first.
    byType_.emplace(type, &added->second);
    return true;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
    std::lock_guard lock(mutex_);
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::type_index type) const {
    std::lock_guard lock(mutex_);
    const auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    const Entry* entry = Find(name);
    // Find has released the mutex by now, so the factory runs unlocked and may use the registry
    // itself.
    return entry ? entry->create() : nullptr;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    names.reserve(byName_.size());
    for (const auto& [name, entry] : byName_) names.push_back(name);
    return names;
}

size_t ComponentRegistry::size() const {
    std::lock_guard lock(mutex_);
    return byName_.size();
}

}  // namespace Engine
