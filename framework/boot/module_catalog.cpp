/*
 * Collects module entries in the order they are added and hands them out sorted by discovery
 * order.
 */
#include "framework/boot/module_catalog.h"

#include <algorithm>

#include "engine/log/log.h"

namespace Thornvale::Core {

bool ModuleCatalog::Add(ModuleEntry entry) {
    if (entry.name.empty() || !entry.create) {
        Engine::Log::Error("[ModuleCatalog] A module needs a name and a factory");
        return false;
    }
    // The first entry under a name wins: a repeat is dropped, yet still reported as success.
    for (const ModuleEntry& existing : entries_)
        if (existing.name == entry.name) return true;
    entries_.push_back(std::move(entry));
    return true;
}

// The pointers lead into entries_, so a later Add may leave them dangling.
std::vector<const ModuleEntry*> ModuleCatalog::Entries() const {
    std::vector<const ModuleEntry*> ordered;
    ordered.reserve(entries_.size());
    for (const ModuleEntry& entry : entries_) ordered.push_back(&entry);
    // The stable sort keeps ties in the order added: A, B, C with orders 2, 1, 2 come out as B, A,
    // C.
    std::stable_sort(ordered.begin(), ordered.end(), [](const ModuleEntry* a, const ModuleEntry* b) {
        return a->discoveryOrder < b->discoveryOrder;
    });
    return ordered;
}

}  // namespace Thornvale::Core
