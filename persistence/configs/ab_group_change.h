#pragma once
#include <string>

namespace Bowfolk::Firebase {

// One change of the player's test groups, as the "ab_group" analytics event reports it.
struct AbGroupChange {
    std::string Action;          // "add" or "remove"
    std::string AbGroupName;     // the group, "name:value"
    std::string AbGroupContext;  // the current groups joined with "/" right after the change

    bool operator==(const AbGroupChange&) const = default;
};

}  // namespace Bowfolk::Firebase
