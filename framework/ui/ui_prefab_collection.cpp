/*
 * Checks a name list for duplicates by inserting each name into a set and stopping at the first
 * one already there; comparison is exact, so "Gold" and "gold" are distinct.
 */
#include "framework/ui/ui_prefab_collection.h"

#include <set>

namespace Thornvale::UI {

namespace {
bool Distinct(const std::vector<std::string>& names) {
    std::set<std::string> seen;
    for (const std::string& name : names)
        if (!seen.insert(name).second) return false;
    return true;
}
}  // namespace

bool UIPrefabCollection::ScreensHasNoRepetitions(const std::vector<std::string>& screens) {
    return Distinct(screens);
}

bool UIPrefabCollection::NodesHasNoRepetitions(const std::vector<std::string>& nodes) {
    return Distinct(nodes);
}

}  // namespace Thornvale::UI
